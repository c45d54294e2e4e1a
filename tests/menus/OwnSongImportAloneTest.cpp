// The own-song import as a part of its own, with only a host, a hub and a note list: one import
// at a time, a failure that frees the next one, and a host that goes away mid-import.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/MenuHub.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "menus/MenuMessages.h"
#include "menus/MenuRoutines.h"
#include "menus/OwnSongImport.h"
#include "songs/OnsetDetector.h"
#include "songs/RhythmAnalyzer.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

using gatebeat::test::Harness;

struct Parts {
    Harness h;
    MenuRoutines* host = engine::GameObject::Create("Home")->AddComponent<MenuRoutines>();
    engine::GameObject* overlay = engine::GameObject::Create("Importing");
    MenuHub hub;
    std::vector<float> notes{1.0f, 2.0f};
    engine::Weak<MenuRoutines> noRunner;
    OwnSongImport part{host, &noRunner, &hub, &notes};
    std::vector<std::string> messages;
    int analysed = 0;

    Parts() {
        hub.showMessage = [this](const std::string& text) { messages.push_back(text); };
        part.analysed = [this](const std::string&, const std::string&) { ++analysed; };
        overlay->SetActive(false);
        part.Importing = overlay;
        part.importRoutines = engine::GameObject::Create("ImportLayer")->AddComponent<MenuRoutines>();
    }
};

const std::string kMissing = "/nonexistent/gatebeat/none.mp3";

TEST(OwnSongImportAlone, ASecondImportIsRefusedWhileOneRunsAndAFailureFreesTheNext) {
    Parts p;
    p.part.ImportSong(kMissing, "none");
    EXPECT_TRUE(p.part.IsImporting());
    EXPECT_TRUE(p.overlay->activeSelf);
    p.part.ImportSong(kMissing, "second");  // refused: one import at a time
    p.h.stepSeconds(0.5);
    EXPECT_EQ(p.messages, std::vector<std::string>{menumessages::kImportFail});
    EXPECT_FALSE(p.part.IsImporting());
    EXPECT_FALSE(p.overlay->activeSelf);
    EXPECT_EQ(p.notes, (std::vector<float>{1.0f, 2.0f}));  // nothing read: the list is untouched

    p.part.ImportSong(kMissing, "third");  // free again
    EXPECT_TRUE(p.part.IsImporting());
    p.h.stepSeconds(0.5);
    EXPECT_EQ(p.messages.size(), 2u);
    EXPECT_EQ(p.analysed, 0);
}

// A click track analysed to the end hands its file over; the same import whose home controller
// goes away while the analysis runs (on the import's own runner) hands over nothing and says
// nothing.
TEST(OwnSongImportAlone, AnAnalysedFileIsHandedOverOnlyWhileTheHomeScreenLives) {
    for (const bool hostGoes : {false, true}) {
        SCOPED_TRACE(hostGoes ? "home screen goes" : "home screen stays");
        Parts p;
        gatebeat::test::TempDir music;
        const std::string path = music.file("clicks.mp3");
        const engine::FileRead clicks =
            engine::Files::ReadFile(std::string(GATEBEAT_FIXTURES_DIR) + "/audio/clicks_mono_44k.mp3");
        ASSERT_TRUE(clicks) << clicks.error;
        ASSERT_TRUE(engine::Files::WriteFileAtomic(path, clicks.data));
        engine::GameObject* analyser = engine::GameObject::Create("Analyser");
        p.hub.analyzer = analyser->AddComponent<Palvert::RhythmAnalyzer>();
        analyser->AddComponent<Palvert::OnsetDetector>();
        analyser->SetActive(false);

        // Steps with a moment of wall-clock time per frame, so the reader and the analysis keep up.
        auto runUntil = [&p](const std::function<bool()>& done) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!done() && std::chrono::steady_clock::now() < until) {
                p.h.step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        p.part.ImportSong(path, "clicks");
        runUntil([&] { return analyser->activeSelf; });
        ASSERT_TRUE(analyser->activeSelf);  // read, decoded, analysing
        if (hostGoes) engine::Object::Destroy(p.host->gameObject());
        runUntil([&] { return p.analysed > 0 || p.hub.analyzer->isDone(); });
        p.h.stepSeconds(2.0);
        EXPECT_TRUE(p.messages.empty());
        EXPECT_EQ(p.analysed, hostGoes ? 0 : 1);
    }
}

}  // namespace
