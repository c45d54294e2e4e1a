// The opening sequence after the merge: the splash percentage and the first load of the menu.
//
// Not written yet: both routines only say so.
#include "data/database.h"

#include "engine/Debug.h"

engine::Coroutine database::startGame() {
    engine::Debug::Log("database: the opening sequence is not available yet");
    co_return;
}

engine::Coroutine database::Loading(int target, float step) {
    engine::Debug::Log("database: the splash percentage is not available yet");
    co_return;
}
