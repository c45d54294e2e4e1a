// songs/PlayHandOver.h — what the song loader and the loading panel need from play.
//
// Play builds on the loader (it reads the note list the loader fills), so the loader cannot call
// play's classes by name. Instead play fills these slots when its components are created and
// empties them when they go: the result screen (ResultGameControl) the four `result…` slots, the
// play controller (InGameControl) `playRoot`. An empty slot reads as "not there": no result screen
// showing, no play scene loaded yet.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

struct PlayHandOver {
    // True while the result screen exists and its object is active.
    static inline std::function<bool()> resultShowing;
    // The catalog index of the song the result screen is starting.
    static inline std::function<int()> resultSongId;
    // The result screen's failure report (it hides its own loading state and tells the player).
    static inline std::function<void()> resultDebugError;
    // The result screen's hand-over to play once the note list is ready.
    static inline std::function<void()> resultGoGameplay;
    // The play root object (InGameControl's GamePlayControl) once the play scene has been loaded.
    static inline std::function<engine::GameObject*()> playRoot;

    static bool ResultShowing() { return resultShowing && resultShowing(); }
    static engine::GameObject* PlayRoot() { return playRoot ? playRoot() : nullptr; }
    // Empties every slot (tests; play's own teardown).
    static void Clear() {
        resultShowing = nullptr;
        resultSongId = nullptr;
        resultDebugError = nullptr;
        resultGoGameplay = nullptr;
        playRoot = nullptr;
    }
};
