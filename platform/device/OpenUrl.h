// platform/device/OpenUrl.h — opening a web page in the user's browser.
//
// OpenURL hands an address to the desktop's opener: the SDL backend installs one that calls
// SDL_OpenURL, which starts the system's URL handler directly, never through a shell. Without an
// opener (headless runs, tests) nothing is started. Either way every address handed over is
// recorded (OpenedUrls), so tests and headless runs can see what a player would have seen open.
//
// Only plain https addresses are handed over: "https://", a host, and then nothing but the
// printable characters an address may carry (no blanks, controls, quotes, angle brackets,
// backslashes or back-ticks), at most kMaxUrlLength bytes. Anything else is refused with a
// warning and not recorded.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::size_t kMaxUrlLength = 2048;

// True for an address OpenURL would hand over.
bool IsOpenableUrl(std::string_view url);

// Opens `url` in the browser. False when it was refused, or the opener reported a failure.
bool OpenURL(std::string_view url);

// The desktop's opener (true when the browser was asked to open the page); empty: none.
using UrlOpener = std::function<bool(const std::string& url)>;
void SetUrlOpener(UrlOpener opener);

// Every address handed over so far, oldest first.
const std::vector<std::string>& OpenedUrls();
void ClearOpenedUrls();

}  // namespace platform
