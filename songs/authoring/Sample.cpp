/*
 * Drives the load, analyse, play and pulse cycle of the note sample screen. LoadFromPath clears
 * whatever the last load left running and starts GetNoteData, which reads and decodes the file and
 * then awaits GenerateNotes. That routine polls the analyser once per frame and ends in OnNotes or
 * Fail, which both clear loading_ and enable the button again. OnNotes starts the audio and the
 * Pulse routine, while Update keeps shrinking the target back to its rest scale.
 */
#include "songs/authoring/Sample.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Vector3.h"
#include "songs/OnsetDetector.h"
#include "songs/RhythmAnalyzer.h"

namespace {

// The span borrows the string's memory, so the string must outlive it and stay unchanged;
// GetNoteData keeps its read result alive across the decode.
std::span<const std::uint8_t> Bytes(const std::string& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

}  // namespace

std::optional<std::string> Sample::LocalFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    constexpr std::string_view kFileScheme = "file://";
    if (path.size() >= kFileScheme.size() && path.compare(0, kFileScheme.size(), kFileScheme) == 0) {
        std::string file = path.substr(kFileScheme.size());
        if (file.empty()) return std::nullopt;
        return file;
    }
    // Any other address is a download, which this screen does not do.
    if (path.find("://") != std::string::npos) return std::nullopt;
    return path;
}

void Sample::Start() {
    if (engine::InputField* field = input.get()) field->SetTextWithoutNotify(AudioPath);
}

void Sample::Update() {
    engine::Transform* t = target.get();
    if (t == nullptr) return;
    const engine::Vector2 now(t->localScale.x, t->localScale.y);
    // Moves a fraction of the remaining gap each frame, so the easing slows near the end. At 60
    // frames per second the fraction is about 1/6, taking a height of 2.0 to about 1.68 in one
    // frame.
    const engine::Vector2 next = engine::Vector2::Lerp(now, ORIGIN_SCALE, engine::Time::deltaTime * 10.0f);
    t->localScale = engine::Vector3(next.x, next.y, 0.0f);
}

void Sample::SetButton(bool interactable) {
    if (engine::Button* button = downloadBtn.get()) button->interactable = interactable;
}

void Sample::ShowStatus(const std::string& text) {
    if (engine::Text* line = status.get()) line->text = text;
}

// Shared ending of each failed load. Clearing loading_ here also tells LoadFromPath, when the
// failure comes before the first wait, that there is no handle to keep.
void Sample::Fail(const std::string& message) {
    engine::Debug::LogError(message);
    ShowStatus(message);
    loading_ = false;
    SetButton(true);
}

void Sample::LoadFromPath() {
    if (engine::AudioSource* audio = source.get(); audio && audio->isPlaying()) audio->Stop();
    noteData.clear();
    // The two flags say whether the handles still name a live routine, so a finished routine is
    // not stopped again.
    if (pulsing_) {
        StopCoroutine(pulse_);
        pulsing_ = false;
    }
    if (loading_) {
        StopCoroutine(load_);
        loading_ = false;
    }
    if (Palvert::RhythmAnalyzer* analyzer = noteGenerator.get(); analyzer && analyzer->isRunning()) analyzer->Stop();
    SetButton(false);
    ShowStatus("");
    const std::string path = input ? input->text() : AudioPath;
    loading_ = true;
    // The routine may end within this call (a bad path), so it is marked as loading first.
    const engine::CoroutineHandle handle = StartCoroutine(GetNoteData(path));
    // If the routine has already ended, loading_ is false and the old handle stays unused.
    if (loading_) load_ = handle;
}

engine::Coroutine Sample::GetNoteData(std::string path) {
    const std::optional<std::string> file = LocalFile(path);
    if (!file) {
        Fail(path.empty() ? std::string("====> No audio path given") : "====> Get audio clip error!\n" + path);
        co_return;
    }
    const engine::FileRead read = engine::Files::ReadFile(*file);
    if (!read) {
        Fail("====> Get audio clip error!\n" + path);
        co_return;
    }
    engine::AudioClipResult decoded = engine::AudioClip::FromMp3Bytes(Bytes(read.data), "sample");
    if (!decoded) {
        Fail("====> Clip is null!");
        co_return;
    }
    // The negated comparison also turns away a length that is not a number, which a plain <= 0
    // test would let through.
    if (decoded.clip->samples() <= 0 || !(decoded.clip->length() > 0.0f)) {
        Fail("====> Get clip info error!\n" + path);
        co_return;
    }
    std::function<void(engine::AudioClipPtr, std::vector<float>)> onDone = [this](engine::AudioClipPtr clip,
                                                                               std::vector<float> times) {
        OnNotes(std::move(clip), std::move(times));
    };
    std::function<void(std::string)> onError = [this](std::string error) { Fail("====> Note generator: " + error); };
    co_await GenerateNotes(decoded.clip, onDone, onError);
}

engine::Coroutine Sample::GenerateNotes(engine::AudioClipPtr clip,
                                        std::function<void(engine::AudioClipPtr, std::vector<float>)> onDone,
                                        std::function<void(std::string)> onError) {
    Palvert::RhythmAnalyzer* analyzer = noteGenerator.get();
    if (analyzer == nullptr) {
        onError("no beat analyser on this screen");
        co_return;
    }
    // The detectors write from the analysis thread into this list only; it is read once the
    // analyser says it is done.
    auto found = std::make_shared<std::vector<float>>();
    std::vector<Palvert::OnsetDetector*> detectors = analyzer->GetComponents<Palvert::OnsetDetector>();
    if (detectors.empty()) detectors.push_back(analyzer->gameObject()->AddComponent<Palvert::OnsetDetector>());
    // The callback shares ownership of the list, so the list survives even if a new load stops
    // this routine while it waits. Assigning onOnset replaces the callback of the previous load.
    for (Palvert::OnsetDetector* detector : detectors) detector->onOnset = [found](float t) { found->push_back(t); };
    analyzer->gameObject()->SetActive(true);
    analyzer->Analyze(clip, analyzer->initialLength);
    // Held weakly because the analyser can be destroyed between frames; the pointer is tested
    // again after each wait.
    engine::Weak<Palvert::RhythmAnalyzer> watched(analyzer);
    while (true) {
        if (!watched) {
            onError("the beat analyser is gone");
            co_return;
        }
        // Done is tested before running, so an analysis that has finished and is no longer running
        // is not reported as stopped.
        if (watched->isDone()) break;
        if (!watched->isRunning()) {
            onError("the beat analysis was stopped");
            co_return;
        }
        co_await engine::NextFrame();
    }
    std::vector<float> times = std::move(*found);
    // Pulse walks the list front to back and needs ascending times, which several detectors
    // writing to one list would not give.
    std::sort(times.begin(), times.end());
    onDone(std::move(clip), std::move(times));
}

void Sample::OnNotes(engine::AudioClipPtr clip, std::vector<float> times) {
    loading_ = false;
    SetButton(true);
    ShowStatus(std::to_string(times.size()) + " notes");
    // With no notes the status reads "0 notes" and neither audio nor pulse starts.
    if (times.empty()) return;
    if (engine::AudioSource* audio = source.get()) {
        audio->clip = std::move(clip);
        audio->Play();
    }
    noteData = std::move(times);
    currentIndex = 0;
    pulsing_ = true;
    pulse_ = StartCoroutine(Pulse());
}

engine::Coroutine Sample::Pulse() {
    // Each wait runs to the next note's time from the start, so short gaps never add up to drift.
    const double start = engine::Time::time;
    while (currentIndex < static_cast<int>(noteData.size())) {
        const double due = start + noteData[static_cast<std::size_t>(currentIndex)];
        // With start 10 and notes at 0.5 and 0.9, waking late at 10.52 makes the next wait 0.38
        // instead of 0.4. A note already past gives 0 and pulses at once.
        const float wait = static_cast<float>(std::max(0.0, due - engine::Time::time));
        if (wait > 0.0f) co_await engine::WaitForSeconds(wait);
        if (engine::Transform* t = target.get()) t->localScale = engine::Vector3(PULSE_SCALE.x, PULSE_SCALE.y, 0.0f);
        // Leaves currentIndex on the last note, so it stays a valid index into noteData after the
        // pulse ends.
        if (currentIndex + 1 >= static_cast<int>(noteData.size())) break;
        ++currentIndex;
    }
    pulsing_ = false;
}
