// Player and catalog records read back from the key-value store and JSON files: the saved
// progress, the own songs, the catalog copy, the catalog source record, the settings text asset.
#include "data/DataBaseSong.h"
#include "data/DataConfig.h"
#include "data/DataMySong.h"
#include "data/InitialSettingData.h"
#include "data/QsmRemote.h"
#include "engine/JsonRecord.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// A record that reads must write out and read back again.
template <class T>
void RoundTrip(std::string_view text) {
    if (std::optional<T> record = engine::FromJson<T>(text)) {
        const std::string written = engine::ToJson(*record);
        if (!engine::FromJson<T>(written)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    fuzz::Input rest{nullptr, 0};
    switch (fuzz::Input{data, size}.Pick(5, rest)) {
        case 0: RoundTrip<DataConfig>(rest.text()); break;
        case 1: RoundTrip<DataMySong>(rest.text()); break;
        case 2: RoundTrip<DataBaseSong>(rest.text()); break;
        case 3: RoundTrip<QsmRemote>(rest.text()); break;
        default: RoundTrip<InitialSettingData>(rest.text()); break;
    }
    return 0;
}
