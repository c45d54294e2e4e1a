// The content configuration document (downloaded, stored or shipped) and the lookups made on it.
#include "contentsdk/InitConfig.h"
#include "contentsdk/Utilities.h"
#include "tests/fuzz/FuzzInput.h"

// Text that parses as a configuration has every song's links put through the type checks and the
// path building. Results are dropped, so an input fails only by crashing or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto config = Melvaran::Qsm::InitConfig::Parse(fuzz::Input{data, size}.text());
    // Rejected text ends here, before config is dereferenced.
    if (!config) return 0;
    config->Usable();
    for (const auto& song : config->data) {
        for (const auto& element : song.content_link) {
            Melvaran::Qsm::Utilities::acceptMp3(element.file_type);
            Melvaran::Qsm::Utilities::acceptBlueprint(element.file_type);
            Melvaran::Qsm::Utilities::GetMediaPath(Melvaran::Qsm::Utilities::GetLocalFileName(config->link + element.content_link));
        }
    }
    return 0;
}
