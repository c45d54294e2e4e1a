// The command registry: tokens, execution, overload matching, the dotted static form and the help
// texts, on a registry of its own with small providers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "console/ConsoleCommands.h"
#include "console/TestFunction.h"

namespace {

using namespace Tarq::GMConsole;

// Shell's Help methods take nothing but what was typed, so they find the registry through this
// pointer. It has to be set before a help command runs, and it is cleared at the end of a test
// because the registry it points to dies with that test.
CommandRegistry* current = nullptr;

// A provider like the built-in one, answering from the registry under test.
struct Shell {
    std::string Help() { return current->GetAllCommandHelps(); }
    std::string Help(const std::string& command) { return current->GetCommandHelp(command); }
    std::string Echo(const std::string& text) { return text; }
    std::int32_t Add(std::int32_t a, std::int32_t b) { return a + b; }
    // Takes its numbers as one parenthesised group: "sum (1 2 3)" gives 6, while "sum 1" finds no
    // matching overload.
    std::int32_t Sum(std::vector<std::int32_t> values) {
        std::int32_t total = 0;
        for (std::int32_t v : values) total += v;
        return total;
    }
    // std::to_string prints six decimals, which is why "move (1.5 -2)" is expected as
    // 1.500000,-2.000000, unlike the short 2.5 that the registry prints for Scale's float.
    std::string Move(engine::Vector2 to) { return std::to_string(to.x) + "," + std::to_string(to.y); }
    bool Flag(bool on) { return on; }
    float Scale(float f) { return f * 2.0f; }
    void Boom() { throw std::runtime_error("boom"); }
    // Registered in the table below like the others, yet the registry leaves it out: "tostring" is
    // an unknown command and the help list has no entry for it.
    std::string ToString() { return "skipped"; }
    int calls = 0;

    // The table is built on the first call and shared by all instances of Shell. Help has two
    // overloads, so a plain &Shell::Help would be ambiguous; the cast and the spelled-out template
    // arguments pick one each.
    static const ConsoleType& ConsoleTypeInfo() {
        static const ConsoleType type =
            ConsoleTypeBuilder<Shell>("Shell")
                .Method<std::string>("Help", static_cast<std::string (Shell::*)()>(&Shell::Help))
                .Method<std::string, const std::string&>("Help", &Shell::Help, {"command"})
                .Method("Echo", &Shell::Echo, {"text"}, {"Says it back", "Quotes keep blanks"})
                .Method("Add", &Shell::Add, {"a", "b"}, {"Adds two numbers", ""})
                .Method("Sum", &Shell::Sum, {"values"})
                .Method("Move", &Shell::Move, {"to"})
                .Method("Flag", &Shell::Flag, {"on"})
                .Method("Scale", &Shell::Scale, {"f"})
                .Method("Boom", &Shell::Boom)
                .Method("ToString", &Shell::ToString)
                .Build();
        return type;
    }
};

// Offers one method of each kind, a public static, a non-public static and an instance method, to
// show which of them the dotted form and the help list reach.
struct MathCmd {
    static std::int32_t Twice(std::int32_t n) { return 2 * n; }
    static std::string Secret() { return "hidden"; }
    std::string Instance() { return "instance"; }
    static const ConsoleType& ConsoleTypeInfo() {
        static const ConsoleType type = ConsoleTypeBuilder<MathCmd>("MathCmd")
                                            .Static("Twice", &MathCmd::Twice, {"n"})
                                            .Static("Secret", &MathCmd::Secret, {}, {}, Access::NonPublic)
                                            .Method("Instance", &MathCmd::Instance)
                                            .Build();
        return type;
    }
};

class ConsoleCommandsTest : public ::testing::Test {
protected:
    // Shell becomes a provider, so its methods run by bare name. MathCmd is registered as a type,
    // which is what lets "mathcmd.twice 21" find its static method.
    void SetUp() override {
        current = &registry;
        registry.AddCommandProvider(ProviderRef::Of(shell), nullptr);
        registry.RegisterType(MathCmd::ConsoleTypeInfo());
    }
    void TearDown() override { current = nullptr; }

    std::string Run(const std::string& line) { return registry.ExecuteCommand(line); }

    CommandRegistry registry;
    Shell shell;
};

// Builds the token expected for text in brackets or braces. SplitParams hands that text over
// unsplit, without the outer pair, to be run later as a command of its own.
Token W(const char* command) { return Token(ConsoleCommandWrapper{command}); }

TEST(ConsoleTokens, SplitParamsFollowsQuotesBracketsAndGroups) {
    struct Case {
        const char* line;
        TokenList tokens;
    };
    // A bracket counts nesting of its own kind alone: "{a {b} c}" ends at the second closing
    // brace, while "[a {b]" ends at the first ] in spite of the open brace. Quotes let an empty
    // word through, as in the fourth case.
    const std::vector<Case> cases{
        {"  quality   2  ", {"quality", "2"}},
        {R"(echo "a  b" c)", {"echo", "a  b", "c"}},
        {R"(echo "say \"hi\" now")", {"echo", R"(say "hi" now)"}},
        {R"(echo "")", {"echo", ""}},
        {"echo {a {b} c} d", {"echo", W("a {b} c"), "d"}},
        {"echo [a {b] c", {"echo", W("a {b"), "c"}},
        {"echo [ help ]", {"echo", W("help")}},
        {"cmd (1 2) 3", {"cmd", TokenList{"1", "2"}, "3"}},
        // Groups do not nest: the first ')' closes the group.
        {"cmd (a (b) c)", {"cmd", TokenList{"a", "(b"}, "c)"}},
        // Unterminated quote, bracket and parenthesis are words up to the next blank.
        {R"(echo "abc def)", {"echo", "\"abc", "def"}},
        {"echo [abc def", {"echo", "[abc", "def"}},
        {"echo (abc def", {"echo", "(abc", "def"}},
        // Only the blank splits words; other white space is trimmed at the ends of the line only.
        {"echo a\tb", {"echo", "a\tb"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitParams(c.line), c.tokens) << c.line;
    EXPECT_TRUE(SplitParams(" \t ").empty());
}

TEST_F(ConsoleCommandsTest, LinesRunOrFailWithTheConsolesOwnErrors) {
    struct Case {
        const char* line;
        std::string result;
    };
    // An inner command's error replaces the whole result, so "echo [nosuch x] y" names nosuch and
    // not echo. Parameters are matched before the call: "boom 1" fails on its count and never
    // throws. A group may be spread into single arguments, but single arguments are not gathered
    // into a group, so "move 1.5 -2" fails. The "(1 2) 3" case needs the longer raw-string
    // delimiter because its text contains a closing parenthesis followed by a quote.
    const std::vector<Case> cases{
        {"", ""},
        {"   ", ""},
        {R"(echo "say \"hi\"")", R"(say "hi")"},
        {"ECHO loud", "loud"},
        {"add 2 3", "5"},
        // The group is tried as one argument first, then the line as "add 1 2"; the 3 is dropped.
        {"add (1 2) 3", "3"},
        {"add 1 2 3", R"(ERROR: Could not find matching parameter list for command "add" with parameters [1 2 3].)"},
        {"add 1", R"(ERROR: Could not find matching parameter list for command "add" with parameters [1].)"},
        {"boom 1", R"(ERROR: Could not find matching parameter list for command "boom" with parameters [1].)"},
        {"sum (1 2 3)", "6"},
        {"sum ()", "0"},
        {"sum 1", R"(ERROR: Could not find matching parameter list for command "sum" with parameters [1].)"},
        {"sum (1 x)", R"(ERROR: Could not find matching parameter list for command "sum" with parameters [(1 x)].)"},
        {"move (1.5 -2)", "1.500000,-2.000000"},
        {"move 1.5 -2", R"(ERROR: Could not find matching parameter list for command "move" with parameters [1.5 -2].)"},
        {"flag TRUE", "True"},
        {"flag yes", R"(ERROR: Could not find matching parameter list for command "flag" with parameters [yes].)"},
        {"scale 1.25", "2.5"},
        {"scale 1,25", R"(ERROR: Could not find matching parameter list for command "scale" with parameters [1,25].)"},
        {"echo [add 2 2]", "4"},
        {"echo {echo {echo deep}}", "deep"},
        {"echo [nosuch x] y", R"(ERROR: Unknown command "nosuch")"},
        {"NoSuch x", R"(ERROR: Unknown command "NoSuch")"},
        {"(1 2) 3", R"~(ERROR: Unknown command "(1 2)")~"},
        {"tostring", R"(ERROR: Unknown command "tostring")"},
        // One dot: a static method of a known type, public or not; two dots: unknown.
        {"mathcmd.twice 21", "42"},
        {"MathCmd.Secret", "hidden"},
        {"mathcmd.instance", R"(ERROR: Unknown command "mathcmd.instance")"},
        {"mathcmd.twice.again 1", R"(ERROR: Unknown command "mathcmd.twice.again")"},
        {"nosuch.twice 1", R"(ERROR: Unknown command "nosuch.twice")"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.result) << c.line;
}

TEST_F(ConsoleCommandsTest, SubCommandsNestOnlySoDeep) {
    // Builds a line with the given number of sub-commands inside an outer echo: 2 gives "echo
    // [echo [echo deep]]".
    const auto nested = [](int depth) {
        std::string line = "echo";
        for (int i = 0; i < depth; ++i) line += " [echo";
        line += " deep";
        return line + std::string(static_cast<std::size_t>(depth), ']');
    };
    const int limit = CommandRegistry::kMaxSubCommandDepth;
    // The limit itself is still accepted; the first refused depth is one more. Change the
    // comparison in the registry and one of these two checks fails.
    EXPECT_EQ(Run(nested(limit)), "deep");
    const std::string refused = "ERROR: Sub-commands nest deeper than " + std::to_string(limit) + " levels";
    EXPECT_EQ(Run(nested(limit + 1)), refused);
    // Far deeper lines fail the same way, without running out of stack or memory.
    EXPECT_EQ(Run(nested(50000)), refused);
    EXPECT_EQ(Run("echo " + std::string(200000, '{') + "x" + std::string(200000, '}')), refused);
}

TEST_F(ConsoleCommandsTest, HelpInCapitalsAndHelpOfHelp) {
    const std::string all = registry.GetAllCommandHelps();
    // Command names match in any case. With no argument the overload without parameters runs; with
    // "echo" as argument, the one that takes a name.
    EXPECT_EQ(Run("HELP"), all);
    EXPECT_EQ(Run("help echo"), registry.GetCommandHelp("echo"));
    // The inner help runs first; its whole text is the name the outer help looks for.
    EXPECT_EQ(Run("help [help]"), "Command \"" + all + "\" not found.");
}

TEST_F(ConsoleCommandsTest, AnExceptionOfACommandPassesThrough) {
    // A command's own exception reaches the caller, where an unknown name typed on a line comes
    // back as ERROR text. Execute, in contrast to ExecuteCommand, throws for the unknown name as
    // well.
    EXPECT_THROW(Run("boom"), std::runtime_error);
    EXPECT_THROW(registry.Execute("nosuch"), ConsoleCommandException);
    // An instance of another type cannot run the command.
    MathCmd other;
    // An instance passed with the line takes the place of the registered one and must be of the
    // type that declares the command. The second Shell was never registered and still runs echo.
    EXPECT_THROW(registry.ExecuteCommand("echo hi", ProviderRef::Of(other)), std::invalid_argument);
    Shell second;
    EXPECT_EQ(registry.ExecuteCommand("echo hi", ProviderRef::Of(second)), "hi");
}

TEST(ConsoleHelp, LayoutsOfAllCommandsAndOfOne) {
    CommandRegistry registry;
    current = &registry;
    Shell shell;
    registry.AddCommandProvider(ProviderRef::Of(shell), nullptr);
    // With no instance there is nothing to call Instance on, and Secret is not public, so neither
    // appears in the list below.
    registry.AddCommandProvider({}, &MathCmd::ConsoleTypeInfo());  // public statics only: Twice

    const std::string all = registry.GetAllCommandHelps();
    // Entries are sorted by name, and the list shows just the first description line, so Echo's
    // "Quotes keep blanks" is absent here and appears in the help of the single command. A method
    // without parameters has no blank before its parentheses. The closing rule is one dash shorter
    // than the opening one.
    const std::string expected = std::string(23, '-') + "\n" +
                                 "> Add (Int32 a, Int32 b)\n> Adds two numbers\n"
                                 "\n> Boom()\n> \n"
                                 "\n> Echo (String text)\n> Says it back\n"
                                 "\n> Flag (Boolean on)\n> \n"
                                 "\n> Help()\n> \n"
                                 "\n> Help (String command)\n> \n"
                                 "\n> Move (Vector2 to)\n> \n"
                                 "\n> Scale (Single f)\n> \n"
                                 "\n> Sum (Int32[] values)\n> \n"
                                 "\n> Twice (Int32 n)\n> \n" +
                                 std::string(22, '-') + "\n";
    EXPECT_EQ(all, expected);

    const std::string line = std::string(89, '-') + "\n";
    EXPECT_EQ(registry.GetCommandHelp("ECHO"), line + "> Echo (String text)\n> Says it back\n> Quotes keep blanks\n" + line);
    // Help for one name prints all its overloads between the two rules, with a blank line between
    // them.
    EXPECT_EQ(registry.GetCommandHelp("help"), line + "> Help()\n> \n\n> Help (String command)\n> \n" + line);
    EXPECT_EQ(registry.GetCommandHelp("nope"), "Command \"nope\" not found.");
    EXPECT_EQ(registry.ExecuteCommand("twice 4"), "8");
    current = nullptr;
}

TEST(ConsoleRegistration, UnconvertibleParametersAreReportedAndStillRegistered) {
    CommandRegistry registry;
    TestFunction target;
    registry.AddCommandProvider(ProviderRef::Of(target), nullptr);
    // The warning names the method once, although just one of its two overloads has a parameter
    // that cannot be converted from text.
    EXPECT_EQ(registry.registrationWarning(),
              "WARNING!\n\nThe following console methods contain parameters with no supported conversion:\n\nTest3\n");
    const CommandRegistry::Overloads* test3 = registry.GetCommand("TEST3");
    ASSERT_NE(test3, nullptr);
    ASSERT_EQ(test3->size(), 2u);
    EXPECT_EQ((*test3)[1].declaration(), "Test3 (GameObject object, Int32 value)");
    // The text overload still runs; nothing reaches the object one.
    EXPECT_EQ(registry.ExecuteCommand("test3 abc 5"), "");
    // The recorded call shows that the text overload ran on target: "abc" and 5 were converted and
    // passed on.
    EXPECT_EQ(target.received, (std::vector<std::string>{"Test3 abc 5"}));
    EXPECT_EQ(registry.ExecuteCommand("test2"), R"(ERROR: Could not find matching parameter list for command "test2" with parameters [].)");
}

}  // namespace
