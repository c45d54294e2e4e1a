// An own song's beat file (one note time per line), read and written back.
#include "songs/BeatFile.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    BeatFile::ParseResult parsed = BeatFile::Parse(fuzz::Input{data, size}.text());
    // What the game writes it must read back whole.
    const BeatFile::ParseResult again = BeatFile::Parse(BeatFile::Format(parsed.times));
    if (again.times.size() != parsed.times.size()) __builtin_trap();
    return 0;
}
