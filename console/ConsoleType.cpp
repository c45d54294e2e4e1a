/*
 * Supplies the texts the console shows for parameter types and for command results. CallWith in
 * the header hands a non-void result to the ResultText overload that fits its C++ type; integers
 * arrive there already widened to long long or unsigned long long.
 */
#include "console/ConsoleType.h"

#include <charconv>

namespace Tarq::GMConsole {

std::string ParamType::Name() const {
    std::string name;
    switch (kind) {
        case ConsoleTypeKind::Int32: name = "Int32"; break;
        case ConsoleTypeKind::Single: name = "Single"; break;
        case ConsoleTypeKind::Boolean: name = "Boolean"; break;
        case ConsoleTypeKind::String: name = "String"; break;
        case ConsoleTypeKind::Vector2: name = "Vector2"; break;
        case ConsoleTypeKind::Other: name = otherName; break;
    }
    return isArray ? name + "[]" : name;
}

namespace detail {

std::string ResultText(const std::string& value) { return value; }
// A null pointer gives an empty text, since building a std::string from null is undefined.
std::string ResultText(const char* value) { return value ? value : ""; }
std::string ResultText(bool value) { return value ? "True" : "False"; }
std::string ResultText(long long value) { return std::to_string(value); }
std::string ResultText(unsigned long long value) { return std::to_string(value); }

// The shortest text that reads back as the same number.
std::string ResultText(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}
// Floats need their own overload: 0.1f prints as 0.1 here, but widened to double it would print as
// 0.10000000149011612.
std::string ResultText(float value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace detail
}  // namespace Tarq::GMConsole
