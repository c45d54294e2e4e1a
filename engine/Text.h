// engine/Text.h — splitting, trimming, lower case and number parsing for plain texts.
//
// For the texts the game reads from files and settings (catalogs, remote values, beat files,
// typed commands), not for display. ASCII only and independent of the locale: blanks are the six
// ASCII white-space characters, Lower changes A-Z only, and numbers are read with
// std::from_chars, so "1.5" is one and a half whatever the machine's language. Bytes above 127
// (UTF-8) pass through untouched.
//
// The parsers take the whole text or nothing: "12x", "" and an out-of-range number give
// std::nullopt. By default the text must be the bare number ("-12", "0.5"); a NumberForm lets a
// caller accept blanks around it, one leading '+', or refuse an exponent. Float results are always
// finite ("nan" and "inf" are refused).
// (The UI's text widget is engine/ui/Text.h; this header is about strings.)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// ' ', '\t', '\n', '\r', '\v' or '\f'.
bool IsSpace(char c);

// Without the blanks at both ends; a view into `s`.
std::string_view Trim(std::string_view s);

// The pieces between separators, empty ones included: "a,,b" gives {"a", "", "b"}, "" gives {""}.
// Views into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

// A-Z turned into a-z; every other byte as it was.
std::string Lower(std::string_view s);

struct NumberForm {
    bool blanks = false;    // blanks around the number are allowed
    bool plusSign = false;  // one leading '+' is allowed (never "+-1" or "++1")
    bool exponent = true;   // floats only: "1e3" is allowed
};

std::optional<int> ParseInt(std::string_view text, NumberForm form = {});
std::optional<std::int64_t> ParseInt64(std::string_view text, NumberForm form = {});
std::optional<float> ParseFloat(std::string_view text, NumberForm form = {});
std::optional<double> ParseDouble(std::string_view text, NumberForm form = {});

}  // namespace engine::text
