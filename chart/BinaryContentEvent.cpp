#include "chart/BinaryContentEvent.h"

namespace Melvaran::Synth::BinaryContent {

std::optional<std::uint32_t> ParameterAsUInt32(const BinaryContentValue& value) {
    if (const auto* b = std::get_if<std::uint8_t>(&value)) return *b;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return static_cast<std::uint32_t>(*i);
    if (const auto* u = std::get_if<std::uint32_t>(&value)) return *u;
    return std::nullopt;
}

}  // namespace Melvaran::Synth::BinaryContent
