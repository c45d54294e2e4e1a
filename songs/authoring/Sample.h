// songs/authoring/Sample.h — the note sample screen: load an audio file, find its notes with the
// beat analyser, play it and pulse an object on each note.
//
// LoadFromPath (the Load button) reads the path in the text field as a local file ("file://"
// addresses are taken as the file they name; other addresses are refused), decodes it and hands
// the clip to `noteGenerator` (a RhythmAnalyzer whose OnsetDetector gives the notes). While that
// runs the button is disabled; it is enabled again on every outcome, and each failure is logged
// and shown in `status`, changing nothing else. With notes found, the clip plays and the target
// pulses to (1, 2) at each note time, easing back to ORIGIN_SCALE every frame.
//
// The pulse is one routine walking the note gaps. A new load stops the previous audio, pulse,
// load and analysis first.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Palvert {
class RhythmAnalyzer;
}

class Sample : public engine::MonoBehaviour {
public:
    static constexpr engine::Vector2 ORIGIN_SCALE{1.0f, 0.1f};
    static constexpr engine::Vector2 PULSE_SCALE{1.0f, 2.0f};

    engine::Weak<engine::Transform> target;
    std::string AudioPath;
    engine::Weak<engine::AudioSource> source;
    engine::Weak<engine::InputField> input;
    engine::Weak<engine::Button> downloadBtn;
    engine::Weak<engine::Text> status;  // the last failure, or what was found
    engine::Weak<Palvert::RhythmAnalyzer> noteGenerator;
    std::vector<float> noteData;
    int currentIndex = 0;

    void Start() override;
    void Update() override;

    void LoadFromPath();
    bool IsPulsing() const { return pulsing_; }

    // The local file a typed path names: the path itself, or the file of a "file://" address.
    // nullopt for an empty path or any other address ("http://…").
    static std::optional<std::string> LocalFile(const std::string& path);

private:
    engine::Coroutine GetNoteData(std::string path);
    // The note generator: calls onDone with the clip and its ascending note times, or onError.
    engine::Coroutine GenerateNotes(engine::AudioClipPtr clip,
                                    std::function<void(engine::AudioClipPtr, std::vector<float>)> onDone,
                                    std::function<void(std::string)> onError);
    void OnNotes(engine::AudioClipPtr clip, std::vector<float> times);
    void Fail(const std::string& message);
    void SetButton(bool interactable);
    void ShowStatus(const std::string& text);
    engine::Coroutine Pulse();

    engine::CoroutineHandle load_;
    engine::CoroutineHandle pulse_;
    bool loading_ = false;
    bool pulsing_ = false;
};
