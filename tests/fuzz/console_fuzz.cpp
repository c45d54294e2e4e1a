// A typed console line: the tokenizer, sub-commands, groups and argument conversion, on a
// registry of harmless commands (the game's own ones change settings and scenes).
#include <vector>

#include "console/ConsoleCommands.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using namespace Tarq::GMConsole;

// Between them the commands take text, whole numbers, a fraction, a flag, a vector and two kinds
// of list, so a typed line can reach each of these conversions. The struct has no fields, so
// nothing is carried from one input to the next through it.
struct Harmless {
    std::string Echo(const std::string& text) { return text; }
    // Adds in 64 bits, since overflow of a signed 32-bit sum is undefined and would stop a
    // sanitizer run on the harness itself: 2147483647 + 1 becomes 2147483648 and narrows to
    // -2147483648. Twice does the same.
    std::int32_t Add(std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>(static_cast<std::int64_t>(a) + b); }
    std::int32_t Count(std::vector<std::int32_t> values) { return static_cast<std::int32_t>(values.size()); }
    std::string Move(engine::Vector2 to) { return to.x < to.y ? "up" : "down"; }
    bool Flag(bool on) { return on; }
    float Scale(float f) { return f * 2.0f; }
    // The list may be empty, and calling front on an empty vector is undefined.
    std::string Words(std::vector<std::string> words) { return words.empty() ? "" : words.front(); }
    static std::int32_t Twice(std::int32_t n) { return static_cast<std::int32_t>(2 * static_cast<std::int64_t>(n)); }

    static const ConsoleType& ConsoleTypeInfo() {
        static const ConsoleType type = ConsoleTypeBuilder<Harmless>("Harmless")
                                            .Method("Echo", &Harmless::Echo, {"text"})
                                            .Method("Add", &Harmless::Add, {"a", "b"})
                                            .Method("Count", &Harmless::Count, {"values"})
                                            .Method("Move", &Harmless::Move, {"to"})
                                            .Method("Flag", &Harmless::Flag, {"on"})
                                            .Method("Scale", &Harmless::Scale, {"f"})
                                            .Method("Words", &Harmless::Words, {"words"})
                                            .Static("Twice", &Harmless::Twice, {"n"})
                                            .Build();
        return type;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    static Harmless provider;
    // Built on the first input and reused, which keeps later runs fast. The provider is static
    // too, so it stays valid for as long as the registry refers to it.
    static CommandRegistry registry = [] {
        CommandRegistry r;
        r.AddCommandProvider(ProviderRef::Of(provider), nullptr);
        return r;
    }();
    const std::string line(fuzz::Input{data, size}.text());
    // The tokenizer also runs by itself, so it sees each line whatever ExecuteCommand does with
    // it.
    SplitParams(line);
    registry.ExecuteCommand(line);
    return 0;
}
