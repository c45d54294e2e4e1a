// engine/backend/sdl/SdlBackend.h — the desktop: a portrait window, drawing, input and sound.
//
// A resizable window (540 × 960 unless asked otherwise) shows the game's 1080 × 1920 screen
// scaled to fit, with black margins when the window has another shape (ScreenFit.h); the game's
// Screen stays 1080 × 1920, as headless. Each frame:
//   PollEvents  the left mouse button is touch 0 (Began, Moved, Ended), other buttons and the
//               wheel are mouse input, keys are keys (Escape is the back key), typed text is
//               text; losing focus or minimising pauses the game (SendFocus(false) then
//               SendPause(true)), getting both back resumes it; closing the window quits; the
//               first call reports the start-up resume (SendPause(false)), as a phone does. Input
//               that Dear ImGui wants (a console window under the mouse) does not reach the game.
//   FrameDelta  the wall-clock time since the previous frame, or exactly 1/50 s with fixedStep.
//   Draw        the world through Camera::main() (WorldPainter.h), then the canvases
//               (UiPainter.h: sprites drawn in code, SpriteArt.h; texts with SDL2_ttf and the
//               DejaVu fonts), then Dear ImGui for OnGUI users; with a screenshot due, the
//               picture is written as a PNG and the game is asked to quit.
//   EndFrame    presents and waits for the next frame at Application::targetFrameRate (60 when
//               unset); fixedStep never waits.
// Sound: one SDL audio device (48 kHz stereo float) fed by SourceMixer.h, which then drives
// every source's time. With no device, or with audio off, the headless clock keeps the sources'
// time and nothing is heard.
// Nothing of SDL shows in this header, so the app can include it.
#pragma once

#include "engine/Backend.h"

#include <memory>
#include <string>

namespace engine {

struct SdlOptions {
    int width = 540;
    int height = 960;
    std::string title;  // empty: the application's name (Application::productName)
    bool audio = true;
    // Frames of exactly 1/50 s and no waiting: a repeatable run whatever the machine's speed.
    bool fixedStep = false;
    // When set: at the first frame whose unscaled game time reaches screenshotAt seconds, write
    // the window's picture there as a PNG and quit.
    std::string screenshotPath;
    double screenshotAt = 0.0;
};

class SdlBackend final : public Backend {
public:
    // Opens the window and, when asked, the sound device. Null (and `error` says why) when there
    // is no display; a missing sound device is only a warning.
    static std::unique_ptr<SdlBackend> Create(const SdlOptions& options, std::string& error);
    ~SdlBackend() override;

    const char* name() const override { return "sdl"; }
    void PollEvents(Engine& engine) override;
    double FrameDelta() override;
    void Draw(Engine& engine) override;
    void EndFrame(Engine& engine) override;

    bool hasAudioDevice() const;
    // The screenshot's outcome: false until one was written; the error when writing failed.
    bool screenshotWritten() const;
    const std::string& screenshotError() const;

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
