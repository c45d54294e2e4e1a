// songs/LoadGameplay.h — the loading panel between the menu and play.
//
// The panel is the menu's object ControllMenu.LoadingGame; showing it starts the hand-over:
//   0 s    the counter starts counting to a random 60..89, one step a frame (waits of 0.01 s)
//   1 s    the song loader is asked for the saved current song's notes (dataConfig.lastSongPlay,
//          an own song while dataConfig.IsSelectMySong is set)
//   ready  the loader calls GamePlayScene(); 2 s later the counter counts on to 100
//   100 %  play opens: the play root is shown again when the play scene is already loaded,
//          otherwise the scene "GamePlay" is loaded
// The panel is hidden again by play when it starts, or by the failure paths (here and in the song
// loader), which then show what went wrong in the menu's message pop-up.
//
// One load at a time: showing the panel again while its load is still on its way only restarts the
// counter on screen, never a second load. A panel hidden before its load was asked for drops that
// load.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Weak.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LoadGameplay : public engine::MonoBehaviour {
public:
    static constexpr const char* kLoadFailText = "Song load fail! \n<size=35>Please check your internet connection</size>";
    static constexpr const char* kPlaySceneName = "GamePlay";

    // The single instance, set when the component is created.
    static inline LoadGameplay* Instance = nullptr;

    engine::Weak<engine::Image> processing;  // the progress bar: fill = counter / 100
    engine::Weak<engine::Text> Number;       // the percentage text
    int Numberic = 0;                        // the counter, 0..100

    // Counts Numberic up to `value` (always at least one step); at 100 it opens play.
    engine::Coroutine Loading(int value);
    // Start the load of a catalog song / an own song (called by name 1 s after the panel shows).
    void LoadataDefault();
    void LoadataCustom();
    // The song loader's "the list is ready": GoGameplay after 2 s.
    void GamePlayScene();
    void GoGameplay();
    // "Internet connection error!" / the two-line load failure in the message pop-up.
    void MessengerError();
    void LoadFail();

    // Hides the panel and ends its load (the failure paths call this before their message).
    void HidePanel();
    // A load was started and has not yet opened play or failed.
    bool IsLoading() const { return loading_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OpenPlay();

    bool loading_ = false;
};
