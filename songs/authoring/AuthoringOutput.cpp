/*
 * Resolves the authoring folder, writes named texts into it and formats floats for them. Write
 * asks Folder for the target, checks the name, creates the folder and only then writes, returning
 * the first failure as its status. The chosen folder is shared by all callers behind a mutex.
 */
#include "songs/authoring/AuthoringOutput.h"

#include <charconv>
#include <cmath>
#include <mutex>

#include "engine/Paths.h"

namespace {
// Guards folderOverride, which is empty while the default folder is in use.
std::mutex folderMutex;
std::string folderOverride;
}  // namespace

std::string AuthoringOutput::Folder() {
    {
        std::lock_guard lock(folderMutex);
        if (!folderOverride.empty()) return folderOverride;
    }
    return engine::Paths::persistentDataPath() + "/Parse";
}

void AuthoringOutput::SetFolder(std::string path) {
    std::lock_guard lock(folderMutex);
    folderOverride = std::move(path);
}

engine::FileStatus AuthoringOutput::Write(std::string_view name, std::string_view text) {
    // Read once, so the folder created and the file path agree even if SetFolder runs in between.
    const std::string folder = Folder();
    const auto path = engine::Files::SafeJoin(folder, name);
    if (!path) return {false, "'" + std::string(name) + "' is not a plain file name"};
    if (auto made = engine::Files::CreateDirectories(folder); !made) return made;
    return engine::Files::WriteFileAtomic(*path, text);
}

std::string AuthoringOutput::FloatText(float value) {
    if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // The shortest round-trip digits, laid out the way the authoring data has always been written:
    // plain decimals for exponents -4 .. 14 ("0.0005", "120"), "1E-06" style beyond them.
    char buffer[48];
    // Scientific form yields the shortest digits and the exponent separately; the layout is
    // rebuilt from those. 120 arrives as "1.2e+02", giving digits "12" and exponent 2.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    const std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    int exponent = 0;
    const std::string_view expText = sci.substr(e + 1);
    // from_chars does not accept a leading '+', so it is stepped over.
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(), exponent);
    // Zero is settled here with its sign kept, as "-0" reads back to a different bit pattern than
    // "0".
    if (digits == "0") return negative ? "-0" : "0";

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            // 0.0005 has digits "5" and exponent -4, so three zeros go in: "0." + "000" + "5".
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            out += digits;
            // Pads whole numbers: "12" with exponent 2 needs three digits, so one zero is added.
            out.append(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
        } else {
            // 12.5 has digits "125" and exponent 1, so two digits go before the point.
            out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
            out += '.';
            out += digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        return out;
    }
    out += digits.front();
    if (digits.size() > 1) out += '.' + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent has at least two digits, as in "1E-06".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

std::string AuthoringOutput::JoinFloats(std::span<const float> values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ' ';
        out += FloatText(values[i]);
    }
    return out;
}
