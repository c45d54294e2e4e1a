// The catalog CSV (downloaded, cached or shipped): line splitting both ways, both modes.
#include "data/CatalogParser.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const fuzz::Input input{data, size};
    for (CatalogLineBreaks breaks : {CatalogLineBreaks::Any, CatalogLineBreaks::LfOnly}) {
        const std::vector<std::string> lines = SplitCatalogLines(input.text(), breaks);
        for (bool usingQsm : {false, true}) ParseCatalog(lines, usingQsm);
    }
    return 0;
}
