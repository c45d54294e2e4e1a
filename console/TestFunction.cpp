/*
 * Notes each call as a line of text in received, and describes the same methods in a table so that
 * they can be found and invoked by name.
 */
#include "console/TestFunction.h"

void TestFunction::Test1() { received.push_back("Test1"); }
void TestFunction::Test2(const std::string& text) { received.push_back("Test2 " + text); }
void TestFunction::Test3(const std::string& text, std::int32_t value) { received.push_back("Test3 " + text + " " + std::to_string(value)); }
// The object is neither named nor dereferenced, so a null pointer is recorded like any other.
void TestFunction::Test3(engine::GameObject*, std::int32_t value) { received.push_back("Test3 object " + std::to_string(value)); }

const Tarq::GMConsole::ConsoleType& TestFunction::ConsoleTypeInfo() {
    using Tarq::GMConsole::ConsoleTypeBuilder;
    // Built once, on the first call. Test3 needs its signature spelled out, since the name alone
    // is ambiguous between two overloads.
    static const Tarq::GMConsole::ConsoleType type =
        ConsoleTypeBuilder<TestFunction>("TestFunction")
            .Method("Test1", &TestFunction::Test1)
            .Method("Test2", &TestFunction::Test2, {"text"})
            .Method<void, const std::string&, std::int32_t>("Test3", &TestFunction::Test3, {"text", "value"})
            .Method<void, engine::GameObject*, std::int32_t>("Test3", &TestFunction::Test3, {"object", "value"})
            .Build();
    return type;
}
