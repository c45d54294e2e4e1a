/*
 * Passes the address to SDL_OpenURL and turns its C convention, 0 for success, into a bool.
 */
#include "engine/backend/sdl/OpenUrl.h"

#include <SDL.h>

#include "engine/Debug.h"

namespace engine::sdl {

bool OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Debug::LogWarning(std::string("SDL_OpenURL failed: ") + SDL_GetError());
    return false;
}

}  // namespace engine::sdl
