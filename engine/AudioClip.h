// engine/AudioClip.h — decoded sound held in memory.
//
// A clip is immutable once made: interleaved 16-bit samples (frame-major: L R L R ... for stereo),
// its channel count and its sample rate. 16 bits is what the songs are encoded from and half the
// memory of floats, so a five-minute stereo song holds about 26 MB. Clips are shared
// (`std::shared_ptr`) between the sources that play them, the mixer thread and the beat analysis,
// so nothing may change a clip after it is built.
//
// Clips come from three places:
//   - MP3 bytes (a download, a built-in song) or an MP3 file on disk, decoded by mpg123 at the
//     stream's own rate and channel count. The decoder gives up after a few hundred bytes of
//     garbage, so an empty body, an HTML error page or random bytes are an error, never noise.
//     A stream that breaks off part-way keeps the audio decoded up to the break (a truncated
//     download is simply a shorter clip; callers that care check `length()`).
//     The samples go straight into one buffer sized from the stream's own length, and bytes
//     decoded while an earlier clip of the same bytes and name is still held give that clip
//     back instead of a second copy (the home screen and the loader ask for the same song).
//     A song's length alone is measured by the same decode with the samples counted, not kept,
//     and whether bytes are playable audio at all by decoding just until the first samples.
//   - Samples made in code (sound effects, tests), through FromSamples.
//
// Errors are returned, never thrown: `AudioClip::Load` results carry either a clip or a message
// naming what failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Either a clip or the reason there is none.
struct AudioClipResult {
    std::shared_ptr<AudioClip> clip;
    std::string error;

    bool ok() const { return clip != nullptr; }
    explicit operator bool() const { return ok(); }
};

// How long a stream decodes to, found without keeping its samples.
struct AudioLength {
    int samples = 0;    // sample frames per channel
    int frequency = 0;  // 0 when there is no length
    std::string error;  // why there is none

    bool ok() const { return frequency > 0; }
    explicit operator bool() const { return ok(); }
    // Seconds, exactly as the decoded clip's length() reads.
    float length() const { return static_cast<float>(samples) / static_cast<float>(frequency); }
};

class AudioClip {
public:
    // Decodes MP3 bytes. `name` is only for the log and for `name()`.
    static AudioClipResult FromMp3Bytes(std::span<const std::uint8_t> bytes, std::string name = {});
    // Reads and decodes an MP3 file. The clip's name is the file name without its extension.
    static AudioClipResult FromFile(const std::filesystem::path& path);
    // The samples and rate a decode of these bytes (this file) gives, and so the same length(),
    // without holding the decoded song: the samples are counted as they pass, or read off a clip
    // of the same bytes that is still held. Whatever the decode refuses has no length.
    static AudioLength MeasureMp3Bytes(std::span<const std::uint8_t> bytes, const std::string& name = {});
    static AudioLength MeasureFile(const std::filesystem::path& path);
    // Whether a decode of these bytes gives a clip with sound (length() > 0), found by decoding
    // only up to the first samples: it accepts and refuses exactly what FromMp3Bytes would, at the
    // cost of a few frames. `why` (when given) gets the reason for a refusal: "holds no sound", or
    // "does not decode: " and the decode's error.
    static bool Mp3HasSound(std::span<const std::uint8_t> bytes, std::string* why = nullptr);
    // Wraps samples made in code (-1..1; beyond is clipped). `interleaved.size()` must be a
    // multiple of `channels`; channels 1..8 and a positive frequency, else an error.
    static AudioClipResult FromSamples(std::string name, int channels, int frequency,
                                       std::vector<float> interleaved);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames per channel.
    int samples() const { return samples_; }
    // Seconds: samples / frequency.
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

    // A stored sample of 32767 reads as this much below 1.
    static constexpr float kSampleScale = 1.0f / 32768.0f;
    // All interleaved samples (samples() × channels() values), 16-bit.
    std::span<const std::int16_t> pcm() const { return pcm_; }
    // One sample as a float in -1..1; `frame` within 0..samples(), `channel` within channels().
    float Sample(long long frame, int channel) const {
        return static_cast<float>(pcm_[static_cast<std::size_t>(frame * channels_ + channel)]) * kSampleScale;
    }

    // Copies `count` interleaved values starting at sample frame `offsetSamples` into `buffer`.
    // Whatever lies outside the clip (a negative offset, or past the end) is written as silence,
    // so a reader that asks for a whole block near the end gets zeros, not old memory.
    // Returns how many values came from the clip.
    std::size_t GetData(float* buffer, std::size_t count, long long offsetSamples) const;
    std::size_t GetData(std::span<float> buffer, long long offsetSamples) const {
        return GetData(buffer.data(), buffer.size(), offsetSamples);
    }

private:
    static AudioClipResult DecodeMp3(std::span<const std::uint8_t> bytes, std::string name, const std::string& source);
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> pcm);

    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    int samples_ = 0;
    std::vector<std::int16_t> pcm_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
