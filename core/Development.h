// core/Development.h — the game's own log call and its on/off switch.
//
// Development::Log(text, level) reaches the engine log (at the error level) only while the switch
// is on and only for the error and exception levels; assert, warning and ordinary lines are
// dropped. So the game's chatty trace lines cost nothing in a release, while its failures are
// always visible. Start-up sets the switch from the settings record. Thread-safe.
#pragma once

#include <atomic>
#include <string_view>

#include "engine/Debug.h"

class Development {
public:
    // True from the start of the process.
    static inline std::atomic<bool> isActiveLog{true};

    static void Log(std::string_view text, engine::LogType level);
    // The level as a number: 0 error, 1 assert, 2 warning, 3 log, 4 exception. Anything at or
    // below 0, or above 3, counts as an error.
    static void Log(std::string_view text, int level);
    static void SetActiveLog(bool on) { isActiveLog = on; }
};
