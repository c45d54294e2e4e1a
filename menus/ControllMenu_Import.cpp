// ControllMenu: the own-song import — read, decode, beat analysis, beat file, the new row, play.
#include <utility>

#include "data/BaseMySong.h"
#include "data/database.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Transform.h"
#include "engine/WebRequest.h"
#include "engine/ui/LayoutGroup.h"
#include "menus/ControllMenu.h"
#include "menus/LoopScrollVertical.h"
#include "menus/SongItem.h"
#include "songs/BeatFile.h"
#include "songs/ImportSong.h"
#include "songs/OnsetDetector.h"
#include "songs/OwnSongRules.h"
#include "songs/RhythmAnalyzer.h"

namespace {

void Show(const engine::Weak<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

}  // namespace

void ControllMenu::ImportSong(const std::string& path, const std::string& Namesong) {
    if (importRunning_) {
        engine::Debug::LogWarning("ControllMenu: an import is already running; " + path + " waits for the next one");
        return;
    }
    Show(Importing, true);
    // The import panel has done its part: it does not stand under the overlay, nor wait on the
    // home screen for the player's return from the new song.
    if (ImportControl) ImportControl->gameObject()->SetActive(false);
    importRunning_ = true;
    // Not on this component: a scroll of the song list stops its routines.
    MenuRoutines* runner = importRoutines.get();
    if (runner == nullptr || !runner->gameObject()->activeInHierarchy()) runner = routines.get();
    if (runner != nullptr && runner->gameObject()->activeInHierarchy()) {
        runner->StartCoroutine(LoadSong(path, Namesong));
    } else {
        engine::Debug::LogWarning("ControllMenu: no runner for the import; it runs on the menu");
        StartCoroutine(LoadSong(path, Namesong));
    }
}

void ControllMenu::ImportFailed(const std::string& why) {
    engine::Debug::LogWarning("ControllMenu: the import failed: " + why);
    importRunning_ = false;
    if (analyzer) analyzer->gameObject()->SetActive(false);
    Show(Importing, false);
    ShowMessage(kImportFail);
    // Nothing was imported, so the import it would have used stays free.
    if (ImportControl) ImportControl->SetOpenState(true);
}

engine::Coroutine ControllMenu::LoadSong(std::string path, std::string Namesong) {
    engine::Weak<ControllMenu> self(this);
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get("file:///" + path);
    co_await request->SendWebRequest();
    if (!self) co_return;

    const std::vector<std::uint8_t>& bytes = request->downloadHandler().data;
    if (request->result() != engine::WebRequest::Result::Success || bytes.empty()) {
        ImportFailed(request->error().empty() ? "no bytes in " + path : request->error());
        co_return;
    }
    engine::AudioClipResult decoded = engine::AudioClip::FromMp3Bytes(bytes, Namesong);
    if (!decoded.clip) {
        ImportFailed(decoded.error);
        co_return;
    }
    Palvert::RhythmAnalyzer* beat = analyzer.get();
    if (beat == nullptr) {
        ImportFailed("no beat analyser");
        co_return;
    }
    if (audioBG) audioBG->clip = decoded.clip;

    // The detector appends straight into the note list from the analysis thread; the list is
    // read again only once the analyser says it is done.
    std::vector<Palvert::OnsetDetector*> detectors = beat->GetComponents<Palvert::OnsetDetector>();
    if (detectors.empty()) detectors.push_back(beat->gameObject()->AddComponent<Palvert::OnsetDetector>());
    std::vector<float>* list = &_queDataSong;
    for (Palvert::OnsetDetector* detector : detectors) detector->onOnset = [list](float t) { list->push_back(t); };
    _queDataSong.clear();
    beat->gameObject()->SetActive(true);
    beat->Analyze(decoded.clip, 5.0f);

    engine::Weak<Palvert::RhythmAnalyzer> watched(beat);
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        if (!self) co_return;
        if (!watched) {
            ImportFailed("the beat analyser went away");
            co_return;
        }
        if (watched->isDone()) break;
        if (!watched->isRunning()) {  // stopped from outside: it will never finish
            ImportFailed("the beat analysis was stopped");
            co_return;
        }
    }
    watched->gameObject()->SetActive(false);
    // A song without a gate to pass is no song: nothing is added and the import stays free.
    if (!ownsong::HasPlayableOnset(_queDataSong)) {
        ImportFailed("no onset after 0.5 s in " + path);
        co_return;
    }
    HandSongImport(path, Namesong);
}

void ControllMenu::HandSongImport(const std::string& LinkCustom, const std::string& NameSongCT) {
    database* data = database::Instance;
    if (data == nullptr) {
        ImportFailed("no data store");
        return;
    }
    std::vector<BaseMySong>& own = data->MyDataCustom.dataMySong;
    const std::string name = ownsong::DistinctSongName(NameSongCT, own);

    CreatDataSongCustom(name, _queDataSong);
    if (ImportControl) ImportControl->SetOpenState(false);

    // The row that was current drops its playing look.
    if (data->dataConfig.IsSelectMySong) {
        list.OwnRowsOffPlay(lastMusic);
    } else if (songList.offbtnPlay) {
        songList.offbtnPlay(lastMusic);
    }

    const int id = static_cast<int>(own.size());
    own.emplace_back(id, 0, name, LinkCustom, 0, 0, 0, false, ownsong::BpmFromOnsets(_queDataSong));
    data->DicMySong[LinkCustom] = id;

    lastMusic = lastsong = data->dataConfig.lastSongPlay = id;
    data->dataConfig.IsSelectMySong = true;

    SongItem* row = list.AddOwnRowFirst();
    if (txtLastSong) txtLastSong->text = name;
    if (row != nullptr) row->SetUp(id);
    Show(LoadMp3, false);

    list.FitAfterOwnSongAdded();

    importRunning_ = false;
    Show(Importing, false);
    if (row != nullptr) {
        row->PlaySong();
    } else {
        // No list to hold the row (a stripped-down scene): start the song the way the row would.
        engine::Debug::LogWarning("ControllMenu: no own-song row for the import; the song starts without one");
        _enlessmode = false;
        SetSongplay(id, false);
        Show(LoadingGame, true);
    }
}

void ControllMenu::CreatDataSongCustom(const std::string& NameSong, const std::vector<float>& noteData) {
    std::vector<float> times = noteData;  // the caller's list stays whole: play reads it
    const std::string text = BeatFile::Format(times);
    const auto path = engine::Files::SafeJoin(engine::Paths::persistentDataPath(), BeatFile::FileName(NameSong));
    if (!path) {
        engine::Debug::LogError("ControllMenu: no writable folder for the beat file of " + NameSong);
        return;
    }
    // A beat file that cannot be written costs only time: the loader analyses the song again.
    if (auto written = engine::Files::WriteFileAtomic(*path, text); !written)
        engine::Debug::LogError("ControllMenu: the beat file could not be written: " + written.error);
}
