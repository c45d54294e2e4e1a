// console/GMCommandMobileConsole.h — the developer console on screen.
//
// Two faces, drawn with Dear ImGui in the OnGUI pass (only while `render` is on):
//   closed  a small draggable box at `startRect` with the frame rate, tinted green (30 and up),
//           red, or yellow (10 and below), and an "Open GM" button;
//   open    the full-screen "GM Command Tool": the log-type chooser, the command entry with
//           "Excecute Command" (Enter runs it too), the captured log newest first in pages of
//           `limitLog` with "Previous Page"/"Next Page", and "Clear Logs", "Show Logs Full  " /
//           "Show Logs Normal" and "Close GM". The entry has the keyboard when the window opens,
//           so a tester types at once; Escape closes the window.
// Every button is also a public method here, and CurrentLogView() is what the log view shows, so
// tests drive the console without a window.
//
// When created it takes the engine log's callback slot and captures every message, from any
// thread, into `dicLogs` (ConsoleLog.h); it keeps its object across scene loads and registers the
// built-in commands (GMCommand.h) once per process. A typed line runs through ConsoleCommands; the
// result text goes to the log (and so into the view); "close" disables the console (capture goes
// on). An exception from a command is caught and logged at the exception level.
//
// The frame rate is counted in Update from the unscaled frame time and refreshed every
// `frequency` seconds of real time, so it keeps going while the game is frozen and after the
// console was hidden and shown again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/ConsoleLog.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Vector2.h"
#include "engine/Weak.h"
#include "engine/ui/Rect.h"

namespace Tarq::GMConsole {

class GMCommand;

class GMCommandMobileConsole : public engine::MonoBehaviour {
public:
    // ---- Fields, in declared order ----
    bool render = false;
    engine::Weak<engine::GameObject> objUIBackground;
    engine::Rect startRect{80.0f, 40.0f, 75.0f, 50.0f};
    bool allowDrag = true;
    float frequency = 0.5f;
    float accum = 0.0f;
    int frames = 0;
    engine::Color color = engine::Color::white;
    std::string sFPS;
    int limitLog = 20;
    int indexPage = 0;
    bool isShowLogOption = false;
    bool isShowLogFull = false;
    std::string gmCommandText = "help";
    engine::Vector2 scrollPosition{0.0f, 0.0f};
    LogInfoFilter logInfo = LogInfoFilter::VERBOSE;
    // The one registered provider, shared by every console object.
    static GMCommand* cmdInstance;
    std::shared_ptr<ConsoleLog> dicLogs = std::make_shared<ConsoleLog>();
    // The last typed command's result text.
    std::string lastResult;

    bool IsshowGM() const { return isshowGM; }
    void IsshowGM(bool show);

    void Initial();
    void Command();
    void OnLogCallback(const std::string& message, const std::string& stackTrace, engine::LogType type);
    void OnLogCallbackNotWrite(const std::string&, const std::string&, engine::LogType) {}
    void OnLogFilterChange(LogInfoFilter filter);
    // One frame-rate refresh: the average since the last one, its text and colour.
    void StepFrameRate();

    // ---- The buttons ----
    void OnClickOpenGM() { IsshowGM(true); }
    void OnClickCloseGM() { IsshowGM(false); }
    void OnClickShowLogType() { isShowLogOption = true; }
    void OnClickClearLogs() { dicLogs->Clear(); }
    void OnClickShowLogsFull() { isShowLogFull = !isShowLogFull; }
    void OnClickPreviousPage();
    void OnClickNextPage();

    struct LogLine {
        std::string text;
        engine::Color tint;
    };
    struct LogView {
        std::vector<LogLine> entries;  // newest first
        bool previousPage = false;
        bool nextPage = false;
    };
    LogView CurrentLogView() const;

    // ---- Drawing (Dear ImGui) ----
    void FillToScreen();
    void ShowOptionLog();
    void ShowFPSWindow();
    void ShowGMWindow();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnGUI() override;

private:
    bool isshowGM = false;
    float sinceFrameRate_ = 0.0f;
    bool styleMade_ = false;
    bool focusEntry_ = false;  // the command entry takes the keyboard when the window opens
    engine::Rect placedRect_{-1.0f, -1.0f, -1.0f, -1.0f};  // where the box was last put or dragged to
};

}  // namespace Tarq::GMConsole
