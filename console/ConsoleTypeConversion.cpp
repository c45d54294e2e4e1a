/*
 * Turns the tokens of a typed line into std::any argument values, one parameter per call.
 * ConvertToType picks the path by token: a text goes to StandardConvert and its parsers, a group
 * meant for an array is converted token by token through recursion and packed by MakeArray, and
 * what remains goes to a routine from the table. Each path must store exactly the parameter's C++
 * type, because the method's invoker reads it back with std::any_cast, which throws on a different
 * type. The routine table is the only shared state and never changes.
 */
#include "console/ConsoleTypeConversion.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <exception>
#include <string>
#include <system_error>
#include <vector>

#include "console/ConsoleText.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

namespace Tarq::GMConsole {
namespace {

std::string_view WithoutPlus(std::string_view s) {
    // from_chars takes no leading '+'; a second sign after it is still refused.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

std::optional<std::int32_t> ParseInt32(std::string_view s) {
    return engine::text::ParseInt(s, {.blanks = true, .plusSign = true});
}

std::optional<float> ParseSingle(std::string_view s) {
    s = WithoutPlus(text::Trim(s));
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // The number must use up the whole text: "1.5x" and "1,5" stop early and are refused, and so
    // is "1e50", which is too large for a float.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBoolean(std::string_view s) {
    s = text::Trim(s);
    if (text::EqualsIgnoreCase(s, "true")) return true;
    if (text::EqualsIgnoreCase(s, "false")) return false;
    return std::nullopt;
}

// A std::vector of the element type, from converted elements.
template <class E>
std::any VectorOf(const std::vector<std::any>& elements) {
    std::vector<E> out;
    out.reserve(elements.size());
    // The cast throws unless the element holds exactly E. ConvertToType keeps to this by
    // converting the elements to the same kind it passes to MakeArray.
    for (const std::any& e : elements) out.push_back(std::any_cast<E>(e));
    return out;
}

// The kind is that of the elements, not of the array. Other has no vector type to build, so even
// an empty group cannot fill such an array, while for the remaining kinds an empty group gives an
// empty vector.
std::optional<std::any> MakeArray(ConsoleTypeKind kind, const std::vector<std::any>& elements) {
    switch (kind) {
        case ConsoleTypeKind::Int32: return VectorOf<std::int32_t>(elements);
        case ConsoleTypeKind::Single: return VectorOf<float>(elements);
        case ConsoleTypeKind::Boolean: return VectorOf<bool>(elements);
        case ConsoleTypeKind::String: return VectorOf<std::string>(elements);
        case ConsoleTypeKind::Vector2: return VectorOf<engine::Vector2>(elements);
        case ConsoleTypeKind::Other: break;
    }
    return std::nullopt;
}

// A float for the Vector2 routine; a bad number throws, as the routine's parse would.
float RoutineFloat(const std::string& s) {
    if (std::optional<float> value = ParseSingle(s)) return *value;
    throw std::invalid_argument("not a number: " + s);
}

bool ConvertVector2(const TokenList& tokens, std::size_t& index, std::any& value) {
    const Token& token = tokens[index];
    if (const TokenList* group = token.group(); group && group->size() == 2 && (*group)[0].text() && (*group)[1].text()) {
        // Either number may throw, which happens before value or index is touched.
        value = engine::Vector2(RoutineFloat(*(*group)[0].text()), RoutineFloat(*(*group)[1].text()));
        // The group is a single token of the outer list, so the index moves by one although two
        // numbers were read.
        index += 1;
        return true;
    }
    if (index + 1 < tokens.size() && token.text() && tokens[index + 1].text()) {
        value = engine::Vector2(RoutineFloat(*token.text()), RoutineFloat(*tokens[index + 1].text()));
        index += 2;
        return true;
    }
    // This zero vector does not reach the caller of ConvertToType, which drops the routine's
    // output when it returns false.
    value = engine::Vector2(0.0f, 0.0f);
    return false;
}

bool ConvertBoolean(const TokenList& tokens, std::size_t& index, std::any& value) {
    const std::string* word = tokens[index].text();
    if (!word) return false;
    static constexpr std::array<const char*, 4> kTrue{"1", "yes", "on", "true"};
    static constexpr std::array<const char*, 4> kFalse{"0", "no", "off", "false"};
    for (const char* w : kTrue)
        if (text::EqualsIgnoreCase(*word, w)) {
            value = true;
            index += 1;
            return true;
        }
    for (const char* w : kFalse)
        if (text::EqualsIgnoreCase(*word, w)) {
            value = false;
            index += 1;
            return true;
        }
    return false;
}

}  // namespace

// The keys are bare kinds without the array flag, so a lookup for an array type must be ruled out
// first or made with its element type. The table is built on the first call.
const std::map<ConsoleTypeKind, ConsoleTypeConversion::Routine>& ConsoleTypeConversion::methods() {
    static const std::map<ConsoleTypeKind, Routine> table{
        {ConsoleTypeKind::Vector2, &ConvertVector2},
        {ConsoleTypeKind::Boolean, &ConvertBoolean},
    };
    return table;
}

bool ConsoleTypeConversion::HasStandardConversion(const ParamType& type) {
    if (type.isArray) return false;
    switch (type.kind) {
        case ConsoleTypeKind::Int32:
        case ConsoleTypeKind::Single:
        case ConsoleTypeKind::Boolean:
        case ConsoleTypeKind::String: return true;
        case ConsoleTypeKind::Vector2:
        case ConsoleTypeKind::Other: return false;
    }
    return false;
}

std::optional<std::any> ConsoleTypeConversion::StandardConvert(std::string_view s, const ParamType& type) {
    // An array type carries the kind of its elements, so without this check "5" for an Int32[]
    // would come back as a lone integer instead of a vector.
    if (type.isArray) return std::nullopt;
    switch (type.kind) {
        case ConsoleTypeKind::Int32:
            if (auto v = ParseInt32(s)) return std::any(*v);
            return std::nullopt;
        case ConsoleTypeKind::Single:
            if (auto v = ParseSingle(s)) return std::any(*v);
            return std::nullopt;
        case ConsoleTypeKind::Boolean:
            if (auto v = ParseBoolean(s)) return std::any(*v);
            return std::nullopt;
        // A string keeps its blanks, whereas the Single and Boolean parsers trim theirs.
        case ConsoleTypeKind::String: return std::any(std::string(s));
        case ConsoleTypeKind::Vector2:
        case ConsoleTypeKind::Other: return std::nullopt;
    }
    return std::nullopt;
}

// An array is judged by its element type, because a group is converted element by element. Vector2
// passes through the routine table alone; Other fails both tests.
bool ConsoleTypeConversion::CanConvertTo(const ParamType& type) {
    const ParamType element = type.Element();
    return HasStandardConversion(element) || methods().contains(element.kind);
}

bool ConsoleTypeConversion::ConvertToType(const TokenList& tokens, std::size_t& index, const ParamType& type, std::any& value) {
    if (index >= tokens.size()) return false;
    const Token& token = tokens[index];

    // A text has the standard conversion only; a failure there is final.
    if (const std::string* word = token.text()) {
        std::optional<std::any> converted = StandardConvert(*word, type);
        if (!converted) return false;
        value = std::move(*converted);
        index += 1;
        return true;
    }

    if (const TokenList* group = token.group(); group && type.isArray) {
        const ParamType element = type.Element();
        std::vector<std::any> elements;
        std::size_t at = 0;
        bool ok = true;
        // Each success moves the inner index forward, so the loop ends. For a Vector2[] given "((1
        // 2) (3 4))", it goes from 0 to 1 to 2 and leaves two vectors, while the outer index moves
        // by one for the whole group. The first element that fails ends the loop and the
        // conversion.
        while (ok && at < group->size()) {
            std::any one;
            ok = ConvertToType(*group, at, element, one);
            if (ok) elements.push_back(std::move(one));
        }
        if (ok) {
            if (std::optional<std::any> array = MakeArray(element.kind, elements)) {
                value = std::move(*array);
                index += 1;
                return true;
            }
        }
    }

    // Arrays must stop here, since the table knows only kinds. A Vector2[] given "(1 2)" fails
    // above because "1" is no vector; the routine would then accept the group and store a single
    // Vector2 where the invoker expects a std::vector.
    if (type.isArray) return false;
    const auto routine = methods().find(type.kind);
    if (routine == methods().end()) return false;
    try {
        // The routine works on local copies, so a refusal or a throw, as for "(1 x)", leaves the
        // caller's index and value unchanged.
        std::size_t at = index;
        std::any out;
        if (!routine->second(tokens, at, out)) return false;
        index = at;
        value = std::move(out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Tarq::GMConsole
