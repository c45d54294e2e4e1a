// The structured logger: the no-sink road, the meta text, level switches, formats, call-stack
// coding, and the scene component that configures it.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/GMLogger.h"
#include "console/LoggerConfig.h"
#include "tests/support/Harness.h"

namespace {

using namespace Tarq::GMConsole;

// Puts an in-memory sink behind the static GMLogger and checks the exact strings that reach it.
// Each log call that gets through appends one Record, so positions in records follow the order of
// the calls. Formatting and call-stack coding are checked by calling the static functions
// directly, with no sink. Because the logger's settings are static, the fixture resets them before
// and after each test.
struct Record {
    LogType type;
    std::string sender, group, message, meta, callStack;
};

class RecordingSink : public ILogProvider {
public:
    void Log(LogType type, const std::string& sender, const std::string& group, const std::string& message,
             const std::string& meta, const std::string& callStack) override {
        records.push_back({type, sender, group, message, meta, callStack});
    }
    std::vector<Record> records;
};

class GMLoggerTest : public ::testing::Test {
protected:
    void SetUp() override { GMLogger::ResetSettings(); }
    void TearDown() override { GMLogger::ResetSettings(); }
};

TEST_F(GMLoggerTest, WithoutSinksNothingIsBuilt) {
    // The counter is compared with its earlier value because it runs on across tests and need not
    // start at 0.
    const long before = GMLogger::builderUses();
    GMLogger log = GMLogger::GetLogger("T");
    log.Debug("a");
    log.WarnFormat("{0}", {"b"});
    log.Exception("c", std::runtime_error("d"));
    GMLogger::current().Fatal("e");
    EXPECT_EQ(GMLogger::builderUses(), before);
}

TEST_F(GMLoggerTest, AWarningCarriesSenderLevelAndDate) {
    auto sink = std::make_shared<RecordingSink>();
    GMLogger::AddLogProvider(sink);
    GMLogger::GetLogger("T").Warn("careful");
    ASSERT_EQ(sink->records.size(), 1u);
    const Record& r = sink->records[0];
    EXPECT_EQ(r.type, LogType::Warn);
    EXPECT_EQ(r.sender, "[T] ");
    EXPECT_EQ(r.group, "");
    EXPECT_EQ(r.message, "careful");
    EXPECT_EQ(r.callStack, "");
    // The clock is not controlled here, so only the shape of the date is checked. The blank at the
    // end belongs to the meta text.
    EXPECT_TRUE(std::regex_match(r.meta, std::regex(R"(\[T\] WARN, \d\d/\d\d/\d\d \d\d:\d\d )"))) << r.meta;

    // Without the Sender flag the sinks get the sender itself; the order never changes.
    GMLogger::logFormat(LogFormat::Type);
    // With two texts the first becomes the group and the second the message. Only the Type flag is
    // set now, so the meta text loses both sender and date.
    GMLogger::GetLogger("T").Info("source", "value");
    EXPECT_EQ(sink->records[1].sender, "T");
    EXPECT_EQ(sink->records[1].meta, "INFO, ");
    EXPECT_EQ(sink->records[1].group, "source");
    EXPECT_EQ(sink->records[1].message, "value");

    GMLogger::logFormat(LogFormat::Sender);
    GMLogger::current().Debug("no sender");
    // A logger without a sender keeps the brackets.
    EXPECT_EQ(sink->records[2].meta, "[] ");
}

TEST_F(GMLoggerTest, SwitchesAndTheExceptionLevel) {
    auto sink = std::make_shared<RecordingSink>();
    GMLogger::AddLogProvider(sink);
    GMLogger::enabled(LogType::Error, false);
    GMLogger log("Sender");
    log.Error("dropped");
    log.ErrorFormat("dropped {0}", {"too"});
    EXPECT_TRUE(sink->records.empty());
    // The record arrives with type Error although that level is switched off above: the switch
    // does not hold back exceptions. The message gains a line with the exception's type, without
    // its namespace, and its text.
    log.Exception("while loading", std::invalid_argument("bad chart"));
    ASSERT_EQ(sink->records.size(), 1u);
    EXPECT_EQ(sink->records[0].type, LogType::Error);
    EXPECT_EQ(sink->records[0].message, "while loading\ninvalid_argument: bad chart\n");
}

TEST_F(GMLoggerTest, CompositeFormatsAndDates) {
    EXPECT_EQ(GMLogger::Format("{0} of {1}", {"3", "4"}), "3 of 4");
    // Doubled braces become single ones. The width 5 and the format F2 are accepted but have no
    // effect, so "x" is not padded.
    EXPECT_EQ(GMLogger::Format("{{0}} {0,5:F2}", {"x"}), "{0} x");
    // An item naming no argument stays as written, in the no-argument forms too.
    EXPECT_EQ(GMLogger::Format("{1} {a} {", {"x"}), "{1} {a} {");
    // Text in single quotes and a character after a backslash are copied literally, so the last
    // "h" is a letter and not an hour.
    EXPECT_TRUE(std::regex_match(GMLogger::FormatDate("yyyy-MM-dd HH:mm:ss tt 'at' \\h"),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (AM|PM) at h)")));
}

TEST_F(GMLoggerTest, CallStacksAreCodedFrameByFrame) {
    const std::string frame1 = "GameLogic:Update () (at Assets/Game/Logic.cs:42)\n";
    const std::string frame2 = "  at Loader.Load (System.String name) [0x0001a] in /src/Loader.cs:7 \n";
    EXPECT_EQ(GMLogger::FormatCallstack("no frames here"), "no frames here");
    // Each frame gets the prefix "$@" and text between two frames gets "$". Text after the last
    // frame, here "tail", is dropped, whereas a text with no frame at all comes back unchanged.
    EXPECT_EQ(GMLogger::FormatCallstack(frame1 + "between\n" + frame2 + "tail"), "$@" + frame1 + "$between\n$@" + frame2);

    std::string message, stack;
    GMLogger::BreakMessageAndFormatCallstack("It failed\n" + frame1, message, stack);
    EXPECT_EQ(message, "It failed\n");
    EXPECT_EQ(stack, "$@" + frame1);
    // Reuses the two output strings on purpose: without a frame, the stack left by the previous
    // call must be emptied.
    GMLogger::BreakMessageAndFormatCallstack("plain", message, stack);
    EXPECT_EQ(message, "plain");
    EXPECT_EQ(stack, "");
}

TEST_F(GMLoggerTest, TheSceneConfigNarrowsTheFormatAndCopiesSwitchesEachFrame) {
    LoggerConfig* config = nullptr;
    gatebeat::test::Harness h([&] { config = engine::GameObject::Create("Logger")->AddComponent<LoggerConfig>(); });
    // The narrower format applies as soon as the component exists, before any step.
    EXPECT_EQ(GMLogger::logFormat(), LogFormat::Sender);
    EXPECT_EQ(GMLogger::dateTimeFormat(), "dd/MM/yy hh:mm");
    config->logTypes.infoEnabled = false;
    config->stackTrace = true;
    // Changing the component's fields does not reach the logger at once; the switches are copied
    // during the next frame, so Info stays on until h.step().
    EXPECT_TRUE(GMLogger::enabled(LogType::Info));
    h.step();
    EXPECT_FALSE(GMLogger::enabled(LogType::Info));
    EXPECT_TRUE(GMLogger::stackTrace());
    // The three flags are separate bits that add up to 7 when all are set.
    EXPECT_EQ((LogFormatConfig{"d", true, true, true}.format()), 7);
}

}  // namespace
