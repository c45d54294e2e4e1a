// data/SFXControl.h — the game's interface and play sounds, and the source that plays them.
//
// The data store plays these through database::Sfxplay, which honours the sound switch.
#pragma once

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace sfx {

// One note of a sound made in code: a sine gliding from `fromHz` to `toHz` over `seconds`,
// starting `startSeconds` into the clip, with a quick attack and an exponential decay.
struct Tone {
    float fromHz;
    float toHz;
    float seconds;
    float startSeconds;
};

// A mono 44.1 kHz clip of the tones mixed at `gain` (clipped to -1..1); null when it cannot be made.
std::shared_ptr<engine::AudioClip> Synthesize(const char* name, const std::vector<Tone>& tones, float gain);

}  // namespace sfx

class SFXControl : public engine::MonoBehaviour {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    Clip Clicknothank;
    Clip Clickanysong;
    Clip ClickHome;
    Clip ClickReplay;
    Clip ClickDiamon;
    Clip Great;
    Clip GreatFever;
    Clip Perfect;
    Clip PerfectFever;
    Clip RankF;
    Clip RankDtoA;
    Clip RankS;
    Clip RankSSS;
    Clip UnlockSongads;
    Clip UnlocksongDiamon;
    Clip UnlockAchievement;
    Clip Playsong;
    engine::Weak<engine::AudioSource> SFXaudio;  // the source the clips play on

    // Plays the clip once on SFXaudio, over whatever it already plays. Without a source (a scene
    // that forgot to wire it) the miss is logged once.
    void PlayOnce(const Clip& clip);

    // Fills every clip that is not set with a short sound made in code (a click, a chime, a
    // fanfare), so the game has its sounds without shipping audio files.
    void LoadBuiltInClips();

private:
    bool warnedNoSource_ = false;
};
