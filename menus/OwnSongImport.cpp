// OwnSongImport: read, decode, beat analysis and the beat file of an own song.
#include "menus/OwnSongImport.h"

#include <utility>

#include "data/MenuHub.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/WebRequest.h"
#include "menus/MenuMessages.h"
#include "menus/MenuRoutines.h"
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

void OwnSongImport::ImportSong(const std::string& path, const std::string& Namesong) {
    if (running_) {
        engine::Debug::LogWarning("ControllMenu: an import is already running; " + path + " waits for the next one");
        return;
    }
    Show(Importing, true);
    // The import panel has done its part: it does not stand under the overlay, nor wait on the
    // home screen for the player's return from the new song.
    if (ImportControl) ImportControl->gameObject()->SetActive(false);
    running_ = true;
    // Not on the home controller: a scroll of the song list stops its routines.
    MenuRoutines* runner = importRoutines.get();
    if ((runner == nullptr || !runner->gameObject()->activeInHierarchy()) && fallbackRunner_ != nullptr)
        runner = fallbackRunner_->get();
    if (runner != nullptr && runner->gameObject()->activeInHierarchy()) {
        runner->StartCoroutine(LoadSong(path, Namesong));
    } else {
        engine::Debug::LogWarning("ControllMenu: no runner for the import; it runs on the menu");
        host_->StartCoroutine(LoadSong(path, Namesong));
    }
}

void OwnSongImport::Failed(const std::string& why) {
    engine::Debug::LogWarning("ControllMenu: the import failed: " + why);
    running_ = false;
    if (hub_->analyzer) hub_->analyzer->gameObject()->SetActive(false);
    Show(Importing, false);
    hub_->ShowMessage(menumessages::kImportFail);
    // Nothing was imported, so the import it would have used stays free.
    if (ImportControl) ImportControl->SetOpenState(true);
}

void OwnSongImport::ImportUsed() {
    if (ImportControl) ImportControl->SetOpenState(false);
}

void OwnSongImport::Finished() {
    running_ = false;
    Show(Importing, false);
}

engine::Coroutine OwnSongImport::LoadSong(std::string path, std::string Namesong) {
    // The import lives as long as its host; the host's handle says whether it still does.
    engine::Weak<engine::MonoBehaviour> alive(host_);
    OwnSongImport* self = this;
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get("file:///" + path);
    co_await request->SendWebRequest();
    if (!alive) co_return;

    const std::vector<std::uint8_t>& bytes = request->downloadHandler().data;
    if (request->result() != engine::WebRequest::Result::Success || bytes.empty()) {
        self->Failed(request->error().empty() ? "no bytes in " + path : request->error());
        co_return;
    }
    engine::AudioClipResult decoded = engine::AudioClip::FromMp3Bytes(bytes, Namesong);
    if (!decoded.clip) {
        self->Failed(decoded.error);
        co_return;
    }
    Palvert::RhythmAnalyzer* beat = self->hub_->analyzer.get();
    if (beat == nullptr) {
        self->Failed("no beat analyser");
        co_return;
    }
    if (self->hub_->audioBG) self->hub_->audioBG->clip = decoded.clip;

    // The detector appends straight into the note list from the analysis thread; the list is
    // read again only once the analyser says it is done.
    std::vector<Palvert::OnsetDetector*> detectors = beat->GetComponents<Palvert::OnsetDetector>();
    if (detectors.empty()) detectors.push_back(beat->gameObject()->AddComponent<Palvert::OnsetDetector>());
    std::vector<float>* list = self->notes_;
    for (Palvert::OnsetDetector* detector : detectors) detector->onOnset = [list](float t) { list->push_back(t); };
    list->clear();
    beat->gameObject()->SetActive(true);
    beat->Analyze(decoded.clip, 5.0f);

    engine::Weak<Palvert::RhythmAnalyzer> watched(beat);
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        if (!alive) co_return;
        if (!watched) {
            self->Failed("the beat analyser went away");
            co_return;
        }
        if (watched->isDone()) break;
        if (!watched->isRunning()) {  // stopped from outside: it will never finish
            self->Failed("the beat analysis was stopped");
            co_return;
        }
    }
    watched->gameObject()->SetActive(false);
    // A song without a gate to pass is no song: nothing is added and the import stays free.
    if (!ownsong::HasPlayableOnset(*list)) {
        self->Failed("no onset after 0.5 s in " + path);
        co_return;
    }
    if (self->analysed) {
        self->analysed(path, Namesong);
    } else {
        self->Failed("nobody to add the song");
    }
}

void OwnSongImport::CreatDataSongCustom(const std::string& NameSong, const std::vector<float>& noteData) {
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
