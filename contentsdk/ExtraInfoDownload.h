// contentsdk/ExtraInfoDownload.h — the result of one finished download, handed to success callbacks.
//
// It carries the finished request, or — for a song file served from the media folder — the bytes
// that were read from disk (then webRequest is null and timeDownload and retryTime are 0).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/WebRequest.h"

namespace Melvaran::Qsm {

struct ExtraInfoDownload {
    std::shared_ptr<engine::WebRequest> webRequest;
    float timeDownload = 0.0f;  // always 0
    int retryTime = 0;          // retry count of the attempt that succeeded (0: the first)
    std::shared_ptr<const std::string> localBytes;  // set for a cached file instead of a request
    bool fromCache = false;

    // The downloaded (or cached) bytes; empty when there are none.
    std::string_view bytes() const {
        if (webRequest) {
            const auto& data = webRequest->downloadHandler().data;
            return {reinterpret_cast<const char*>(data.data()), data.size()};
        }
        return localBytes ? std::string_view(*localBytes) : std::string_view();
    }
    std::string text() const { return std::string(bytes()); }
    std::string error() const { return webRequest ? webRequest->error() : std::string(); }
};

}  // namespace Melvaran::Qsm
