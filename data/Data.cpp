#include "data/Data.h"

// Both come from the build settings (data/CMakeLists.txt). Without a configured host the songs
// point at a reserved name that never resolves: an empty base would turn "name.mp3" into a
// relative local path, which the file loader would happily read instead of failing the download.
#ifndef GATEBEAT_LINK
#define GATEBEAT_LINK ""
#endif
#ifndef GATEBEAT_KEY_QSM
#define GATEBEAT_KEY_QSM ""
#endif

namespace {
constexpr const char* LinkFromBuild() {
    constexpr const char* configured = GATEBEAT_LINK;
    return configured[0] != '\0' ? configured : "http://cdn.gatebeat.invalid/content/";
}
}  // namespace

const char* const Data::Link = LinkFromBuild();
const char* const Data::KeyQsm = GATEBEAT_KEY_QSM;
