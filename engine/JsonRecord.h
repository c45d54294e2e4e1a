// engine/JsonRecord.h — plain records to and from JSON text.
//
// A record is a struct with public fields. One macro, written next to the struct in the struct's
// own namespace, lists its fields in declared order:
//
//     struct DataTrail { int Id = 0; bool IsUnlock = false; };
//     GB_JSON_RECORD(DataTrail, Id, IsUnlock)
//
//     std::string text = engine::ToJson(trail);                 // {"Id":3,"IsUnlock":true}
//     std::optional<DataTrail> back = engine::FromJson<DataTrail>(text, &error);
//
// Field types: bool, integers, float, double, std::string, enums (as their integer value),
// std::vector of any of these, and other records (nested objects).
//
// Writing: one object per record, keys in the order the macro lists them; enums as integers; a
// text is always a string (an unset text is ""); a float is written in its shortest form that
// reads back to the same float; a NaN or infinite float is written as null. Text that is not valid
// UTF-8 is written with U+FFFD in place of the bad bytes. Writing never throws on content.
//
// Reading: the text must be one JSON object. Keys the record does not list are ignored (and so are
// gone at the next save). A field whose key is missing, whose value has the wrong type (a string
// for a number, a float for an integer, a number for a bool, null for anything), or whose number
// does not fit the field's type (an int field beyond 32 bits, a float field beyond float range)
// keeps its default. An enum takes any integer that fits its underlying type, named or not, so a
// value written by a newer build survives a round trip. A list element of the wrong type becomes
// a default element, so positions are kept. A syntax error fails the whole read: nothing half-read is ever returned. Invalid UTF-8 in
// the input is replaced with U+FFFD before parsing, never thrown. No exception leaves FromJson.
//
// Not supported: records with private fields, maps, pointers. A number literal beyond double range
// (1e400) is rejected by the parser and fails the read like a syntax error.
#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Objects keep their keys in insertion order, which is what the records need.
using Json = nlohmann::ordered_json;

namespace json_detail {

// Stops unqualified lookup from finding anything but the records' own visitors (found through
// argument-dependent lookup, in the record's namespace).
void GbJsonVisitFields() = delete;

template <class T>
concept Record = requires(T& record) { GbJsonVisitFields(record, [](const char*, auto&) {}); };

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

// The float written out as the shortest decimal that reads back to the same float, carried as a
// double so the JSON writer prints it as such (0.1f is written "0.1", not "0.10000000149011612").
double FloatForJson(float value);

template <class I>
bool ReadInteger(const Json& in, I& out) {
    if (in.is_number_unsigned()) {
        const auto v = in.get<std::uint64_t>();
        if (!std::in_range<I>(v)) return false;
        out = static_cast<I>(v);
        return true;
    }
    if (in.is_number_integer()) {
        const auto v = in.get<std::int64_t>();
        if (!std::in_range<I>(v)) return false;
        out = static_cast<I>(v);
        return true;
    }
    return false;
}

template <class T>
void WriteValue(Json& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        out = FloatForJson(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<double>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        for (const auto& element : value) {
            Json item;
            WriteValue(item, static_cast<const typename T::value_type&>(element));
            out.push_back(std::move(item));
        }
    } else if constexpr (Record<T>) {
        out = Json::object();
        GbJsonVisitFields(value, [&out](const char* name, const auto& field) { WriteValue(out[name], field); });
    } else {
        static_assert(kUnsupported<T>, "field type has no JSON form (add GB_JSON_RECORD for it)");
    }
}

// Leaves `value` untouched unless `in` holds a value of the right type and range.
template <class T>
void ReadValue(const Json& in, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (in.is_boolean()) value = in.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.is_string()) value = in.get_ref<const std::string&>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (ReadInteger(in, raw)) value = static_cast<T>(raw);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) return;
        const double v = in.get<double>();
        if (!std::isfinite(v)) return;
        if constexpr (std::is_same_v<T, float>) {
            // Beyond the largest float by less than half a step still rounds to it (that is how
            // the largest float is written out); anything further is out of range.
            constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
            constexpr double kLimit = kMax + 0x1p103;
            if (std::fabs(v) >= kLimit) return;
            value = std::fabs(v) > kMax ? static_cast<float>(std::copysign(kMax, v)) : static_cast<float>(v);
        } else {
            value = v;
        }
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(in, value);
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) return;
        T result;
        result.reserve(in.size());
        for (const auto& element : in) {
            typename T::value_type item{};
            ReadValue(element, item);
            result.push_back(std::move(item));
        }
        value = std::move(result);
    } else if constexpr (Record<T>) {
        if (!in.is_object()) return;
        GbJsonVisitFields(value, [&in](const char* name, auto& field) {
            const auto it = in.find(name);
            if (it != in.end()) ReadValue(*it, field);
        });
    } else {
        static_assert(kUnsupported<T>, "field type has no JSON form (add GB_JSON_RECORD for it)");
    }
}

}  // namespace json_detail

// How deep arrays and objects may nest in a text ParseJson accepts.
inline constexpr int kMaxJsonDepth = 64;

// Parses JSON text. Invalid UTF-8 is replaced first; a syntax error or nesting deeper than
// kMaxJsonDepth gives nullopt and, when `error` is given, a message saying why. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Compact JSON text of a value; invalid UTF-8 in its strings becomes U+FFFD. Never throws on
// content.
std::string DumpJson(const Json& value);

// The JSON value of a record (or of any supported field type).
template <class T>
Json ToJsonValue(const T& value) {
    Json out;
    json_detail::WriteValue(out, value);
    return out;
}

// The JSON text of a record.
template <class T>
std::string ToJson(const T& record) {
    return DumpJson(ToJsonValue(record));
}

// Reads the fields present in `in` into an existing record, under the reading rules above (the
// fields not read keep whatever they hold). Returns false, changing nothing, when `in` is not an
// object.
template <class T>
bool ReadJsonValue(const Json& in, T& record) noexcept {
    if (!in.is_object()) return false;
    try {
        T copy = record;
        json_detail::ReadValue(in, copy);
        record = std::move(copy);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads a record from JSON text: a default record with the fields of the text read in. nullopt
// on a syntax error or when the text is not a JSON object; `error` (when given) says why.
template <class T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) noexcept {
    try {
        std::optional<Json> parsed = ParseJson(text, error);
        if (!parsed) return std::nullopt;
        if (!parsed->is_object()) {
            if (error) *error = std::string("expected a JSON object, found ") + parsed->type_name();
            return std::nullopt;
        }
        T record{};
        json_detail::ReadValue(*parsed, record);
        return record;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine

// ---- The field-list macro -----------------------------------------------------------------------

#define GB_JSON_PARENS ()
#define GB_JSON_EXPAND(...) GB_JSON_EXPAND4(GB_JSON_EXPAND4(GB_JSON_EXPAND4(GB_JSON_EXPAND4(__VA_ARGS__))))
#define GB_JSON_EXPAND4(...) GB_JSON_EXPAND3(GB_JSON_EXPAND3(GB_JSON_EXPAND3(GB_JSON_EXPAND3(__VA_ARGS__))))
#define GB_JSON_EXPAND3(...) GB_JSON_EXPAND2(GB_JSON_EXPAND2(GB_JSON_EXPAND2(GB_JSON_EXPAND2(__VA_ARGS__))))
#define GB_JSON_EXPAND2(...) GB_JSON_EXPAND1(GB_JSON_EXPAND1(GB_JSON_EXPAND1(GB_JSON_EXPAND1(__VA_ARGS__))))
#define GB_JSON_EXPAND1(...) __VA_ARGS__
#define GB_JSON_FOR_EACH(macro, ...) __VA_OPT__(GB_JSON_EXPAND(GB_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define GB_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(GB_JSON_FOR_EACH_AGAIN GB_JSON_PARENS(macro, __VA_ARGS__))
#define GB_JSON_FOR_EACH_AGAIN() GB_JSON_FOR_EACH_STEP
#define GB_JSON_VISIT_FIELD(field) gbVisit(#field, gbRecord.field);

// GB_JSON_RECORD(Type, field1, field2, ...): the JSON form of Type, fields in this order. Write it
// at namespace scope in Type's namespace, after Type is complete. Key names are the field names.
#define GB_JSON_RECORD(Type, ...)                                                   \
    template <class GbVisit>                                                        \
    [[maybe_unused]] inline void GbJsonVisitFields(Type& gbRecord, GbVisit&& gbVisit) {             \
        GB_JSON_FOR_EACH(GB_JSON_VISIT_FIELD, __VA_ARGS__)                          \
    }                                                                               \
    template <class GbVisit>                                                        \
    [[maybe_unused]] inline void GbJsonVisitFields(const Type& gbRecord, GbVisit&& gbVisit) {       \
        GB_JSON_FOR_EACH(GB_JSON_VISIT_FIELD, __VA_ARGS__)                          \
    }
