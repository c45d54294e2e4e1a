// The console window's logic without a window: log capture and routing, the paged view, the
// buttons, typed commands, and the frame-rate box.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/ConsoleCommands.h"
#include "console/FrameRate.h"
#include "console/GMCommandMobileConsole.h"
#include "engine/Debug.h"
#include "engine/QualitySettings.h"
#include "engine/Time.h"
#include "tests/support/Harness.h"

namespace {

using namespace Tarq::GMConsole;
using gatebeat::test::Harness;
using engine::LogType;

// Runs the console component in a harness scene and checks its state after log calls, button
// handlers and typed commands. Text sent to engine::Debug is captured into gm->dicLogs; Messages
// reads a whole list from there, while PageMessages reads only the page on view. The component is
// created by the harness's scene builder, so gm is usable only while harness lives. Debug echo,
// the log callback and timeScale are shared by the whole process, which is why TearDown puts them
// back.
class ConsoleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        harness = std::make_unique<Harness>([this] {
            gm = engine::GameObject::Create("GMCommand")->AddComponent<GMCommandMobileConsole>();
        });
    }
    // The scene goes first, so the callback is still in place while its objects are destroyed. One
    // test sets timeScale to 0, and without the reset scaled time would stand still in the tests
    // after it.
    void TearDown() override {
        harness.reset();
        engine::Debug::ClearCallback();
        engine::Debug::SetEcho(true);
        engine::Time::timeScale = 1.0f;
    }

    std::vector<std::string> Messages(LogInfoFilter filter) const {
        std::vector<std::string> out;
        for (const LogInfo& info : gm->dicLogs->List(filter)) out.push_back(info.logString);
        return out;
    }
    // The messages of the entries on the current page (the text before its first line break).
    std::vector<std::string> PageMessages() const {
        std::vector<std::string> out;
        // For a text without a line break find returns npos, and substr then keeps the whole text.
        for (const auto& line : gm->CurrentLogView().entries) out.push_back(line.text.substr(0, line.text.find('\n')));
        return out;
    }
    // Both ends are included and the order is descending, like a page: Numbers(44, 25) gives the
    // twenty messages m44 to m25.
    static std::vector<std::string> Numbers(int from, int downTo) {
        std::vector<std::string> out;
        for (int i = from; i >= downTo; --i) out.push_back("m" + std::to_string(i));
        return out;
    }

    std::unique_ptr<Harness> harness;
    GMCommandMobileConsole* gm = nullptr;
};

TEST_F(ConsoleWindowTest, EveryLogTypeGoesToItsListAndToVerbose) {
    gm->dicLogs->Clear();
    engine::Debug::Log("log");
    engine::Debug::LogAssert("assert");
    engine::Debug::LogWarning("warning");
    engine::Debug::LogError("error");
    engine::Debug::LogException("exception");
    // List returns entries oldest first, the reverse of the order on a page.
    EXPECT_EQ(Messages(LogInfoFilter::VERBOSE), (std::vector<std::string>{"log", "assert", "warning", "error", "exception"}));
    EXPECT_EQ(Messages(LogInfoFilter::INFO), (std::vector<std::string>{"log", "assert"}));
    EXPECT_EQ(Messages(LogInfoFilter::WARNING), (std::vector<std::string>{"warning"}));
    EXPECT_EQ(Messages(LogInfoFilter::ERROR), (std::vector<std::string>{"error"}));
    EXPECT_EQ(Messages(LogInfoFilter::EXCEPTION), (std::vector<std::string>{"exception"}));

    // Changes the selected list as a side effect, then reads the first entry on its page. front()
    // needs a non-empty list, so this relies on the five messages logged above.
    const auto view = [this](LogInfoFilter f) {
        gm->OnLogFilterChange(f);
        return gm->CurrentLogView().entries.front().tint;
    };
    EXPECT_EQ(view(LogInfoFilter::EXCEPTION), engine::Color::magenta);
    EXPECT_EQ(view(LogInfoFilter::WARNING), engine::Color::yellow);
    EXPECT_EQ(view(LogInfoFilter::ERROR), engine::Color::red);
    // The newest INFO entry is the assert, so this pins the tint of asserts, not that of plain
    // logs.
    EXPECT_EQ(view(LogInfoFilter::INFO), engine::Color::white);
}

TEST_F(ConsoleWindowTest, CaptureIsSafeFromOtherThreads) {
    gm->dicLogs->Clear();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) engine::Debug::LogWarning("from a worker");
        });
    // The main thread logs while the workers are running, so that writes can overlap. The totals
    // are 4 x 250 = 1000 warnings, plus 250 plain logs, which makes 1250 in VERBOSE.
    for (int i = 0; i < 250; ++i) engine::Debug::Log("from the main thread");
    // The counts are final only once each worker has ended; destroying a thread that was not
    // joined would also terminate the program.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(gm->dicLogs->Count(LogInfoFilter::VERBOSE), 1250u);
    EXPECT_EQ(gm->dicLogs->Count(LogInfoFilter::WARNING), 1000u);
}

TEST_F(ConsoleWindowTest, PagesShowTwentyNewestFirst) {
    gm->dicLogs->Clear();
    engine::Debug::Log("m0");
    EXPECT_EQ(PageMessages(), (std::vector<std::string>{"m0"}));
    EXPECT_FALSE(gm->CurrentLogView().previousPage);
    EXPECT_FALSE(gm->CurrentLogView().nextPage);

    // With m0 this makes 45 entries, so at 20 a page they split into m44 to m25, m24 to m5 and the
    // five left over, m4 to m0.
    for (int i = 1; i < 45; ++i) engine::Debug::Log("m" + std::to_string(i));
    EXPECT_EQ(PageMessages(), Numbers(44, 25));
    EXPECT_FALSE(gm->CurrentLogView().previousPage);
    EXPECT_TRUE(gm->CurrentLogView().nextPage);
    gm->OnClickNextPage();
    EXPECT_EQ(PageMessages(), Numbers(24, 5));
    EXPECT_TRUE(gm->CurrentLogView().previousPage);
    EXPECT_TRUE(gm->CurrentLogView().nextPage);
    gm->OnClickNextPage();
    EXPECT_EQ(gm->indexPage, 2);
    EXPECT_EQ(PageMessages(), Numbers(4, 0));
    EXPECT_FALSE(gm->CurrentLogView().nextPage);

    // Picking the list already shown changes nothing; another list starts at its first page.
    gm->isShowLogOption = true;
    gm->scrollPosition = {0.0f, 80.0f};
    gm->OnLogFilterChange(LogInfoFilter::VERBOSE);
    EXPECT_EQ(gm->indexPage, 2);
    EXPECT_TRUE(gm->isShowLogOption);
    EXPECT_EQ(gm->scrollPosition.y, 80.0f);
    gm->OnLogFilterChange(LogInfoFilter::INFO);
    EXPECT_EQ(gm->indexPage, 0);
    EXPECT_FALSE(gm->isShowLogOption);
    EXPECT_EQ(gm->scrollPosition.y, 0.0f);
    gm->OnLogFilterChange(LogInfoFilter::VERBOSE);

    // Clear on page 2: nothing to show, the way back is still offered.
    gm->indexPage = 2;
    // Clearing empties the lists but leaves indexPage at 2, which is why the page is blank and
    // still has a previous one.
    gm->OnClickClearLogs();
    EXPECT_TRUE(PageMessages().empty());
    EXPECT_TRUE(gm->CurrentLogView().previousPage);
    EXPECT_FALSE(gm->CurrentLogView().nextPage);
    gm->OnClickPreviousPage();
    EXPECT_EQ(gm->indexPage, 1);
    // Past the last page the page stays on it and the view scrolls back to the top.
    gm->scrollPosition = {0.0f, 50.0f};
    // The list is empty, so its last page is 0: from page 1 the click brings the index down to 0
    // instead of raising it to 2.
    gm->OnClickNextPage();
    EXPECT_EQ(gm->indexPage, 0);
    EXPECT_EQ(gm->scrollPosition.y, 0.0f);
}

TEST_F(ConsoleWindowTest, EntryTextsAreCutAndCarryTheirTraceInFullMode) {
    const std::string body(1499, 'a');
    const std::string message = body + "Z";
    const std::string shown = EntryText({message, "trace", LogType::Log}, false);
    // The cut keeps the end of the message, not its start. The 1500 characters and a line break
    // make 1501, of which the last 1000 stay: 998 times "a", the "Z" and the line break. The limit
    // note follows.
    EXPECT_EQ(shown, std::string(998, 'a') + "Z" + "\n... (limit show)" + "\n" + std::string(25, '-'));
    EXPECT_EQ(EntryText({"short", "at Foo()", LogType::Log}, true), "short\n<= at Foo()\n-------------------------");
    // An empty trace still takes up its line, without the "<= " mark.
    EXPECT_EQ(EntryText({"short", "", LogType::Log}, true), "short\n\n-------------------------");
    // A message of exactly 999 characters (1000 with its line break) is not cut.
    EXPECT_EQ(EntryText({std::string(999, 'b'), "", LogType::Log}, false), std::string(999, 'b') + "\n\n" + std::string(25, '-'));
    // A cut never splits a character.
    const std::string wide = std::string(600, 'x') + std::string(300, 'y') + "\xC3\xA9" + std::string(998, 'z');
    // The wide text is 1900 bytes, 1901 with its line break. The last 1000 would begin with the
    // second byte of the two-byte character, so that stray byte is dropped too and the text starts
    // at the first "z".
    const std::string cut = EntryText({wide, "", LogType::Log}, false);
    EXPECT_EQ(cut.substr(0, 998), std::string(998, 'z'));

    gm->dicLogs->Clear();
    engine::Debug::Log(message);
    gm->OnClickShowLogsFull();
    EXPECT_TRUE(gm->isShowLogFull);
    // Full mode makes no difference to a cut entry: the text equals the one built above with the
    // flag off.
    EXPECT_EQ(gm->CurrentLogView().entries.front().text, shown);
}

TEST_F(ConsoleWindowTest, TypedCommandsRunAndTheirResultIsLogged) {
    gm->dicLogs->Clear();
    gm->gmCommandText = "help";
    // Command takes its input from gmCommandText, leaves the answer in lastResult and also logs
    // it, so both places can be checked.
    gm->Command();
    EXPECT_EQ(gm->lastResult, ConsoleCommands::GetAllCommandHelps());
    ASSERT_FALSE(Messages(LogInfoFilter::INFO).empty());
    // The logged entry opens with a row of 23 dashes; the 24th character compared is the line
    // break after it.
    EXPECT_EQ(Messages(LogInfoFilter::INFO).back().substr(0, 24), std::string(23, '-') + "\n");
    EXPECT_NE(gm->lastResult.find("> Quality (Int32 level)\n"), std::string::npos);

    // The help lists this command as "Quality", so the lower-case spelling also shows that case is
    // ignored when a name is looked up.
    gm->gmCommandText = "quality 0";
    gm->Command();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(gm->lastResult, "Quality now set to: Very Low (0)");
    gm->gmCommandText = "checkquality";
    // The level changes after the command is typed but before it runs, so the answer must come
    // from the setting at run time.
    engine::QualitySettings::SetQualityLevel(5);
    gm->Command();
    EXPECT_EQ(gm->lastResult, "Ultra (5)");

    gm->gmCommandText = "quality x";
    gm->Command();
    // Arguments that fit no parameter list give an error text as the result, with the command name
    // and arguments echoed as typed.
    EXPECT_EQ(gm->lastResult, R"(ERROR: Could not find matching parameter list for command "quality" with parameters [x].)");

    // A command that throws is caught here and logged at the exception level.
    gm->gmCommandText = "adsfull";
    gm->Command();
    ASSERT_FALSE(Messages(LogInfoFilter::EXCEPTION).empty());
    EXPECT_NE(Messages(LogInfoFilter::EXCEPTION).back().find("no ad front"), std::string::npos);

    gm->gmCommandText = "CLOSE";
    gm->Command();
    EXPECT_FALSE(gm->enabled);
    // Closing disables the component, but capture does not depend on it being enabled.
    engine::Debug::Log("still captured");
    EXPECT_EQ(Messages(LogInfoFilter::VERBOSE).back(), "still captured");
}

TEST_F(ConsoleWindowTest, OpenAndCloseShowTheBackground) {
    engine::GameObject* background = engine::GameObject::Create("Background");
    // Starts inactive, so that the activeSelf check after opening can pass only if the handler
    // switched it on.
    background->SetActive(false);
    gm->objUIBackground = background;
    gm->OnClickOpenGM();
    EXPECT_TRUE(gm->IsshowGM());
    EXPECT_TRUE(background->activeSelf);
    gm->OnClickCloseGM();
    EXPECT_FALSE(gm->IsshowGM());
    EXPECT_FALSE(background->activeSelf);
}

TEST(ConsoleFrameRate, ColoursAndTexts) {
    struct Case {
        float rate;
        engine::Color color;
    };
    // The rates sit on both sides of each limit: green from 30 up, red below 30 but above 10,
    // yellow from 10 down.
    for (const Case& c : std::vector<Case>{{60.0f, engine::Color::green}, {30.0f, engine::Color::green},
                                           {29.9f, engine::Color::red},   {10.1f, engine::Color::red},
                                           {10.0f, engine::Color::yellow}, {0.0f, engine::Color::yellow}})
        EXPECT_EQ(FrameRateColor(c.rate), c.color) << c.rate;
    EXPECT_EQ(FrameRateText(59.94f, 1), "59.9");
    EXPECT_EQ(FrameRateText(59.94f, 0), "60");
    // Twelve decimals are asked for and ten come back, so the number of decimals is capped.
    EXPECT_EQ(FrameRateText(1.5f, 12), "1.5000000000");
    // No frames counted, or a frame of zero length, gives a rate of 0 instead of a division by
    // zero.
    EXPECT_EQ(AverageFrameRate(0.0f, 0), 0.0f);
    EXPECT_EQ(InstantFrameRate(0.0f), 0.0f);
}

TEST_F(ConsoleWindowTest, TheFrameRateCountsRealTimeAndSurvivesHiding) {
    harness->step();
    // The first refresh comes before any frame was counted.
    EXPECT_EQ(gm->sFPS, "0.0");
    EXPECT_EQ(gm->color, engine::Color::yellow);

    engine::Time::timeScale = 0.0f;  // an interstitial is up
    // Scaled time stands still here, so the rate must be measured in real time. The 50.0 expected
    // below corresponds to frames of 0.02 s.
    harness->stepSeconds(0.6);
    EXPECT_EQ(gm->sFPS, "50.0");
    EXPECT_EQ(gm->color, engine::Color::green);

    gm->gameObject()->SetActive(false);
    harness->stepSeconds(1.0);
    gm->gameObject()->SetActive(true);
    // Frames of 1/20 s give 20.0, which lies between 10 and 30 and is therefore red. A refresh
    // that ended for good when the object was hidden would leave the old 50.0 in place.
    harness->setFrameDelta(1.0 / 20.0);
    harness->stepSeconds(1.2);
    EXPECT_EQ(gm->sFPS, "20.0");
    EXPECT_EQ(gm->color, engine::Color::red);
}

}  // namespace
