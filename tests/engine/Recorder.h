// A behaviour that writes each callback it gets into a shared log, for lifecycle and order tests.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Debug.h"

#include <string>
#include <vector>

namespace gatebeat::test {

// Collects what a test observes: Recorder callbacks go into one static list shared by all
// recorders, while engine log messages go to the LogCapture that registered for them. The list is
// created on first use, and because the function is inline all test files in a program share it.
// Nothing here empties it, so a test has to clear it before the part it compares.
inline std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public engine::Behaviour {
public:
    explicit Recorder(std::string name = "R") : id(std::move(name)) {}
    std::string id;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    // A Recorder with id "menu" adds "menu.Awake", so one list shows the order of callbacks across
    // several objects.
    void Note(const std::string& what) { EventLog().push_back(id + "." + what); }
};

// Captures log entries of the engine log for one test and keeps stderr quiet.
class LogCapture {
public:
    LogCapture() {
        engine::Debug::SetEcho(false);
        // The lambda keeps a raw this, so the callback must be cleared before the capture is gone;
        // the destructor does that.
        engine::Debug::SetCallback([this](const std::string& m, const std::string&, engine::LogType t) {
            entries.push_back({t, m});
        });
    }
    ~LogCapture() {
        engine::Debug::ClearCallback();
        engine::Debug::SetEcho(true);
    }
    int Count(engine::LogType type) const {
        int n = 0;
        for (const auto& e : entries) n += e.type == type;
        return n;
    }
    bool Contains(const std::string& text) const {
        for (const auto& e : entries)
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }
    struct Entry {
        engine::LogType type;
        std::string message;
    };
    std::vector<Entry> entries;
};

}  // namespace gatebeat::test
