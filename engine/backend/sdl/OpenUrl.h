// engine/backend/sdl/OpenUrl.h — the desktop's way to show a web page: SDL_OpenURL.
//
// SDL starts the system's URL handler (xdg-open on Linux) as a new process with the address as
// its one argument; no shell sees it. The app installs this as the platform's URL opener when it
// runs with a window (platform/device/OpenUrl.h checks the address first).
#pragma once

#include <string>

namespace engine::sdl {

// True when SDL reports that the handler was started; a failure is logged with SDL's reason.
bool OpenUrl(const std::string& url);

}  // namespace engine::sdl
