/*
 * Runs the console component: it collects engine log messages, measures the frame rate, executes
 * typed commands and pages through the log. Initial hooks the log callback and registers the
 * built-in commands, and OnDestroy releases the hook. Update adds up frame rates until
 * StepFrameRate turns them into the shown text and colour. Command results and failures are
 * written to the engine log, so they come back through the callback into the same lists that
 * CurrentLogView reads.
 */
#include "console/GMCommandMobileConsole.h"

#include <exception>

#include "console/ConsoleCommands.h"
#include "console/ConsoleText.h"
#include "console/FrameRate.h"
#include "console/GMCommand.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace Tarq::GMConsole {
namespace {

// The capture lists the engine log's callback slot feeds now; the console that hooked last owns
// the slot, and only it gives the slot back when it goes.
std::weak_ptr<ConsoleLog>& HookedLog() {
    // Being weak, this record does not keep the lists of a destroyed console alive.
    static std::weak_ptr<ConsoleLog> hooked;
    return hooked;
}

// The console's built-in provider lives as long as the process, like the registry that points at it.
GMCommand& BuiltInProvider() {
    static GMCommand provider;
    return provider;
}

}  // namespace

GMCommand* GMCommandMobileConsole::cmdInstance = nullptr;

void GMCommandMobileConsole::Awake() { Initial(); }

void GMCommandMobileConsole::Initial() {
    // The callback holds the lists themselves, not this component: a message logged on another
    // thread while the console goes away still lands somewhere valid.
    std::shared_ptr<ConsoleLog> log = dicLogs;
    engine::Debug::SetCallback([log](const std::string& message, const std::string& trace, engine::LogType type) {
        log->Add(message, trace, type);
    });
    HookedLog() = dicLogs;
    engine::DontDestroyOnLoad(gameObject());
    // The pointer is static, so a second console takes over the log hook but does not register the
    // commands again.
    if (cmdInstance == nullptr) {
        cmdInstance = &BuiltInProvider();
        ConsoleCommands::AddCommandProvider(ProviderRef::Of(*cmdInstance), nullptr);
    }
}

void GMCommandMobileConsole::OnDestroy() {
    // If console B hooked the log after console A, destroying A finds B's lists here and leaves
    // B's callback in place.
    if (HookedLog().lock() == dicLogs) {
        engine::Debug::ClearCallback();
        HookedLog().reset();
    }
}

void GMCommandMobileConsole::OnLogCallback(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    dicLogs->Add(message, stackTrace, type);
}

void GMCommandMobileConsole::IsshowGM(bool show) {
    // Only the change from closed to open asks for focus; showing an open console again does not.
    if (show && !isshowGM) focusEntry_ = true;
    isshowGM = show;
    if (engine::GameObject* background = objUIBackground.get()) background->SetActive(show);
}

// ---- Frame rate ------------------------------------------------------------------------------

void GMCommandMobileConsole::Start() { StepFrameRate(); }

void GMCommandMobileConsole::Update() {
    const float dt = engine::Time::unscaledDeltaTime;
    frames += 1;
    // This sums rates, not times: frames of 0.01, 0.01 and 0.04 seconds average (100 + 100 + 25) /
    // 3 = 75, although three frames in 0.06 seconds would be 50.
    accum += InstantFrameRate(dt);
    sinceFrameRate_ += dt;
    if (sinceFrameRate_ >= frequency) StepFrameRate();
}

// Closes one measuring period and starts the next from zero. A period without frames, as when
// Start calls this before the first Update, shows "0.0" in yellow.
void GMCommandMobileConsole::StepFrameRate() {
    const float rate = AverageFrameRate(accum, frames);
    sFPS = FrameRateText(rate, 1);
    color = FrameRateColor(rate);
    accum = 0.0f;
    frames = 0;
    sinceFrameRate_ = 0.0f;
}

// ---- Commands --------------------------------------------------------------------------------

void GMCommandMobileConsole::Command() {
    // This word is handled before the registry sees the line, and must match whole, blanks
    // included. It disables the component but leaves isshowGM as it was.
    if (text::ToLower(gmCommandText) == "close") {
        SetEnabled(false);
        return;
    }
    try {
        lastResult = ConsoleCommands::ExecuteCommand(gmCommandText);
        if (!lastResult.empty()) engine::Debug::Log(lastResult);
    } catch (const std::exception& e) {
        // Clearing the result keeps the previous command's answer from standing as the answer to
        // the failed one.
        lastResult.clear();
        engine::Debug::LogException("GMCommand \"" + gmCommandText + "\" failed: " + e.what());
    } catch (...) {
        lastResult.clear();
        engine::Debug::LogException("GMCommand \"" + gmCommandText + "\" failed");
    }
}

// ---- Log view --------------------------------------------------------------------------------

void GMCommandMobileConsole::OnLogFilterChange(LogInfoFilter filter) {
    // Choosing the current filter again keeps the page and scroll position.
    if (filter == logInfo) return;
    indexPage = 0;
    logInfo = filter;
    isShowLogOption = false;
    scrollPosition = {0.0f, 0.0f};
}

void GMCommandMobileConsole::OnClickPreviousPage() {
    indexPage -= 1;
    if (indexPage < 0) {
        indexPage = 0;
        scrollPosition = {0.0f, 0.0f};
    }
}

void GMCommandMobileConsole::OnClickNextPage() {
    indexPage += 1;
    // Pages count from 0: 25 entries at 10 a page give 25 / 10 = 2 as the last index. A limit of 0
    // or less leaves only page 0 and avoids dividing by zero.
    const int last = limitLog > 0 ? static_cast<int>(dicLogs->Count(logInfo)) / limitLog : 0;
    if (indexPage > last) {
        indexPage = last;
        scrollPosition = {0.0f, 0.0f};
    }
}

GMCommandMobileConsole::LogView GMCommandMobileConsole::CurrentLogView() const {
    LogView view;
    // The list is copied once, so the page indices, the entries and the next-page flag agree even
    // if a message is logged meanwhile.
    const std::vector<LogInfo> list = dicLogs->List(logInfo);
    for (std::size_t i : PageIndices(list.size(), indexPage, limitLog))
        view.entries.push_back({EntryText(list[i], isShowLogFull), EntryTint(list[i].logType)});
    view.previousPage = indexPage > 0;
    view.nextPage = HasOlderEntries(list.size(), indexPage, limitLog);
    return view;
}

}  // namespace Tarq::GMConsole
