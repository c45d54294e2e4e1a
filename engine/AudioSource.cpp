/*
 * Tracks which sources are live and moves their playback positions forward. Enabling a source puts
 * it in a shared list, and disabling or destroying it takes it out. Game calls change a source's
 * state under one mutex shared by all sources. Time then advances by one of two paths: AdvanceAll
 * once per frame, or HandedLocked per block when a mixer drives time. Both end in AdvanceLocked,
 * and heardTime estimates the audible position from what HandedLocked recorded.
 */
#include "engine/AudioSource.h"

#include "engine/AudioListener.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

std::vector<AudioSource*>& Live() {
    static std::vector<AudioSource*> live;
    return live;
}

constexpr const char* kServiceName = "audio";

// The audio clock is a frame service of the running engine, added the first time a source goes
// live under it (an engine's services live and die with that engine).
void EnsureFrameService() {
    Engine* e = Engine::Instance();
    if (e == nullptr || e->HasService(kServiceName)) return;
    Engine::AddFrameService(kServiceName, [] { AudioSource::AdvanceAll(Time::unscaledDeltaTime); });
}

// Worked out in double because positions are kept in double; a null clip counts as length 0, which
// callers treat as nothing to play.
double ClipLength(const AudioClipPtr& clip) { return clip ? static_cast<double>(clip->samples()) / clip->frequency() : 0.0; }

}  // namespace

std::mutex& AudioSource::Mutex() {
    static std::mutex mutex;
    return mutex;
}

const std::vector<AudioSource*>& AudioSource::LiveSourcesLocked() { return Live(); }

AudioSource::~AudioSource() {
    std::lock_guard lock(Mutex());
    auto& live = Live();
    // Erasing a source that OnDisable has already removed changes nothing.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void AudioSource::OnEnable() {
    EnsureFrameService();
    {
        // The lock ends with this block because SetTime and Play below take the same non-recursive
        // mutex and would deadlock under it.
        std::lock_guard lock(Mutex());
        auto& live = Live();
        // A second entry for the same source would make it advance twice per frame.
        if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
    }
    if (playOnAwake && clip) {
        SetTime(0.0f);
        Play();
    }
}

void AudioSource::OnDisable() {
    std::lock_guard lock(Mutex());
    StopLocked();
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The clip field is public and can be reassigned without a call, so a change is found by comparing
// it with the clip last synced. Methods that change playback run this first, so that they never
// act on the old clip's position.
void AudioSource::SyncClipLocked() {
    if (main_.clip == clip) return;
    StopLocked();
    main_.clip = clip;
    main_.time = 0.0;
}

void AudioSource::StopLocked() {
    playing_ = false;
    paused_ = false;
    main_.time = 0.0;
    oneShots_.clear();
    playingGroup_.reset();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source (" + DebugName() + ")");
        return;
    }
    std::lock_guard lock(Mutex());
    SyncClipLocked();
    if (!clip) return;
    // A position left at the end, for instance by SetTime, would finish on the first advance, so
    // playback restarts from 0.
    if (main_.time >= ClipLength(clip)) main_.time = 0.0;
    playing_ = true;
    paused_ = false;
    // Routing is fixed here: assigning another group during playback has no effect until a later
    // Play, or a one-shot started while the main clip is not playing.
    playingGroup_ = outputAudioMixerGroup;
}

void AudioSource::Pause() {
    std::lock_guard lock(Mutex());
    SyncClipLocked();
    // An idle source does not become paused; otherwise a one-shot started later would be held
    // silent.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    std::lock_guard lock(Mutex());
    SyncClipLocked();
    paused_ = false;
}

void AudioSource::Stop() {
    std::lock_guard lock(Mutex());
    SyncClipLocked();
    StopLocked();
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source (" + DebugName() + ")");
        return;
    }
    std::lock_guard lock(Mutex());
    SyncClipLocked();
    const float p = pitch.load();
    // With a negative pitch a one-shot runs backwards, so it starts at its end; from 0 it would
    // finish on the first step.
    oneShots_.push_back(Voice{oneShot, p < 0.0f ? ClipLength(oneShot) : 0.0, volumeScale});
    // One-shots share the main voice's group, so a playing main clip keeps the group it started
    // with.
    if (!playing_) playingGroup_ = outputAudioMixerGroup;
}

bool AudioSource::isPlaying() const {
    std::lock_guard lock(Mutex());
    if (main_.clip != clip) return false;  // a new clip stops the source
    return !paused_ && (playing_ || !oneShots_.empty());
}

float AudioSource::time() const {
    std::lock_guard lock(Mutex());
    // A const method cannot sync the clip, so it reports 0, the position a sync would leave.
    if (main_.clip != clip) return 0.0f;
    return static_cast<float>(main_.time);
}

void AudioSource::SetTime(float seconds) {
    std::lock_guard lock(Mutex());
    SyncClipLocked();
    const double length = ClipLength(clip);
    // std::clamp would let NaN through, so non-finite input becomes 0.
    main_.time = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, length) : 0.0;
}

int AudioSource::timeSamples() const {
    std::lock_guard lock(Mutex());
    if (!clip || main_.clip != clip) return 0;
    return std::min(clip->samples(), static_cast<int>(main_.time * clip->frequency()));
}

void AudioSource::SetTimeSamples(int samples) {
    std::lock_guard lock(Mutex());
    SyncClipLocked();
    if (!clip) return;
    main_.time = static_cast<double>(std::clamp(samples, 0, clip->samples())) / clip->frequency();
}

const AudioSource::Voice* AudioSource::MainVoiceLocked() const {
    return playing_ && !paused_ && main_.clip ? &main_ : nullptr;
}

bool AudioSource::AudibleLocked() const {
    if (paused_) return false;
    if (AudioListener::pause.load() && !ignoreListenerPause.load()) return false;
    return playing_ || !oneShots_.empty();
}

float AudioSource::GainLocked() const { return mute.load() ? 0.0f : volume.load(); }

float AudioSource::PitchmixLocked() const {
    // GetFloat leaves this 1 in place when the parameter is not set.
    float value = 1.0f;
    if (playingGroup_ && playingGroup_->audioMixer) playingGroup_->audioMixer->GetFloat(kPitchmixParameter, value);
    return value;
}

void AudioSource::AdvanceVoice(Voice& voice, double seconds, bool loops, bool& finished) {
    finished = false;
    const double length = ClipLength(voice.clip);
    if (length <= 0.0) {
        finished = true;
        return;
    }
    double t = voice.time + seconds;
    if (t >= length || t < 0.0) {
        if (!loops) {
            finished = true;
            return;
        }
        // In a 10 s clip, 9.9 + 0.3 = 10.2 wraps to 0.2. Backwards, 0.1 - 0.3 = -0.2 stays
        // negative after fmod, so adding the length gives 9.8.
        t = std::fmod(t, length);
        if (t < 0.0) t += length;
    }
    voice.time = t;
}

void AudioSource::AdvanceLocked(double realSeconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!AudibleLocked() || !(realSeconds > 0.0)) return;
    const double step = realSeconds * static_cast<double>(pitch.load());
    if (playing_) {
        bool finished = false;
        AdvanceVoice(main_, step, loop.load(), finished);
        if (finished) {
            playing_ = false;
            main_.time = 0.0;
        }
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        bool finished = false;
        AdvanceVoice(*it, step, false, finished);
        it = finished ? oneShots_.erase(it) : it + 1;
    }
    if (!playing_ && oneShots_.empty()) paused_ = false;
}

double AudioSource::DeviceClock() {
    if (double (*clock)() = deviceClock.load()) return clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void AudioSource::HandedLocked(double realSeconds, double stamp) {
    // Read before advancing, because AdvanceLocked can end the clip and reset its position.
    const bool sounding = MainVoiceLocked() != nullptr && AudibleLocked();
    const double start = main_.time;
    const double p = pitch.load();
    AdvanceLocked(realSeconds);
    if (sounding) handed_ = Handed{blocks_, start, main_.time, stamp, p};
}

void AudioSource::BlockDoneLocked() { ++blocks_; }

std::optional<double> AudioSource::heardTime() const {
    if (!mixerDrivesTime.load()) return std::nullopt;
    // The clock is read before waiting for the lock, so a newer block may carry a later stamp; the
    // clamp below then counts 0 seconds played.
    const double now = DeviceClock();
    std::lock_guard lock(Mutex());
    // Only a block of the newest round counts, and only while the voice still stands where it
    // ended: a pause, a seek or the clip's end leaves nothing to follow until the next block.
    if (main_.clip != clip || !MainVoiceLocked() || !AudibleLocked()) return std::nullopt;
    // The round counter goes up after a block is handed over, so the newest block is blocks_ - 1.
    // An end before the start means the voice wrapped or ran backwards, where this interpolation
    // does not apply.
    if (handed_.block < 0 || handed_.block != blocks_ - 1 || handed_.end != main_.time || handed_.end < handed_.start) return std::nullopt;
    // Take start 10, end 10.02, pitch 2, 0.004 s since the stamp and 0.03 s latency: played is
    // 0.008, and 10 + 0.008 - 0.06 gives 9.948.
    const double played = std::clamp((now - handed_.stamp) * handed_.pitch, 0.0, handed_.end - handed_.start);
    return handed_.start + played - deviceLatency.load() * handed_.pitch;
}

void AudioSource::AdvanceAll(double realSeconds) {
    std::lock_guard lock(Mutex());
    for (AudioSource* source : Live()) {
        // Runs even when the mixer drives time, so a reassigned clip stops its source within a
        // frame.
        source->SyncClipLocked();
        if (!mixerDrivesTime.load()) source->AdvanceLocked(realSeconds);
    }
    if (!mixerDrivesTime.load()) AudioListener::UpdateSpectrumFromSourcesLocked();
}

}  // namespace engine
