/*
 * Turns a parameter value into text, with the branch chosen at compile time for each type the
 * variant can hold; numbers go on to NumberText.
 */
#include "services/AnalyticTypes.h"

#include <array>
#include <charconv>
#include <type_traits>

namespace {

template <class N>
std::string NumberText(N value) {
    // Ample room: the longest 64-bit integer takes 20 characters.
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc()) return {};
    return std::string(buffer.data(), end);
}

}  // namespace

std::string AnalyticValueText(const AnalyticValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, bool>) {
                // Needs its own branch, as std::to_chars does not accept bool.
                return v ? "True" : "False";
            } else {
                return NumberText(v);
            }
        },
        value);
}
