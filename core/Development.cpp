/*
 * Filters log calls by switch and level, forwarding the survivors as engine errors.
 */
#include "core/Development.h"

void Development::Log(std::string_view text, engine::LogType level) {
    Log(text, static_cast<int>(level));
}

void Development::Log(std::string_view text, int level) {
    if (!isActiveLog) return;
    if (level <= 0 || level > 3) engine::Debug::LogError(text);
}
