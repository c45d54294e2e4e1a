#include "console/Console.h"

#include <algorithm>

#include "engine/Component.h"

namespace TarqStudio::Console {

int Console::uniqueID = 0;

Console::DebugObject::DebugObject(std::string value, engine::Color c) : lastTime(std::chrono::system_clock::now()), color(c) {
    history.emplace_back();
    history.back()._value = value;
    _value = std::move(value);
}

void Console::DebugObject::Value(std::string value) {
    lastTime = std::chrono::system_clock::now();
    DebugObject earlier;
    earlier._value = value;
    history.insert(history.begin(), std::move(earlier));
    if (history.size() > HistoryCapacity) history.erase(history.begin() + HistoryCapacity);
    _value = std::move(value);
}

Console::DebugObject* Console::DebugObject::Find(const std::string& description) {
    for (auto& [name, entry] : values)
        if (name == description) return &entry;
    return nullptr;
}

void Console::DebugObject::RemoveEntry(const std::string& name) {
    values.erase(std::remove_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; }), values.end());
}

std::vector<std::pair<const void*, Console::DebugObject>>& Console::entries() {
    static std::vector<std::pair<const void*, DebugObject>> all;
    return all;
}

Console::Sender Console::SenderOf(const engine::Component* component) {
    return {component, Sender::Kind::Component, component ? engine::Weak<engine::GameObject>(component->gameObject()) : nullptr};
}

Console::Sender Console::SenderOf(const engine::GameObject* object) {
    return {object, Sender::Kind::GameObject, engine::Weak<engine::GameObject>(const_cast<engine::GameObject*>(object))};
}

Console::DebugObject* Console::Entry(const void* sender) {
    for (auto& [key, entry] : entries())
        if (key == sender) return &entry;
    return nullptr;
}

std::size_t Console::SenderCount() { return entries().size(); }

void Console::ClearAll() { entries().clear(); }

void Console::Log(const Sender& sender, const std::string& description, std::optional<std::string> value) {
    Log(sender, description, std::move(value), engine::Color::white);
}

void Console::Log(const Sender& sender, const std::string& description, std::optional<std::string> value, engine::Color color) {
    if (!value) return;
    if (DebugObject* known = Entry(sender.address)) {
        const std::string name = description.empty() ? "#" + std::to_string(uniqueID++) : description;
        if (DebugObject* entry = known->Find(name)) entry->Value(std::move(*value));
        else known->values.emplace_back(name, DebugObject(std::move(*value), color));
        known->color = color;
        known->lastTime = std::chrono::system_clock::now();
        return;
    }

    DebugObject entry(std::string(), color);
    entry.values.emplace_back(description, DebugObject(std::move(*value), color));
    switch (sender.kind) {
        case Sender::Kind::Component: entry.owner = sender.object; break;
        case Sender::Kind::GameObject: entry.owner = sender.object; break;
        case Sender::Kind::Other: entry.noMonobeh = true; break;
    }
    entries().emplace_back(sender.address, std::move(entry));
    // Only component senders count against the capacity; the newest one goes again.
    if (sender.kind == Sender::Kind::Component && entries().size() > Capacity) entries().pop_back();
}

}  // namespace TarqStudio::Console
