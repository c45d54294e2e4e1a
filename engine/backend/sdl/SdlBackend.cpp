/*
 * Runs the game in an SDL window: it translates SDL events into engine input, measures frame time,
 * paints the frame and paces the loop. Create builds the whole state in Impl, which the methods
 * share and whose destructor takes it down again. In a frame, FrameDelta stamps the start that
 * EndFrame measures its wait from, and Draw stores the fit that PollEvents uses to place the
 * pointer. Sound runs beside this on SDL's audio thread, which reaches the mixer through a pointer
 * into Impl. With fixedStep the clock, the waiting, the sound device and the desktop's focus
 * changes are all left out.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/Application.h"
#include "engine/QualitySettings.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SourceMixer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

constexpr double kFixedStep = 1.0 / 50.0;
constexpr int kDefaultFrameRate = 60;
constexpr int kAudioRate = 48000;
constexpr int kAudioChannels = 2;
constexpr int kAudioBlock = 480;  // 10 ms: source times move in small steps

// Maps an SDL key to the engine's code, or to None, which makes PollEvents drop the event. Left
// and right modifiers stay separate keys.
KeyCode KeyFromSdl(SDL_Keycode k) {
    // The three ranges are mapped by offset, so SDLK_c becomes KeyCode::A + 2. This needs the
    // letters, digits and function keys to be consecutive in KeyCode as well.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the back key
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        default: return KeyCode::None;
    }
}

// Numbers the buttons left 0, right 1 and middle 2, whereas SDL counts the middle one second. -1
// stands for a button the game has no number for.
int ButtonFromSdl(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// `user` is the backend's mixer slot, filled before the device starts.
void AudioCallback(void* user, Uint8* stream, int len) {
    // The slot is passed instead of the mixer because the device is opened before the mixer
    // exists. Impl sits on the heap and does not move, so the address stays good until the device
    // is closed.
    auto* mixer = static_cast<std::unique_ptr<sdl::SourceMixer>*>(user)->get();
    try {
        // An empty slot takes the same way out as a failing Render: the block is filled with
        // silence.
        if (!mixer) throw 0;
        // SDL gives the length in bytes and Render takes frames: 3840 bytes of stereo float are
        // 3840 / 8 = 480 frames.
        mixer->Render(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * mixer->channels()));
    } catch (...) {
        // Nothing may leave the audio thread; silence is the safe answer.
        std::fill(stream, stream + len, Uint8{0});
    }
}

// Video drivers that show nothing on any screen.
bool IsInvisibleVideoDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Compares without regard to case, and an unset variable counts as not asked for. Create uses it
// to let a deliberate offscreen run through.
bool VideoDriverAskedFor(std::string_view driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && SDL_strcasecmp(asked, std::string(driver).c_str()) == 0;
}

}  // namespace

// Holds everything the backend owns. Create may give up halfway, so the destructor has to cope
// with parts that were not made yet.
struct SdlBackend::Impl {
    SdlOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    sdl::Looks looks;
    std::unique_ptr<sdl::SdlTextures> textures;
    std::unique_ptr<sdl::SdlFonts> fonts;
    std::unique_ptr<sdl::SdlPainter> painter;
    // Set once TTF_Init succeeded, so that the destructor undoes just what was started.
    bool ttf = false;
    // True when both the SDL and the renderer half of ImGui started; without it no event is passed
    // to ImGui and DispatchOnGUI is not called.
    bool imgui = false;

    SDL_AudioDeviceID audioDevice = 0;
    std::unique_ptr<sdl::SourceMixer> mixer;

    // Counter value at the previous FrameDelta; 0 means there was none yet.
    Uint64 lastCounter = 0;
    // Written by FrameDelta and read by EndFrame to find out how much of the frame's time is used
    // up.
    Uint64 frameStart = 0;
    bool focused = true;
    bool minimized = false;
    // The last pause state told to the game by UpdatePause. It turns the two window conditions
    // into single messages, so losing focus and then being minimised pauses once.
    bool pauseSent = false;
    bool startupResumeSent = false;

    // Set as soon as the writing is attempted, so a failed screenshot is not tried again on the
    // next frame.
    bool screenshotDone = false;
    std::string screenshotError;

    sdl::ScreenFit fit;

    // Takes things down against the order of their making: what uses the renderer goes before the
    // renderer, and the fonts are closed before TTF_Quit.
    ~Impl() {
        // Closing the device ends the callbacks, so it must come before mixer.reset(); otherwise
        // the audio thread could still be rendering from the mixer. Clearing the flag gives the
        // sources' time back to the engine's clock.
        if (audioDevice != 0) {
            SDL_CloseAudioDevice(audioDevice);
            AudioSource::mixerDrivesTime = false;
        }
        mixer.reset();
        if (imgui) {
            ImGui_ImplSDLRenderer_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        painter.reset();
        textures.reset();
        fonts.reset();
        if (ttf) TTF_Quit();
        IMG_Quit();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Any failure here leaves audioDevice at 0 and mixerDrivesTime untouched, and the game goes on
    // without sound.
    void OpenAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Debug::LogWarning(std::string("no sound: ") + SDL_GetError());
            return;
        }
        SDL_AudioSpec want{};
        want.freq = kAudioRate;
        want.format = AUDIO_F32SYS;
        want.channels = kAudioChannels;
        want.samples = kAudioBlock;
        want.callback = &AudioCallback;
        want.userdata = &mixer;
        SDL_AudioSpec have{};
        // The device may pick another rate, such as 44100, but SDL converts to the wanted format
        // and channel count. AudioCallback can therefore treat the stream as stereo float.
        audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (audioDevice == 0) {
            Debug::LogWarning(std::string("no sound device, the music stays silent: ") + SDL_GetError());
            return;
        }
        // The device starts paused: the mixer is made at the rate it really runs at.
        mixer = std::make_unique<sdl::SourceMixer>(have.freq, kAudioChannels);
        // SDL does not say how long the device holds a block before it sounds; one more buffer
        // of its size is what its own double buffering keeps queued.
        AudioSource::deviceLatency = have.freq > 0 ? static_cast<double>(have.samples) / have.freq : 0.0;
        // Set before the device is started, so the sources already follow the mixer when the first
        // block is asked for.
        AudioSource::mixerDrivesTime = true;
        SDL_PauseAudioDevice(audioDevice, 0);
    }

    // Sends a pause or resume only when the combined state changes. A window that regains focus
    // while still minimised stays paused until it is restored.
    void UpdatePause() {
        if (options.fixedStep) return;  // a repeatable run ignores what the desktop does
        const bool shouldPause = !focused || minimized;
        if (shouldPause && !pauseSent) {
            pauseSent = true;
            Engine::SendPause(true);
        } else if (!shouldPause && pauseSent) {
            pauseSent = false;
            Engine::SendPause(false);
        }
    }

    // SDL reports the pointer in window units, but the fit is in drawable pixels, and these differ
    // on a high-density display. With a 540 wide window and a 1080 wide drawable, x = 100 becomes
    // 200 before the fit is applied.
    Vector2 ToScreen(int x, int y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &dw, &dh);
        const float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f, sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
        return fit.WindowToScreen({x * sx, y * sy});
    }

    // Reads back what was drawn in this frame. It has to run before SDL_RenderPresent, after which
    // the contents of the back buffer are no longer defined.
    void WriteScreenshot() {
        screenshotDone = true;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) {
            screenshotError = SDL_GetError();
        } else if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
            screenshotError = SDL_GetError();
        } else {
            // Written beside the target and renamed, so a reader never sees half a picture.
            const std::filesystem::path target(options.screenshotPath);
            // Staying in the target's folder keeps the rename within one file system, where it
            // replaces the target in a single step.
            std::filesystem::path temp = target;
            temp += ".part";
            if (IMG_SavePNG(shot, temp.c_str()) != 0) {
                screenshotError = IMG_GetError();
            } else {
                std::error_code ec;
                std::filesystem::rename(temp, target, ec);
                if (ec) {
                    // The message is taken before remove, which overwrites ec.
                    screenshotError = ec.message();
                    std::filesystem::remove(temp, ec);
                }
            }
        }
        if (shot) SDL_FreeSurface(shot);
        if (screenshotError.empty())
            Debug::Log("screenshot written to " + options.screenshotPath);
        else
            Debug::LogError("screenshot " + options.screenshotPath + " could not be written: " + screenshotError);
    }
};

// Builds the backend step by step. A failure that leaves no window or renderer fills error and
// returns null, and impl's destructor then cleans up; missing fonts, looks or sound are just
// logged.
std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options, std::string& error) {
    // The app handles SIGINT/SIGTERM itself (they become the game's quit).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (options.fixedStep) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");  // the same picture everywhere
    // SDL looks at this hint when a texture is created, so it is set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Without X11 or Wayland SDL falls back to a window that is drawn nowhere; unless that was
    // asked for (SDL_VIDEODRIVER), it is no window at all.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && IsInvisibleVideoDriver(driver) &&
                                                           !VideoDriverAskedFor(driver)) {
        // The error text is written here because SDL itself started without trouble and has no
        // reason to give.
        SDL_Quit();
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY names one)";
        return nullptr;
    }
    // The bounds keep a zero, negative or huge request usable: 0 × 0 opens a window of 90 × 160.
    const int w = std::clamp(options.width, 90, 8192), h = std::clamp(options.height, 160, 8192);
    const std::string title = options.title.empty() ? Application::productName() : options.title;
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE);
    if (!impl->window) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window, 90, 160);
    impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    // The first call lets SDL choose a driver; when that fails, the software renderer is asked for
    // by name.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        error = std::string("no renderer: ") + SDL_GetError();
        return nullptr;
    }
    // Applies to shapes drawn without a texture, so translucent plain rectangles and triangles
    // blend instead of overwriting what lies below.
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    if (TTF_Init() == 0) impl->ttf = true;
    else Debug::LogError(std::string("texts can not be drawn: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    {
        const std::string path = Paths::assetsPath() + "/Looks/looks.json";
        std::string lookError;
        if (!impl->looks.LoadFile(path, lookError))
            Debug::LogError("looks " + path + " ignored: " + lookError + "; every picture takes its default look");
    }
    // The order follows the dependencies: the textures need the looks and the fonts for word
    // pictures, and the painter needs both caches. They keep references, so these objects must
    // outlive their users.
    impl->fonts = std::make_unique<sdl::SdlFonts>(impl->renderer);
    impl->textures = std::make_unique<sdl::SdlTextures>(impl->renderer, impl->looks, *impl->fonts);
    impl->painter = std::make_unique<sdl::SdlPainter>(impl->renderer, *impl->textures, *impl->fonts);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini dropped in the working folder
    ImGui::StyleColorsDark();
    impl->imgui = ImGui_ImplSDL2_InitForSDLRenderer(impl->window) && ImGui_ImplSDLRenderer_Init(impl->renderer);

    // The game keeps its portrait screen whatever the window does.
    Screen::width = 1080;
    Screen::height = 1920;
    // A fixed-step run opens no device, because the mixer would move the sources' time at the
    // sound card's pace and not by the frames' 1/50 s.
    if (options.audio && !options.fixedStep) impl->OpenAudio();
    // Lets SDL deliver SDL_TEXTINPUT events, from which PollEvents takes typed characters.
    SDL_StartTextInput();
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() = default;

bool SdlBackend::hasAudioDevice() const { return impl_->audioDevice != 0; }
// False both before the attempt and after a failed one; screenshotError tells the two apart.
bool SdlBackend::screenshotWritten() const { return impl_->screenshotDone && impl_->screenshotError.empty(); }
const std::string& SdlBackend::screenshotError() const { return impl_->screenshotError; }

// Empties SDL's queue once per frame. ImGui sees an event first, and its capture flags then decide
// whether the game gets it too.
void SdlBackend::PollEvents(Engine& engine) {
    Impl& s = *impl_;
    if (!s.startupResumeSent) {
        s.startupResumeSent = true;
        Engine::SendPause(false);  // what a phone reports right after start-up
    }
    const bool imguiOn = s.imgui;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (imguiOn) ImGui_ImplSDL2_ProcessEvent(&e);
        const bool imguiMouse = imguiOn && ImGui::GetIO().WantCaptureMouse;
        const bool imguiKeys = imguiOn && ImGui::GetIO().WantCaptureKeyboard;
        switch (e.type) {
            case SDL_QUIT: Engine::SendQuit(); break;
            case SDL_WINDOWEVENT:
                // Events of another window are dropped, so they can neither pause nor quit the
                // game.
                if (e.window.windowID != SDL_GetWindowID(s.window)) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: Engine::SendQuit(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (!s.options.fixedStep && s.focused) {
                            s.focused = false;
                            // Focus is reported here and the pause follows from UpdatePause after
                            // the inner switch, so the game hears of the lost focus first.
                            Engine::SendFocus(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (!s.options.fixedStep && !s.focused) {
                            s.focused = true;
                            // On the way back the order is reversed: the resume goes out before
                            // the focus. The UpdatePause after the inner switch then finds nothing
                            // left to send.
                            s.UpdatePause();
                            Engine::SendFocus(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED: s.minimized = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN: s.minimized = false; break;
                    default: break;
                }
                s.UpdatePause();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = ButtonFromSdl(e.button.button);
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // A press that ImGui takes stays ImGui's; a release always reaches the game, so a
                // held finger is never left down.
                if (button < 0 || (down && imguiMouse)) break;
                Input::InjectMouseButton(button, down, s.ToScreen(e.button.x, e.button.y));
                break;
            }
            case SDL_MOUSEMOTION:
                if (!imguiMouse) Input::InjectMouseMove(s.ToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                if (!imguiMouse) Input::InjectWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat of a held key is dropped, so the game sees one press and one
                // release.
                if (e.key.repeat != 0) break;
                const KeyCode key = KeyFromSdl(e.key.keysym.sym);
                const bool down = e.type == SDL_KEYDOWN;
                // As with the mouse, a release gets through even when ImGui holds the keyboard, so
                // a key pressed earlier does not stay down in the game.
                if (key == KeyCode::None || (down && imguiKeys)) break;
                Input::InjectKey(key, down);
                break;
            }
            case SDL_TEXTINPUT:
                if (!imguiKeys) Input::InjectText(e.text.text);
                break;
            default: break;
        }
    }
    (void)engine;
}

// Stamps the start of the frame and returns the seconds to advance. It is to be called once per
// frame, since a second call would measure just the time since the first.
double SdlBackend::FrameDelta() {
    Impl& s = *impl_;
    const Uint64 now = SDL_GetPerformanceCounter();
    s.frameStart = now;
    if (s.options.fixedStep) return kFixedStep;
    const int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : kDefaultFrameRate;
    // The first frame has no predecessor and counts as one nominal frame, 1/60 s when no rate is
    // set.
    double delta = 1.0 / rate;
    if (s.lastCounter != 0) delta = static_cast<double>(now - s.lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    s.lastCounter = now;
    return delta;
}

// Paints back to front: black margins, the world, the canvases, then ImGui. The fit is worked out
// anew on each call, so a resized window takes effect at once.
void SdlBackend::Draw(Engine& engine) {
    Impl& s = *impl_;
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(s.renderer, &dw, &dh);
    s.fit = sdl::ScreenFit::Fit(static_cast<float>(dw), static_cast<float>(dh), static_cast<float>(Screen::width),
                                static_cast<float>(Screen::height));
    // A screenshot run only needs the one picture it writes.
    const bool shotPending = !s.options.screenshotPath.empty() && !s.screenshotDone;
    // Summing steps of 0.02 can end a hair below the wanted time; the small allowance keeps the
    // picture from slipping to the next frame.
    const bool shotDue = shotPending && Time::unscaledTime + 1e-9 >= s.options.screenshotAt;
    if (shotPending && !shotDue && s.options.fixedStep) {
        // OnGUI still runs every frame: its windows size themselves over their first frames.
        if (s.imgui) {
            ImGui_ImplSDLRenderer_NewFrame();
            ImGui_ImplSDL2_NewFrame();
            ImGui::NewFrame();
            engine.DispatchOnGUI();
            // Closes the ImGui frame without showing it; the next NewFrame needs the previous one
            // to be ended.
            ImGui::Render();
        }
        return;
    }
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);

    const SDL_Rect view{static_cast<int>(std::floor(s.fit.x)), static_cast<int>(std::floor(s.fit.y)),
                        static_cast<int>(std::ceil(s.fit.width)), static_cast<int>(std::ceil(s.fit.height))};
    // Holds the world and the fill colour inside the picture, so the margins stay black.
    SDL_RenderSetClipRect(s.renderer, &view);
    Camera* camera = Camera::main();
    // Without a main camera the world is left out and the canvases are drawn over black.
    if (camera) {
        // Far away the world fades into the fog, so the space behind it is fog too.
        const Color bg = RenderSettings::fog ? RenderSettings::fogColor : camera->backgroundColor;
        SDL_SetRenderDrawColor(s.renderer, static_cast<Uint8>(std::clamp(bg.r, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(bg.g, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(bg.b, 0.0f, 1.0f) * 255), 255);
        SDL_RenderFillRect(s.renderer, &view);
        sdl::WorldPainter world(camera->view(), camera->nearClipPlane, camera->farClipPlane, s.fit, &s.looks);
        world.SetDetail(sdl::WorldPainter::Detail::ForLevel(QualitySettings::GetQualityLevel()));
        world.AddScene();
        s.painter->DrawWorld(world.TakeSorted(), world.textures());
    }
    s.painter->DrawUi(sdl::CollectUi(), s.fit);
    // ImGui windows belong to the desktop window, not to the game's picture, and may reach into
    // the margins.
    SDL_RenderSetClipRect(s.renderer, nullptr);

    if (s.imgui) {
        // Both backend halves go first, because ImGui::NewFrame reads the display size, time and
        // input they supply.
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        engine.DispatchOnGUI();
        ImGui::Render();
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    }
    // Comes after all drawing, so whatever this frame used is already marked and survives the
    // clean-up.
    s.textures->EndFrame();
    s.fonts->EndFrame();

    if (shotDue) {
        // ImGui is already drawn at this point, so its windows are in the picture.
        s.WriteScreenshot();
        Application::Quit();
    }
}

void SdlBackend::EndFrame(Engine& engine) {
    Impl& s = *impl_;
    SDL_RenderPresent(s.renderer);
    if (s.options.fixedStep) return;
    // The rate is read each frame, so a change by the game takes effect at once.
    const int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : kDefaultFrameRate;
    const double frame = 1.0 / rate;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - s.frameStart) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    // Waits for what is left, cut to whole milliseconds: at 60 frames a second with 10 ms spent,
    // 6.67 ms are left and the delay is 6. A frame that took too long gets no wait.
    if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
    (void)engine;
}

}  // namespace engine
