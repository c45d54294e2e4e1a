/*
 * Runs the loading panel: a counter on screen, a delayed request to the song loader, and the
 * opening of play. OnEnable starts the counter and, one second later, LoadataDefault or
 * LoadataCustom, which check the saved song index and hand the song to ReadDataSong. The loader
 * answers through GamePlayScene, which leads over GoGameplay and Loading(100) to OpenPlay, or
 * through HidePanel on failure. The flag loading_ spans that whole path and keeps a second showing
 * from starting a second load.
 */
#include "songs/LoadGameplay.h"

#include <string>

#include "data/BaseMySong.h"
#include "data/BaseSong.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/MenuHub.h"
#include "platform/device/Reachability.h"
#include "songs/PlayHandOver.h"
#include "songs/ReadDataSong.h"

namespace {
// Invoke registers the delayed load under one of these names, and IsInvoking and CancelInvoke find
// it again by the same text.
constexpr const char* kLoadDefault = "LoadataDefault";
constexpr const char* kLoadCustom = "LoadataCustom";
}  // namespace

void LoadGameplay::Awake() { Instance = this; }

void LoadGameplay::OnDestroy() {
    // Another panel may have registered itself in the meantime, and its registration must survive
    // this one's end.
    if (Instance == this) Instance = nullptr;
}

void LoadGameplay::OnEnable() {
    // (A garbage collection would run here on a managed runtime; memory is freed as it goes here.)
    if (loading_) {
        // Shown again while its load is on its way: the counter restarts on screen, the load does
        // not start a second time.
        engine::Debug::LogWarning("LoadGameplay: the panel was shown again while its song is loading");
        Numberic = 0;
        StartCoroutine(Loading(engine::Random::Range(60, 90)));
        return;
    }
    loading_ = true;
    Numberic = 0;
    StartCoroutine(Loading(engine::Random::Range(60, 90)));
    const bool own = database::Instance != nullptr && database::Instance->dataConfig.IsSelectMySong;
    if (own) {
        Invoke(kLoadCustom, 1.0f, [this] { LoadataCustom(); });
    } else {
        Invoke(kLoadDefault, 1.0f, [this] { LoadataDefault(); });
    }
}

void LoadGameplay::OnDisable() {
    // Hidden before the load was asked for: that load is dropped, and the next showing starts afresh.
    if (IsInvoking(kLoadDefault) || IsInvoking(kLoadCustom)) {
        CancelInvoke(kLoadDefault);
        CancelInvoke(kLoadCustom);
        loading_ = false;
    }
}

engine::Coroutine LoadGameplay::Loading(int value) {
    // The count goes on from where Numberic stands. After a first run to 75, Loading(100) takes 25
    // more steps and ends at exactly 100.
    do {
        ++Numberic;
        if (Number) Number->text = std::to_string(Numberic) + "<size=20>%</size>";
        if (processing) processing->fillAmount = static_cast<float>(Numberic) / 100.0f;
        co_await engine::WaitForSeconds(0.01f);
    } while (Numberic < value);
    // The first count stops at 89 at the latest, so it is the count started by GoGameplay that
    // opens play.
    if (value == 100) OpenPlay();
}

void LoadGameplay::OpenPlay() {
    // Cleared before play opens, so that the next showing of the panel starts a load of its own.
    loading_ = false;
    if (engine::GameObject* root = PlayHandOver::PlayRoot()) {
        root->SetActive(true);
    } else {
        engine::SceneManager::LoadScene(kPlaySceneName);
    }
}

void LoadGameplay::HidePanel() {
    // OnDisable clears the flag only while a delayed load is pending, so a load already handed to
    // the loader has to be ended here.
    loading_ = false;
    CancelInvoke(kLoadDefault);
    CancelInvoke(kLoadCustom);
    MenuHub* menu = MenuHub::Current;
    if (menu != nullptr && menu->LoadingGame) {
        menu->LoadingGame->SetActive(false);
    } else {
        gameObject()->SetActive(false);
    }
}

void LoadGameplay::LoadataDefault() {
    database* data = database::Instance;
    ReadDataSong* loader = ReadDataSong::Instance;
    // Without a data store the index becomes -1, which the range test below turns away together
    // with an index past the end of the catalog.
    const int index = data ? data->dataConfig.lastSongPlay : -1;
    if (data == nullptr || loader == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= data->dataBaseSong.data.size()) {
        engine::Debug::LogError("LoadGameplay: no catalog song " + std::to_string(index) + " to load");
        if (loader != nullptr) {
            loader->FailLoad("MessengerError");
        } else {
            HidePanel();
        }
        return;
    }
    if (data->UsingQsm) {
        loader->DowloadDataQsm(index);
        return;
    }
    const BaseSong& song = data->dataBaseSong.data[static_cast<std::size_t>(index)];
    if (!loader->CheckData(song.File_name, song.Link_mp3)) {
        if (platform::IsInternetReachable()) {
            StartCoroutine(loader->DowloadData(song.File_name, index));
        } else {
            HidePanel();
            Invoke("MessengerError", 0.5f, [this] { MessengerError(); });
        }
        return;
    }
    loader->Load(song.File_name, song.Link_mp3, index);
}

void LoadGameplay::LoadataCustom() {
    database* data = database::Instance;
    ReadDataSong* loader = ReadDataSong::Instance;
    const int index = data ? data->dataConfig.lastSongPlay : -1;
    if (data == nullptr || loader == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= data->MyDataCustom.dataMySong.size()) {
        engine::Debug::LogError("LoadGameplay: no own song " + std::to_string(index) + " to load");
        HidePanel();
        Invoke("LoadFail", 0.5f, [this] { LoadFail(); });
        return;
    }
    const BaseMySong& song = data->MyDataCustom.dataMySong[static_cast<std::size_t>(index)];
    const auto beatFile = ReadDataSong::BeatFilePath(song);
    // A beat file that does not exist yet is no failure here: beatFile is only its path, and
    // LoadDataCustom analyses the audio when nothing is stored there.
    if (!loader->CheckDataCustom(song.Link_mp3) || !beatFile) {
        HidePanel();
        Invoke("LoadFail", 0.5f, [this] { LoadFail(); });
        return;
    }
    loader->LoadDataCustom(*beatFile);
}

void LoadGameplay::GamePlayScene() {
    Invoke("GoGameplay", 2.0f, [this] { GoGameplay(); });
}

void LoadGameplay::GoGameplay() {
    if (!gameObject()->activeInHierarchy()) {
        // Hidden while the notes were on their way: play is not opened behind the player's back.
        engine::Debug::LogWarning("LoadGameplay: the panel was hidden before play could open");
        loading_ = false;
        return;
    }
    StartCoroutine(Loading(100));
}

void LoadGameplay::MessengerError() {
    if (MenuHub::Current != nullptr) MenuHub::Current->ShowMessage(ReadDataSong::kInternetError);
}

void LoadGameplay::LoadFail() {
    if (MenuHub::Current != nullptr) MenuHub::Current->ShowMessage(kLoadFailText);
}
