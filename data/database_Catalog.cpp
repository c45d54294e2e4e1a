// The song catalog: download, cache and CSV parse, ending in runData().
//
// Not written yet: the entry point only says so, and the catalog stays empty (no merge runs, so
// nothing is saved over the player's progress).
#include "data/database.h"

#include "engine/Debug.h"

void database::DownLoadDataSong() {
    engine::Debug::Log("database: the song catalog reader is not available yet; the catalog stays empty");
}
