/*
 * Sends a message to a TestFunction by looking the name up in the table from ConsoleTypeInfo
 * instead of calling the method directly. Both sending buttons go through SendMessage, which walks
 * the entries in table order, tests each argument with Fits and calls the entry's invoke. The weak
 * testFunc is read anew at each press.
 */
#include "console/GlobalCallFunc.h"

#include <exception>

#include "console/ConsoleTypeConversion.h"
#include "engine/Debug.h"

namespace {

// Whether the argument holds the C++ type a parameter of this kind is called with.
bool Fits(const std::any& value, const Tarq::GMConsole::ParamType& type) {
    using Tarq::GMConsole::ConsoleTypeKind;
    if (type.isArray) return false;
    switch (type.kind) {
        case ConsoleTypeKind::Int32: return value.type() == typeid(std::int32_t);
        case ConsoleTypeKind::Single: return value.type() == typeid(float);
        case ConsoleTypeKind::Boolean: return value.type() == typeid(bool);
        // The stored type must match exactly: a bare "abcd" would sit in the std::any as const
        // char* and not fit, which is why Test3 wraps it in std::string.
        case ConsoleTypeKind::String: return value.type() == typeid(std::string);
        case ConsoleTypeKind::Vector2: return value.type() == typeid(engine::Vector2);
        case ConsoleTypeKind::Other: return false;
    }
    return false;
}

}  // namespace

void GlobalCallFunc::Test1() {
    int count = 0;
    for (const auto& m : TestFunction::ConsoleTypeInfo().methods)
        if (m.isPublic) ++count;
    engine::Debug::LogError(std::to_string(count));
}

void GlobalCallFunc::Test2() { SendMessage(testFunc.get(), "Test1", {}); }

void GlobalCallFunc::Test3() { SendMessage(testFunc.get(), "Test2", {std::string("abcd")}); }

bool GlobalCallFunc::SendMessage(TestFunction* target, const std::string& method, std::vector<std::any> args) {
    if (target != nullptr) {
        for (const auto& m : TestFunction::ConsoleTypeInfo().methods) {
            // Comparing the counts first keeps m.parameters[i] in range below.
            if (!m.isPublic || m.name != method || m.parameters.size() != args.size()) continue;
            bool fits = true;
            for (std::size_t i = 0; i < args.size() && fits; ++i) fits = Fits(args[i], m.parameters[i].type);
            if (!fits) continue;
            try {
                m.invoke(target, args);
            } catch (const std::exception& e) {
                engine::Debug::LogException("SendMessage " + method + " failed: " + e.what());
            }
            // Also reached when the method threw: the message found its receiver, so no further
            // overload is tried.
            return true;
        }
    }
    engine::Debug::LogError("SendMessage " + method + " has no receiver!");
    return false;
}
