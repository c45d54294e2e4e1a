/*
 * Waits frame by frame until the saved progress covers the catalog, then hands one song to the
 * menu and waits again until play is open or the load has failed. Launch makes the hand-over,
 * Update moves through the phases, and Fail can end the run from either wait. One clock, waited_,
 * serves both waits and restarts once the loading panel is shown, so the time spent on the catalog
 * is not taken from the time allowed for opening.
 */
#include "menus/SongLauncher.h"

#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "menus/ControllMenu.h"
#include "play/InGameControl.h"
#include "songs/LoadGameplay.h"
#include "songs/ReadDataSong.h"

namespace {

// Extra progress records do no harm: 100 records pass for 98 songs, while 97 keep the launcher
// waiting.
bool CatalogReady(const database* data) {
    // The merge lines the saved progress up with the catalog: one record per catalog song.
    // The start-up scene is left behind first, so the song starts from the menu the game built.
    return data && !data->dataBaseSong.data.empty() &&
           data->dataConfig.dataSong.size() >= data->dataBaseSong.data.size() &&
           engine::SceneManager::GetActiveScene().buildIndex != 0;
}

bool PlayOpen() {
    const InGameControl* ctrl = InGameControl::Instance;
    return ctrl && ctrl->GamePlayControl && ctrl->GamePlayControl->activeInHierarchy();
}

}  // namespace

engine::GameObject* SongLauncher::BuildMenuHub() {
    engine::GameObject* vornell = engine::GameObject::Create("Vornell");
    engine::DontDestroyOnLoad(vornell);
    auto* menu = vornell->AddComponent<ControllMenu>();
    menu->Vornell = vornell;
    menu->audioBG = vornell->AddComponent<engine::AudioSource>();

    engine::GameObject* canvas = engine::GameObject::CreateUI("MenuDisplay", vornell->transform());
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* popup = engine::GameObject::CreateUI("PanelOutOf", canvas->transform());
    menu->txtoutof = popup->AddComponent<engine::Text>();
    // The pop-up must start hidden, because Update takes an active one as a failed load.
    popup->SetActive(false);
    menu->panelOutOF = popup;

    engine::GameObject* loading = engine::GameObject::CreateUI("LoadingGame", canvas->transform());
    loading->AddComponent<LoadGameplay>();
    loading->SetActive(false);
    menu->LoadingGame = loading;

    engine::GameObject::Create("ReadDataSong", vornell)->AddComponent<ReadDataSong>();
    return vornell;
}

void SongLauncher::Fail(const std::string& reason) {
    // Done is set before the handler runs, so later updates do nothing and the outcome is reported
    // once.
    phase_ = Phase::Done;
    if (onFailed) onFailed(reason);
}

void SongLauncher::Launch() {
    database* data = database::Instance;
    const int count = static_cast<int>(data->dataBaseSong.data.size());
    if (song < 0 || song >= count) {
        Fail("there is no song " + std::to_string(song) + " in the catalog of " + std::to_string(count) + " songs");
        return;
    }
    if (!ControllMenu::Instance) BuildMenuHub();
    ControllMenu* menu = ControllMenu::Instance;
    if (!menu || !menu->LoadingGame || !ReadDataSong::Instance) {
        Fail("the menu has no loading panel or song loader to start a song with");
        return;
    }
    data->dataConfig.lastSongPlay = song;
    data->dataConfig.IsSelectMySong = false;
    menu->IsTutorial = false;
    menu->EnlessMode(false);
    // A message still open from earlier would be read as this song's failure on the next update,
    // so it is closed before the load begins.
    if (menu->panelOutOF) menu->panelOutOF->SetActive(false);
    menu->SetSongplay(song, false);
    // Activating the panel comes after the song, mode and tutorial flag are written, since the
    // load it starts depends on them.
    menu->LoadingGame->SetActive(true);
    phase_ = Phase::Opening;
    waited_ = 0.0f;
}

void SongLauncher::Update() {
    // Unscaled time keeps the timeout running even when the game's time scale is zero.
    waited_ += engine::Time::unscaledDeltaTime;
    switch (phase_) {
        case Phase::WaitCatalog:
            if (CatalogReady(database::Instance)) Launch();
            else if (waited_ > timeout) Fail("the catalog did not load");
            return;
        case Phase::Opening: {
            // Success is tested before the pop-up and the timeout, so a song that opens on the
            // very frame the time runs out still counts as opened.
            if (PlayOpen()) {
                phase_ = Phase::Done;
                if (onOpened) onOpened();
                return;
            }
            const ControllMenu* menu = ControllMenu::Instance;
            if (menu && menu->panelOutOF && menu->panelOutOF->activeSelf)
                Fail("the song did not load: " + (menu->txtoutof ? menu->txtoutof->DisplayText() : std::string()));
            else if (waited_ > timeout)
                Fail("the song did not open within " + std::to_string(static_cast<int>(timeout)) + " s");
            return;
        }
        case Phase::Done:
            return;
    }
}
