// console/ConsoleTypeConversion.h — turning typed tokens into argument values.
//
// A text token goes through the standard conversion of the parameter's type and nothing else:
//   Int32    an optional sign and decimal digits, within 32 bits ("42", "-7", "+3")
//   Single   a decimal or exponent number ("1.5", "-2", "1e3", ".5"), never the locale's comma
//   Boolean  "true" or "false" in any letter case
//   String   any text
// (blanks around a quoted number or flag are allowed). Vector2 and arrays have no conversion from
// one text. A group token fills an array parameter element by element; otherwise groups reach the
// converter routines, kept in `methods()`: Vector2 from a group of two numbers, "(1.5 2)", and a
// Boolean routine for the words 1/yes/on/true and 0/no/off/false — which no text token reaches,
// so a typed flag is "true" or "false" only.
//
// The values are std::any holding exactly the C++ type of the parameter: std::int32_t, float,
// bool, std::string, engine::Vector2, or std::vector of one of them.
#pragma once

#include <any>
#include <cstddef>
#include <map>
#include <optional>
#include <string_view>

#include "console/ConsoleToken.h"
#include "console/ConsoleType.h"

namespace Tarq::GMConsole {

class ConsoleTypeConversion {
public:
    using Routine = bool (*)(const TokenList& tokens, std::size_t& index, std::any& value);

    // Whether a parameter of this type can be filled from a typed line (arrays by their element).
    static bool CanConvertTo(const ParamType& type);
    // Converts the token at `index` to `type`; on success stores the value and moves `index` past
    // what was used. On failure `index` and `value` are left as they were.
    static bool ConvertToType(const TokenList& tokens, std::size_t& index, const ParamType& type, std::any& value);

    // The standard conversion from one text; none for Vector2, arrays and other types.
    static bool HasStandardConversion(const ParamType& type);
    static std::optional<std::any> StandardConvert(std::string_view text, const ParamType& type);

    // The converter routines by (non-array) type kind.
    static const std::map<ConsoleTypeKind, Routine>& methods();
};

}  // namespace Tarq::GMConsole
