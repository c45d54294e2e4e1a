// platform/device/AdvertisingId.h — the device's advertising id, asked for asynchronously.
//
//     platform::RequestAdvertisingIdentifierAsync([](const std::string& id, bool tracking,
//                                                     const std::string& error) { ... });
//
// A desktop has no advertising id: the answer is the empty id with tracking off and the error
// kNoAdvertisingId, unless a test or a setting gave one with SetAdvertisingIdAnswer.
//
// The answer comes on the main thread and never inside the request: while a game loop runs, in
// the next frame's service step (answers owed to a game loop that has ended are dropped); without
// one, at DeliverAdvertisingIdAnswers(). A callback that throws is logged at the exception level.
// Requests made while answers are held (SetHoldAdvertisingIdAnswers) wait until released.
//
// Any thread for the request and the settings; callbacks run on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

inline constexpr const char* kNoAdvertisingId = "No advertising id on this device";

using AdvertisingIdCallback =
    std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg)>;

// False (and no answer) for an empty callback.
bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback);

// What later requests are answered with.
void SetAdvertisingIdAnswer(std::string advertisingId, bool trackingEnabled = true, std::string errorMsg = {});
void SetHoldAdvertisingIdAnswers(bool hold);
void DeliverAdvertisingIdAnswers();
std::size_t PendingAdvertisingIdAnswers();
// Back to the desktop answer, nothing pending, nothing held.
void ResetAdvertisingId();

}  // namespace platform
