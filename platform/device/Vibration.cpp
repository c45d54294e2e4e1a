/*
 * Keeps the tally in one atomic, so calls from several threads each add one without a lock.
 */
#include "platform/device/Vibration.h"

#include "engine/Debug.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<int> count{0};
}  // namespace

void Vibrate() {
    count.fetch_add(1);
    engine::Debug::Log("Vibrate");
}

int VibrationCount() { return count.load(); }

void ResetVibrationCount() { count.store(0); }

}  // namespace platform
