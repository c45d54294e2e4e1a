// engine/AudioSource.h — plays clips on a GameObject.
//
// Main-thread API (as game code uses it):
//   clip                 the clip Play() plays. Assigning another clip stops the source and puts
//                        its time back to 0 (noticed at the next call or frame).
//   Play()               plays `clip` from the current time(); logs a warning and does nothing on
//                        a source that is disabled or on an inactive object.
//   Pause() / UnPause()  hold and resume, keeping time(); one-shots pause with it.
//   Stop()               stops everything, one-shots included; time() back to 0.
//   isPlaying()          playing and not paused (a one-shot still sounding counts).
//   time() / SetTime(s)  seconds into the clip; SetTime clamps to 0..clip length (0 without clip).
//   volume, pitch, loop, mute, ignoreListenerPause   plain fields, readable from the mixer thread.
//   PlayOneShot(clip, v) plays `clip` once at volume × v on top of whatever plays; it does not touch
//                        `clip` or time().
//   outputAudioMixerGroup  routes the source through a mixer (its "Pitchmix" corrects the key).
//   playOnAwake          when true, OnEnable starts `clip` from 0. Off by default: scenes built in
//                        code assign clips after the component exists, and a re-enabled scene root
//                        must not restart its music by surprise.
// Disabling the component or deactivating its object stops it.
//
// Time: while playing, time() advances by real time × pitch (independent of Time::timeScale) and
// stands still while AudioListener::pause is set, unless ignoreListenerPause. At the clip's end a
// looping source wraps around; any other stops, and time() reads 0 again. A negative pitch plays
// backwards and ends (or wraps) at 0.
// Headless, an engine frame service advances every live source by the frame's real delta time.
// With a sound device, the mixer advances them as it renders (it sets mixerDrivesTime), so time()
// follows what was actually heard.
//
// What is heard: time() is the position the mixer has handed to the device, which plays it a
// little later. heardTime() is the position the listener hears now: the start of the last block
// handed over, moved on by the device clock since that block was asked for (never past its end),
// less the device's latency. It exists only while a device mixer renders this source (headless it
// is empty and time() is exact); a paused source, or one moved since its last block, has none
// until the mixer renders it again.
//
// Mixer-thread API: lock Mutex(), walk LiveSourcesLocked(), read each source's voices and
// HandedLocked() by the seconds rendered, stamped with DeviceClock() at the block's request, then
// BlockDoneLocked(). Everything marked Locked needs the lock held.
#pragma once

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/Behaviour.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    std::atomic<float> volume{1.0f};
    std::atomic<float> pitch{1.0f};
    std::atomic<bool> loop{false};
    std::atomic<bool> mute{false};
    std::atomic<bool> ignoreListenerPause{false};
    bool playOnAwake = false;
    AudioMixerGroupPtr outputAudioMixerGroup;

    AudioSource() = default;
    ~AudioSource() override;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;
    float time() const;
    void SetTime(float seconds);
    // Seconds into the clip that the listener hears now (see the top); empty without a device.
    std::optional<double> heardTime() const;
    // The same position in sample frames of the clip.
    int timeSamples() const;
    void SetTimeSamples(int samples);

    void OnEnable() override;
    void OnDisable() override;

    // ---- for the engine's clock and the mixer ----

    // One sound being played: the main clip or a one-shot.
    struct Voice {
        AudioClipPtr clip;
        double time = 0.0;          // seconds into the clip
        float volumeScale = 1.0f;   // PlayOneShot's scale; 1 for the main clip
    };

    // True while a device mixer renders the sources and advances them itself.
    static inline std::atomic<bool> mixerDrivesTime{false};

    // Advances every live source by `realSeconds` (the headless clock's frame service).
    static void AdvanceAll(double realSeconds);

    // Guards every source's playback state; the mixer holds it while it reads and advances.
    static std::mutex& Mutex();
    // Sources enabled on active objects, in the order they became live.
    static const std::vector<AudioSource*>& LiveSourcesLocked();

    // The main voice while it sounds (playing, not paused), else null.
    const Voice* MainVoiceLocked() const;
    const std::vector<Voice>& OneShotsLocked() const { return oneShots_; }
    // False while paused, or while the listener is paused and this source does not ignore it.
    bool AudibleLocked() const;
    // Gain before the listener's volume: 0 when muted, else volume.
    float GainLocked() const;
    // The mixer's "Pitchmix" for this source (1 when not routed or not set).
    float PitchmixLocked() const;
    // Moves every voice on by realSeconds × pitch, handling loop and end. No-op while not audible.
    void AdvanceLocked(double realSeconds);
    // The mixer handed `realSeconds` of this source to the device in a block asked for at `stamp`
    // (DeviceClock seconds): remembers where that block starts and ends, then AdvanceLocked.
    void HandedLocked(double realSeconds, double stamp);
    // Every source of the block has been handed over.
    static void BlockDoneLocked();

    // Seconds the device holds between a block being asked for and its sound being heard
    // (beyond the block itself). The backend sets it from the device it opened.
    static inline std::atomic<double> deviceLatency{0.0};
    // The clock the mixer stamps blocks with and heardTime reads: a steady clock in seconds.
    // Tests may put their own in its place (null: the steady clock).
    static inline std::atomic<double (*)()> deviceClock{nullptr};
    static double DeviceClock();

private:
    void SyncClipLocked();
    void StopLocked();
    static void AdvanceVoice(Voice& voice, double seconds, bool loops, bool& finished);

    // The main voice's last block handed to the device.
    struct Handed {
        long long block = -1;   // BlockDoneLocked's count when it was handed
        double start = 0.0;     // clip seconds at its first sample
        double end = 0.0;       // clip seconds after its last
        double stamp = 0.0;     // DeviceClock when the device asked for it
        double pitch = 1.0;
    };
    static inline long long blocks_ = 0;

    Voice main_;
    Handed handed_;
    bool playing_ = false;  // Play() was called and the clip has not ended or been stopped
    bool paused_ = false;
    std::vector<Voice> oneShots_;
    AudioMixerGroupPtr playingGroup_;  // the group captured at Play(), read by the mixer
};

}  // namespace engine
