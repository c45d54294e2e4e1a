// engine/backend/sdl/SourceMixer.h — mixes every playing AudioSource into one output stream.
//
// The SDL audio callback calls Render for each block; tests call it directly (no device needed).
// Under AudioSource::Mutex() it walks the live sources and, for each audible one (not paused, not
// held by the listener's pause unless it ignores it), adds its main clip and its one-shots at
// volume × AudioListener::volume (0 when muted). A clip is read at pitch × its own rate with
// linear interpolation, so a clip of any rate plays at the right speed, and mono clips reach both
// ears. A source routed through a mixer whose "Pitchmix" is not 1 goes through its own SoundTouch
// pitch shifter (tempo kept), so pitch 1.25 with Pitchmix 0.8 plays faster in the song's own key;
// the shifter's short start-up delay is silence, and a jump of the source's time clears it.
// After rendering, each source is handed on by the block's length (HandedLocked, stamped with the
// device clock at the block's request), so time() follows what was played and heardTime() what
// is heard. The mono mix of the last 256 output samples is published as the
// listener's spectrum. The output is clamped to -1..1.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class AudioSource;
}

namespace engine::sdl {

class SourceMixer {
public:
    // Interleaved output of `channels` (1 or 2) at `sampleRate`.
    SourceMixer(int sampleRate, int channels);
    ~SourceMixer();
    SourceMixer(const SourceMixer&) = delete;
    SourceMixer& operator=(const SourceMixer&) = delete;

    // Fills out[0 .. frames × channels) and advances the sources. Takes AudioSource::Mutex().
    void Render(float* out, int frames);

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

private:
    struct Shifter;
    void RenderSourceLocked(AudioSource& source, float* out, int frames);

    int rate_;
    int channels_;
    std::unordered_map<const AudioSource*, std::unique_ptr<Shifter>> shifters_;
    std::vector<float> scratch_;
    std::vector<float> tail_;  // the last 256 mono output samples, oldest first
};

}  // namespace engine::sdl
