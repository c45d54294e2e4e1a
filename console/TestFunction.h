// console/TestFunction.h — a component of test methods, the target of GlobalCallFunc's messages.
//
// The methods do nothing but note that they were reached (`received`), so a test screen or a test
// can see a message arrive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/ConsoleType.h"
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tarq::GMConsole {
template <>
struct ConsoleOtherTypeName<engine::GameObject*> {
    static constexpr const char* value = "GameObject";
};
}  // namespace Tarq::GMConsole

class TestFunction : public engine::MonoBehaviour {
public:
    std::vector<std::string> received;

    void Test1();
    void Test2(const std::string& text);
    void Test3(const std::string& text, std::int32_t value);
    void Test3(engine::GameObject* object, std::int32_t value);

    static const Tarq::GMConsole::ConsoleType& ConsoleTypeInfo();
};
