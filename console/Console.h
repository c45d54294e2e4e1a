// console/Console.h — named values watched per sender, for developer viewers.
//
//     TarqStudio::Console::Console::Log(this, "speed", std::to_string(speed));
//
// Each sender (a component, a scene object, or any other object, told apart by address) has its
// own map from description to value. A value set again keeps a history of its texts, newest first,
// at most 128. An empty description names the value "#0", "#1", ... from one counter shared by all
// senders — except for a sender's very first value, which keeps the empty name. At most 128
// component senders are kept: one more is dropped again at once. Logging no value records nothing.
// Nothing in the game reads the registry; it is there for a viewer. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Vector2.h"
#include "engine/Weak.h"

namespace engine {
class Component;
}

namespace TarqStudio::Console {

class Console {
public:
    static constexpr std::size_t Capacity = 128;
    static constexpr std::size_t HistoryCapacity = 128;

    struct DebugObject {
        DebugObject() = default;
        DebugObject(std::string value, engine::Color color);

        std::chrono::system_clock::time_point lastTime;
        engine::Color color = engine::Color::white;
        std::vector<DebugObject> history;  // earlier texts, newest first
        engine::Vector2 scroll{0.0f, 0.0f};
        bool open = false;
        engine::Weak<engine::GameObject> owner;
        bool noMonobeh = false;
        // A sender's entry: its values by description, in the order they came.
        std::vector<std::pair<std::string, DebugObject>> values;

        const std::string& Value() const { return _value; }
        // Stores the value, stamps the time and puts the text at the front of the history.
        void Value(std::string value);
        DebugObject* Find(const std::string& description);
        // Forgets one of a sender's values.
        void RemoveEntry(const std::string& name);

    private:
        std::string _value;
    };

    struct Sender {
        const void* address = nullptr;
        enum class Kind { Component, GameObject, Other } kind = Kind::Other;
        engine::Weak<engine::GameObject> object;  // the sender's scene object, when it has one
    };

    static void Log(const Sender& sender, const std::string& description, std::optional<std::string> value);
    static void Log(const Sender& sender, const std::string& description, std::optional<std::string> value, engine::Color color);
    template <class T>
    static void Log(const T* sender, const std::string& description, std::optional<std::string> value,
                    engine::Color color = engine::Color::white) {
        Log(SenderOf(sender), description, std::move(value), color);
    }

    static Sender SenderOf(const engine::Component* component);
    static Sender SenderOf(const engine::GameObject* object);
    static Sender SenderOf(const void* other) { return {other, Sender::Kind::Other, {}}; }

    // The sender's entry, or null.
    static DebugObject* Entry(const void* sender);
    static std::size_t SenderCount();
    static void ClearAll();

    static int uniqueID;

private:
    static std::vector<std::pair<const void*, DebugObject>>& entries();
};

}  // namespace TarqStudio::Console
