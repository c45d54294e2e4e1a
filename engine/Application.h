// engine/Application.h — application-wide settings and the quit request.
//
// Application::Quit() asks the frame loop to stop: the current frame finishes, every enabled
// behaviour gets OnApplicationQuit, and Engine::Run returns. The fields are plain settings the
// backends read (the SDL backend paces frames to targetFrameRate; headless ignores it).
#pragma once

#include "engine/ui/Rect.h"

#include <optional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

class Application {
public:
    static inline int targetFrameRate = -1;  // -1: the backend's default
    static inline bool runInBackground = false;
    static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    // Kept up to date by the engine from the focus and pause events.
    static inline bool isFocused = true;
    static inline bool isPaused = false;

    static void Quit();
    // True once a quit was requested.
    static bool isQuitting();

    // The application's name, which the app gives the engine at start-up, before anything reads a
    // path or opens a window. The engine names after it the writable folder ($XDG_DATA_HOME/<name>),
    // the installed assets (<exe>/../share/<name>/assets) and their environment setting
    // (<NAME>_ASSETS: upper case, anything but letters and digits as '_'), the window's title and
    // the web user agent. Until it is set it is "game"; an empty name is refused. Any thread.
    static void SetProductName(std::string name);
    static std::string productName();
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
    // The game's reference resolution (portrait). The SDL backend keeps it whatever the window's
    // size and shows the screen scaled to fit the window.
    static inline int width = 1080;
    static inline int height = 1920;

    // The part of the screen clear of notches and rounded corners, in pixels (origin bottom-left):
    // the whole screen unless a backend or a test has set one.
    static Rect safeArea() {
        return safeArea_ ? *safeArea_ : Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    }
    static void SetSafeArea(Rect area) { safeArea_ = area; }
    static void ResetSafeArea() { safeArea_.reset(); }

private:
    static inline std::optional<Rect> safeArea_;
};

}  // namespace engine
