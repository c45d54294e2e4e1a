// A small scene for the song loader's tests: the data store (its start-up switched off, so only
// what a test puts in its catalog exists), the home on the menu root "Vornell" with its music
// source, message pop-up, loading panel and beat analyser, and the loader — all in a fresh
// writable folder. The home is a stand-in (tests/support/HomeStandIn.h) unless a test of a higher
// floor names its own: BasicLoaderScene<ControllMenu> has the home screen itself, for its calls.
//
//     LoaderScene s;
//     s.AddBuiltIn("first_steps");
//     s.StartSong(0);                       // shows the loading panel
//     s.RunUntil([&] { return s.PlayOpened(); });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "data/BaseSong.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/WebRequest.h"
#include "engine/ui/Text.h"
#include "platform/device/Reachability.h"
#include "songs/ContentFiles.h"
#include "songs/LoadGameplay.h"
#include "songs/OnsetDetector.h"
#include "songs/PlayHandOver.h"
#include "songs/ReadDataSong.h"
#include "songs/RhythmAnalyzer.h"
#include "tests/support/Harness.h"
#include "tests/support/HomeStandIn.h"
#include "tests/support/TempDir.h"

namespace loader_test {

inline std::string ArchiveFile(const std::string& name) {
    return engine::Paths::streamingAssetsPath() + "/Archive/" + name;
}

inline std::string ReadAll(const std::string& path) {
    engine::FileRead read = engine::Files::ReadFile(path);
    EXPECT_TRUE(read) << read.error;
    return read.data;
}

inline std::string Fixture(const std::string& relative) { return ReadAll(std::string(GATEBEAT_FIXTURES_DIR) + "/" + relative); }

// `Home` is a behaviour with the next run's record `run` and the hub `hub` it makes current.
template <class Home = gatebeat::test::HomeStandIn>
class BasicLoaderScene {
public:
    gatebeat::test::TempDataDir data;  // first: it outlives everything below
    std::unique_ptr<gatebeat::test::Harness> h;
    database* store = nullptr;
    Home* menu = nullptr;
    ReadDataSong* loader = nullptr;
    LoadGameplay* panel = nullptr;
    engine::AudioSource* music = nullptr;
    engine::GameObject* loadingGame = nullptr;
    engine::GameObject* popup = nullptr;
    engine::Text* popupText = nullptr;
    int playScenesBuilt = 0;

    BasicLoaderScene() {
        PlayHandOver::Clear();
        ContentFiles::current = nullptr;
        platform::SetOffline(false);
        h = std::make_unique<gatebeat::test::Harness>([this] { Build(); });
        h->registerScene(2, LoadGameplay::kPlaySceneName, [this] {
            ++playScenesBuilt;
            engine::GameObject::Create("PlayRoot");
        });
        h->step();  // Start of everything
    }

    ~BasicLoaderScene() {
        PlayHandOver::Clear();
        ContentFiles::current = nullptr;
        platform::SetOffline(false);
    }

    // A catalog row for a song of the built-in archive.
    BaseSong& AddBuiltIn(const std::string& fileName) { return AddRow(fileName, ""); }

    // A catalog row; a non-empty link marks a network song.
    BaseSong& AddRow(const std::string& fileName, const std::string& link) {
        BaseSong song;
        song.id = static_cast<int>(store->dataBaseSong.data.size()) + 1;
        song.Sort_By = song.id - 1;
        song.File_name = fileName;
        song.Name_Song = fileName;
        song.Link_mp3 = link;
        song.Tab = Melvaran::ContentReader::NoteTab::Easy;
        song.GridSnap = Melvaran::ContentReader::GridSnap::OneByEight;
        song.Qsm_id = "0";
        song.bpm = 100;
        store->dataBaseSong.data.push_back(song);
        return store->dataBaseSong.data.back();
    }

    // The menu's song start: the saved choice, then the loading panel.
    void StartSong(int index, bool own = false) {
        store->dataConfig.lastSongPlay = index;
        store->dataConfig.IsSelectMySong = own;
        loadingGame->SetActive(true);
    }

    // Steps frames (letting prompt network answers in) until `done` or `seconds` pass.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20.0) {
        const int frames = static_cast<int>(seconds * 50.0);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine::WebRequest::Settle(0.5);
            h->step();
        }
        return done();
    }

    bool PlayOpened() const { return engine::SceneManager::GetActiveScene().name == LoadGameplay::kPlaySceneName; }
    bool PopupShows(const std::string& text) const { return popup->activeSelf && popupText->text == text; }
    std::string PopupText() const { return popup->activeSelf ? popupText->text : std::string("(no pop-up)"); }
    std::vector<float>& Notes() { return menu->run.notes; }
    std::string CacheFile(const std::string& name) const { return data.file(name); }

private:
    void Build() {
        engine::GameObject* storeObject = engine::GameObject::Create("database");
        store = storeObject->AddComponent<database>();
        store->SetEnabled(false);  // no start-up: no catalog download, no saving on quit

        engine::GameObject* vornell = engine::GameObject::Create("Vornell");
        engine::Object::DontDestroyOnLoad(vornell);  // the menu root outlives the scene loads
        menu = vornell->AddComponent<Home>();
        menu->hub.Vornell = vornell;
        music = vornell->AddComponent<engine::AudioSource>();
        menu->hub.audioBG = music;

        popup = engine::GameObject::CreateUI("PanelOutOf", vornell->transform());
        popupText = popup->AddComponent<engine::Text>();
        popup->SetActive(false);
        if constexpr (std::is_same_v<Home, gatebeat::test::HomeStandIn>) {
            menu->ShowMessagesIn(popup, popupText);
        } else {
            menu->panelOutOF = popup;
            menu->txtoutof = popupText;
        }

        loadingGame = engine::GameObject::Create("LoadingGame", vornell);
        panel = loadingGame->AddComponent<LoadGameplay>();
        menu->hub.LoadingGame = loadingGame;

        engine::GameObject* analyzerObject = engine::GameObject::Create("Analyzer", vornell);
        menu->hub.analyzer = analyzerObject->AddComponent<Palvert::RhythmAnalyzer>();
        analyzerObject->AddComponent<Palvert::OnsetDetector>();

        engine::GameObject* loaderObject = engine::GameObject::Create("ReadDataSong", vornell);
        loader = loaderObject->AddComponent<ReadDataSong>();

        // Both are shown only when used; the panel registers itself the first time it is shown.
        loadingGame->SetActive(false);
        analyzerObject->SetActive(false);
    }
};

using LoaderScene = BasicLoaderScene<>;

}  // namespace loader_test
