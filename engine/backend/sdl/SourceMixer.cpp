/*
 * Mixes the live audio sources into one interleaved float block, clamps it, and feeds a rolling
 * mono tail to the listener's spectrum. Render holds the AudioSource mutex while it drops stale
 * shifters, renders each audible source and hands it on. RenderSourceLocked takes a direct path or
 * a pitch-shifted one, and both add their voices through AddVoice. Voice times are only read
 * during rendering and HandedLocked follows it, so that order must stay.
 */
#include "engine/backend/sdl/SourceMixer.h"

#include "engine/AudioListener.h"
#include "engine/AudioSource.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace engine::sdl {
namespace {

constexpr int kSpectrumBlock = AudioListener::kSpectrumBins * 2;

// Adds `voice` into out (stereo or mono, `frames` frames) at `gain`, reading the clip from the
// voice's time at `speed` clip seconds per output second. Past the end of a clip it wraps when
// `loops`, else it adds nothing more.
void AddVoice(const AudioSource::Voice& voice, float gain, double speed, bool loops, int rate, int channels,
              float* out, int frames) {
    if (!voice.clip || gain == 0.0f) return;
    const AudioClip& clip = *voice.clip;
    const long long length = clip.samples();
    if (length <= 0) return;
    const int ch = clip.channels();
    // A 44100 Hz clip at speed 1 into 48000 Hz output moves 0.91875 clip frames per output frame;
    // at speed 2 it moves 1.8375.
    const double step = speed * clip.frequency() / rate;  // clip frames per output frame
    double pos = voice.time * clip.frequency();
    auto sampleAt = [&](long long frame, int c) -> float {
        if (loops) {
            // In C++ the remainder keeps the sign of the dividend: frame -1 stays -1 here, and
            // adding length turns it into the last frame.
            frame %= length;
            if (frame < 0) frame += length;
        } else if (frame < 0 || frame >= length) {
            return 0.0f;
        }
        return clip.Sample(frame, std::min(c, ch - 1));
    };
    for (int i = 0; i < frames; ++i, pos += step) {
        if (!loops && (pos < 0.0 || pos >= static_cast<double>(length))) {
            // Stop only when the step leads away from the clip. A position still before the start
            // with a forward step stays silent until it enters: from -1 at step 0.5, two frames
            // pass before sound.
            if ((step >= 0 && pos >= static_cast<double>(length)) || (step < 0 && pos < 0.0)) break;
            continue;
        }
        // Floor, not a plain cast, which would round -0.25 to 0; floor gives frame -1 with t 0.75.
        // The neighbour f0 + 1 may lie past the end: it wraps to the start when looping and is
        // silence otherwise.
        const double fl = std::floor(pos);
        const long long f0 = static_cast<long long>(fl);
        const float t = static_cast<float>(pos - fl);
        if (channels == 1) {
            float sum = 0.0f;
            for (int c = 0; c < std::min(ch, 2); ++c) sum += sampleAt(f0, c) * (1 - t) + sampleAt(f0 + 1, c) * t;
            out[i] += gain * sum / static_cast<float>(std::min(ch, 2));
        } else {
            for (int c = 0; c < 2; ++c) out[i * channels + c] += gain * (sampleAt(f0, c) * (1 - t) + sampleAt(f0 + 1, c) * t);
        }
    }
}

}  // namespace

// Per-source pitch shifting state. SoundTouch buffers samples between blocks, so this must outlive
// a single Render call. A negative expectedTime means there is no main clip position to compare
// with.
struct SourceMixer::Shifter {
    soundtouch::SoundTouch st;
    double expectedTime = -1.0;
    std::vector<float> out;

    Shifter(int rate, int channels) {
        st.setSampleRate(static_cast<unsigned>(rate));
        st.setChannels(static_cast<unsigned>(channels));
        // Short sequences keep the delay of a live game stream small.
        st.setSetting(SETTING_USE_QUICKSEEK, 1);
        st.setSetting(SETTING_SEQUENCE_MS, 40);
        st.setSetting(SETTING_SEEKWINDOW_MS, 15);
        st.setSetting(SETTING_OVERLAP_MS, 8);
    }
};

// The rate is kept at 1 or more because it is a divisor, and a channel count other than 1 becomes
// 2.
SourceMixer::SourceMixer(int sampleRate, int channels)
    : rate_(std::max(sampleRate, 1)), channels_(channels == 1 ? 1 : 2), tail_(kSpectrumBlock, 0.0f) {}

// Defined here, where Shifter is a complete type, because destroying the unique_ptrs in shifters_
// needs it.
SourceMixer::~SourceMixer() = default;

void SourceMixer::RenderSourceLocked(AudioSource& source, float* out, int frames) {
    const float gain = source.GainLocked() * AudioListener::volume.load();
    const double speed = source.pitch.load();
    const float pitchmix = source.PitchmixLocked();
    const AudioSource::Voice* main = source.MainVoiceLocked();
    const bool shift = std::isfinite(pitchmix) && pitchmix > 0.0f && std::abs(pitchmix - 1.0f) > 1e-3f;

    if (!shift) {
        // Dropping the shifter means a later return to shifting starts with empty buffers.
        shifters_.erase(&source);
        if (main) AddVoice(*main, gain, speed, source.loop.load(), rate_, channels_, out, frames);
        for (const AudioSource::Voice& v : source.OneShotsLocked())
            AddVoice(v, gain * v.volumeScale, speed, false, rate_, channels_, out, frames);
        return;
    }

    auto& slot = shifters_[&source];
    if (!slot) slot = std::make_unique<Shifter>(rate_, channels_);
    Shifter& sh = *slot;
    // A jump of the song (a restart, a seek) must not play the shifter's stale tail.
    const double now = main ? main->time : -1.0;
    // Drift up to 0.05 s is tolerated: with 10.02 expected, 10.05 goes on and 42.0 clears the
    // buffers.
    if (sh.expectedTime >= 0.0 && main && std::abs(now - sh.expectedTime) > 0.05) sh.st.clear();
    sh.st.setPitch(pitchmix);

    const std::size_t n = static_cast<std::size_t>(frames) * channels_;
    scratch_.assign(n, 0.0f);
    if (main) AddVoice(*main, gain, speed, source.loop.load(), rate_, channels_, scratch_.data(), frames);
    for (const AudioSource::Voice& v : source.OneShotsLocked())
        AddVoice(v, gain * v.volumeScale, speed, false, rate_, channels_, scratch_.data(), frames);
    // SoundTouch counts frames, not floats: 512 stereo frames are 1024 floats.
    sh.st.putSamples(scratch_.data(), static_cast<unsigned>(frames));
    sh.out.assign(n, 0.0f);
    const unsigned got = sh.st.receiveSamples(sh.out.data(), static_cast<unsigned>(frames));
    // What the shifter cannot give yet is silence at the front of the block.
    const std::size_t offset = static_cast<std::size_t>(frames - static_cast<int>(got)) * channels_;
    // If 200 of 512 stereo frames came back, offset is 624 and floats 624 to 1023 receive them.
    for (std::size_t i = 0; i < static_cast<std::size_t>(got) * channels_; ++i) out[offset + i] += sh.out[i];
    sh.expectedTime = main ? main->time + speed * frames / rate_ : -1.0;
}

void SourceMixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    const std::size_t n = static_cast<std::size_t>(frames) * channels_;
    std::fill(out, out + n, 0.0f);
    // Read before the lock, so time spent waiting for the mutex does not move the stamp.
    const double stamp = AudioSource::DeviceClock();
    {
        std::lock_guard lock(AudioSource::Mutex());
        const auto& live = AudioSource::LiveSourcesLocked();
        // Shifters of sources that went away.
        for (auto it = shifters_.begin(); it != shifters_.end();)
            it = std::find(live.begin(), live.end(), it->first) == live.end() ? shifters_.erase(it) : std::next(it);
        for (AudioSource* source : live) {
            if (!source->AudibleLocked()) continue;
            RenderSourceLocked(*source, out, frames);
            source->HandedLocked(static_cast<double>(frames) / rate_, stamp);
        }
        AudioSource::BlockDoneLocked();
    }
    // Clamped only after all sources are summed, so 0.8 + 0.6 - 0.5 stays 0.9 instead of being cut
    // midway.
    for (std::size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);

    // The spectrum of the newest 256 mono samples.
    const int keep = std::min(frames, kSpectrumBlock);
    // With 100 frames, the oldest 100 samples rotate to the end and are overwritten there; with
    // 512, the whole tail is replaced by the last 256.
    std::rotate(tail_.begin(), tail_.begin() + keep, tail_.end());
    for (int i = 0; i < keep; ++i) {
        const int frame = frames - keep + i;
        float m = 0.0f;
        for (int c = 0; c < channels_; ++c) m += out[frame * channels_ + c];
        tail_[static_cast<std::size_t>(kSpectrumBlock - keep + i)] = m / static_cast<float>(channels_);
    }
    float bins[AudioListener::kSpectrumBins];
    AudioListener::SpectrumOf(tail_, bins);
    AudioListener::SetOutputSpectrum(bins);
}

}  // namespace engine::sdl
