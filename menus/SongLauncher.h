// menus/SongLauncher.h — starts one catalog song straight away, the way the menu starts a song.
//
// Once the data store has merged its catalog and the start-up scene has given way to the menu,
// the launcher checks the index, writes the choice
// (dataConfig.lastSongPlay, not an own song), has the song loader fetch the audio into the menu's
// music source without playing it (ControllMenu::SetSongplay) and shows the loading panel, which
// loads the notes and opens play. When the menu's hub is not there (a start-up that goes straight
// to a song) it builds the small part of it the hand-over needs — the menu root "Vornell" with
// ControllMenu, its music source, the message pop-up, the loading panel and the song loader —
// kept across scene loads like the menu's own.
//
// It reports once: `onOpened` when the play root is up, or `onFailed` with a reason (an index
// outside the catalog, a catalog that never arrives, a load that fails with a message in the
// pop-up, or nothing opening within `timeout` real seconds). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"

class SongLauncher : public engine::MonoBehaviour {
public:
    int song = 0;
    float timeout = 60.0f;
    std::function<void()> onOpened;
    std::function<void(const std::string&)> onFailed;

    // Builds the menu hub described above; returns its root.
    static engine::GameObject* BuildMenuHub();

    void Update() override;

private:
    enum class Phase { WaitCatalog, Opening, Done };
    void Fail(const std::string& reason);
    void Launch();

    Phase phase_ = Phase::WaitCatalog;
    float waited_ = 0.0f;
};
