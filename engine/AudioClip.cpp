#include "engine/AudioClip.h"

#include "engine/Debug.h"

#include <mpg123.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// Bytes of garbage the decoder may skip while looking for the next frame. Real files need a few
// bytes at most between frames; a larger gap means the data is not MP3 at all.
constexpr long kResyncLimit = 256;
// A clip's frame count is an int; longer streams are cut there (over 13 hours at 44.1 kHz).
constexpr long long kMaxFrames = INT_MAX;
// Room left for one more read before the buffer grows (values; a few MPEG frames).
constexpr std::size_t kMinRead = 16384;

// mpg123_init is process-wide; newer versions make it a no-op, older ones need it once.
bool InitDecoderOnce() {
    static const bool ok = [] { return mpg123_init() == MPG123_OK; }();
    return ok;
}

// Memory stream handed to mpg123 through its replaceable reader, so the decoder can seek (it
// reads the encoder's gapless info and the stream length that way) without a temporary file.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

mpg123_ssize_t ReadMemory(void* handle, void* out, size_t wanted) {
    auto* stream = static_cast<MemoryStream*>(handle);
    const std::size_t left = stream->bytes.size() - stream->position;
    const std::size_t n = std::min(left, wanted);
    if (n > 0) std::memcpy(out, stream->bytes.data() + stream->position, n);
    stream->position += n;
    return static_cast<mpg123_ssize_t>(n);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(handle);
    long long base = 0;
    if (whence == SEEK_CUR) base = static_cast<long long>(stream->position);
    else if (whence == SEEK_END) base = static_cast<long long>(stream->bytes.size());
    else if (whence != SEEK_SET) return -1;
    const long long target = base + static_cast<long long>(offset);
    if (target < 0 || target > static_cast<long long>(stream->bytes.size())) return -1;
    stream->position = static_cast<std::size_t>(target);
    return static_cast<off_t>(target);
}

struct HandleCloser {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

std::string Describe(const std::string& name) { return name.empty() ? std::string("<bytes>") : name; }

AudioClipResult FailWith(const std::string& name, const std::string& why) {
    return AudioClipResult{nullptr, "Cannot decode audio " + Describe(name) + ": " + why};
}

// Clips decoded from bytes, while someone still holds them. A song is asked for by several
// screens in a row (the home screen's preview, the loader, the play source); one decoded copy
// serves them all, and it goes when the last holder lets go.
struct DecodedClips {
    struct Entry {
        std::size_t hash = 0;
        std::size_t size = 0;
        std::string name;
        std::weak_ptr<AudioClip> clip;
    };
    std::mutex mutex;
    std::vector<Entry> entries;

    static DecodedClips& Get() {
        static DecodedClips cache;
        return cache;
    }
    // A held clip of these bytes under `name`, or under any name when `name` is null (clips of the
    // same bytes all hold the same sound).
    std::shared_ptr<AudioClip> Find(std::size_t hash, std::size_t size, const std::string* name) {
        std::lock_guard lock(mutex);
        std::erase_if(entries, [](const Entry& e) { return e.clip.expired(); });
        for (const Entry& e : entries)
            if (e.hash == hash && e.size == size && (!name || e.name == *name))
                if (auto clip = e.clip.lock()) return clip;
        return nullptr;
    }
    void Keep(std::size_t hash, std::size_t size, const std::string& name, const std::shared_ptr<AudioClip>& clip) {
        std::lock_guard lock(mutex);
        entries.push_back(Entry{hash, size, name, clip});
    }
};

std::size_t HashOf(std::span<const std::uint8_t> bytes) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Reads a whole file into `bytes`; the reason when it cannot, else "".
std::string ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "not a readable file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open";
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::bad_alloc&) {
        return "out of memory";
    }
    if (in.bad()) return "read error";
    return {};
}

std::int16_t ToPcm(float v) {
    if (std::isnan(v)) return 0;
    const float scaled = std::nearbyint(v * 32768.0f);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> pcm)
    : name_(std::move(name)), channels_(channels), frequency_(frequency),
      samples_(static_cast<int>(pcm.size() / static_cast<std::size_t>(channels))), pcm_(std::move(pcm)) {}

AudioClipResult AudioClip::FromSamples(std::string name, int channels, int frequency,
                                       std::vector<float> interleaved) {
    if (channels < 1 || channels > 8) return {nullptr, "Audio clip " + Describe(name) + ": bad channel count"};
    if (frequency <= 0) return {nullptr, "Audio clip " + Describe(name) + ": bad frequency"};
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0)
        return {nullptr, "Audio clip " + Describe(name) + ": sample count is not a multiple of the channels"};
    if (interleaved.size() / static_cast<std::size_t>(channels) > static_cast<std::size_t>(kMaxFrames))
        return {nullptr, "Audio clip " + Describe(name) + ": too long"};
    std::vector<std::int16_t> pcm(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), pcm.begin(), ToPcm);
    return {std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(pcm))), {}};
}

AudioClipResult AudioClip::FromMp3Bytes(std::span<const std::uint8_t> bytes, std::string name) {
    return DecodeMp3(bytes, std::move(name), {});
}

namespace {

// What one pass of the decoder over a stream gave: its format, the values decoded (kept in `pcm`
// only when asked for), and why it stopped early, if it did.
struct DecodePass {
    std::string error;  // set: nothing usable (the stream is not MP3, or the decoder failed)
    long rate = 0;
    int channels = 0;
    std::vector<std::int16_t> pcm;  // the samples, when kept; `used` values of them
    std::size_t used = 0;           // values decoded, whole sample frames only
    std::string brokeOff;
};

// What a pass of the decoder is for.
enum class Want {
    Samples,     // every sample, kept
    Count,       // every sample, counted only
    FirstSound,  // only until the first whole sample frame comes out
};

// Decodes the stream. Samples go into one buffer sized from the stream's length; otherwise they
// pass through a small scratch buffer and are only counted, so measuring a song costs a few
// kilobytes instead of the whole song. Samples and Count count exactly the same values;
// FirstSound stops as soon as there is one sample frame, or decodes all of a stream that never
// gets that far, so it finds sound exactly where the others would.
DecodePass RunDecoder(std::span<const std::uint8_t> bytes, Want want) {
    const bool keep = want == Want::Samples;
    DecodePass pass;
    if (!InitDecoderOnce()) {
        pass.error = "decoder unavailable";
        return pass;
    }
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> mh(mpg123_new(nullptr, &err));
    if (!mh) {
        pass.error = std::string("decoder: ") + mpg123_plain_strerror(err);
        return pass;
    }

    // 16-bit output at the stream's own rate and layout; quiet (errors come back to us);
    // a format change mid-stream ends the clip instead of gluing two streams together.
    mpg123_param(mh.get(), MPG123_FLAGS, MPG123_QUIET | MPG123_NO_FRANKENSTEIN, 0.0);
    mpg123_param(mh.get(), MPG123_RESYNC_LIMIT, kResyncLimit, 0.0);
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS, 0.0);
    mpg123_format_none(mh.get());
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
        mpg123_format(mh.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }

    MemoryStream stream{bytes, 0};
    if (mpg123_replace_reader_handle(mh.get(), ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh.get(), &stream) != MPG123_OK) {
        pass.error = mpg123_strerror(mh.get());
        return pass;
    }

    int encoding = 0;
    std::vector<std::int16_t>& pcm = pass.pcm;
    std::size_t used = 0;  // values decoded (into pcm when keeping)
    bool formatKnown = false;
    // Until the format is known the decoder only reads headers; nothing lands here. When only
    // counting, every decoded value passes through it.
    std::vector<unsigned char> scratch(want == Want::Count ? kMinRead * sizeof(std::int16_t) : 4608);

    try {
        for (;;) {
            if (keep && formatKnown && pcm.size() - used < kMinRead) {
                // The stream's length was short (or unknown): half as much again.
                const std::size_t frames = pcm.size() / static_cast<std::size_t>(pass.channels);
                if (frames >= static_cast<std::size_t>(kMaxFrames)) break;
                const std::size_t grown = std::min<std::size_t>(frames + frames / 2 + kMinRead, kMaxFrames);
                pcm.resize(grown * static_cast<std::size_t>(pass.channels));
            }
            const bool intoPcm = keep && formatKnown;
            size_t done = 0;
            unsigned char* out = intoPcm ? reinterpret_cast<unsigned char*>(pcm.data() + used) : scratch.data();
            const std::size_t room = intoPcm ? (pcm.size() - used) * sizeof(std::int16_t) : scratch.size();
            const int rc = mpg123_read(mh.get(), out, room, &done);
            if (rc == MPG123_NEW_FORMAT) {
                if (formatKnown) break;  // cannot happen with NO_FRANKENSTEIN, but never mix formats
                mpg123_getformat(mh.get(), &pass.rate, &pass.channels, &encoding);
                if (encoding != MPG123_ENC_SIGNED_16 || pass.rate <= 0 || (pass.channels != 1 && pass.channels != 2)) {
                    pass.error = "unsupported stream format";
                    return pass;
                }
                formatKnown = true;
                if (keep) {
                    // One allocation of the right size: the stream knows its length (the encoder's
                    // header, or frames × samples per frame); a little over covers an estimate.
                    const off_t length = mpg123_length(mh.get());
                    const std::size_t frames =
                        length > 0 ? std::min<std::size_t>(static_cast<std::size_t>(length) + 1152, kMaxFrames) : 0;
                    pcm.resize(std::max<std::size_t>(frames * static_cast<std::size_t>(pass.channels), kMinRead));
                }
                continue;
            }
            if (formatKnown) used += done / sizeof(std::int16_t);
            if (!keep && formatKnown) {
                // The same ceiling the kept buffer stops growing at.
                const std::size_t most = static_cast<std::size_t>(kMaxFrames) * static_cast<std::size_t>(pass.channels);
                if (used >= most) {
                    used = most;
                    break;
                }
                if (want == Want::FirstSound && used >= static_cast<std::size_t>(pass.channels)) break;
            }
            if (rc == MPG123_OK) continue;
            if (rc == MPG123_DONE) break;
            pass.brokeOff = rc == MPG123_ERR ? mpg123_strerror(mh.get()) : mpg123_plain_strerror(rc);
            break;
        }
    } catch (const std::bad_alloc&) {
        pass.error = "out of memory";
        return pass;
    }

    if (!formatKnown || used == 0) {
        pass.error = pass.brokeOff.empty() ? "no MPEG audio frames found" : pass.brokeOff;
        return pass;
    }
    // Whole frames only (a broken last read may leave half a stereo pair).
    pass.used = used - used % static_cast<std::size_t>(pass.channels);
    return pass;
}

void WarnIfBroken(const DecodePass& pass, const std::string& label) {
    if (pass.brokeOff.empty()) return;
    Debug::LogWarning("Audio " + Describe(label) + " is damaged after " +
                      std::to_string(pass.used / static_cast<std::size_t>(pass.channels)) + " samples (" +
                      pass.brokeOff + "); keeping what decoded");
}

AudioLength Measure(std::span<const std::uint8_t> bytes, const std::string& label) {
    if (bytes.empty()) return {0, 0, FailWith(label, "no data").error};
    // A clip of these bytes that is still held, under whatever name, already knows.
    if (auto held = DecodedClips::Get().Find(HashOf(bytes), bytes.size(), nullptr))
        return {held->samples(), held->frequency(), {}};
    const DecodePass pass = RunDecoder(bytes, Want::Count);
    if (!pass.error.empty()) return {0, 0, FailWith(label, pass.error).error};
    WarnIfBroken(pass, label);
    return {static_cast<int>(pass.used / static_cast<std::size_t>(pass.channels)), static_cast<int>(pass.rate), {}};
}

}  // namespace

AudioClipResult AudioClip::DecodeMp3(std::span<const std::uint8_t> bytes, std::string name, const std::string& source) {
    const std::string label = source.empty() ? name : source;
    if (bytes.empty()) return FailWith(label, "no data");
    const std::size_t hash = HashOf(bytes);
    if (auto held = DecodedClips::Get().Find(hash, bytes.size(), &name)) return {std::move(held), {}};

    DecodePass pass = RunDecoder(bytes, Want::Samples);
    if (!pass.error.empty()) return FailWith(label, pass.error);
    WarnIfBroken(pass, label);
    std::vector<std::int16_t> pcm = std::move(pass.pcm);
    const std::size_t used = pass.used;
    pcm.resize(used);
    // An estimate far over the real length (a damaged or cut stream) gives the rest back.
    if (pcm.capacity() - used > used / 8 + kMinRead) pcm.shrink_to_fit();
    auto clip = std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), pass.channels, static_cast<int>(pass.rate), std::move(pcm)));
    DecodedClips::Get().Keep(hash, bytes.size(), clip->name(), clip);
    return {std::move(clip), {}};
}

AudioLength AudioClip::MeasureMp3Bytes(std::span<const std::uint8_t> bytes, const std::string& name) {
    return Measure(bytes, name);
}

bool AudioClip::Mp3HasSound(std::span<const std::uint8_t> bytes, std::string* why) {
    const auto Refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (bytes.empty()) return Refuse("does not decode: " + FailWith({}, "no data").error);
    if (auto held = DecodedClips::Get().Find(HashOf(bytes), bytes.size(), nullptr))
        return held->samples() > 0 || Refuse("holds no sound");
    const DecodePass pass = RunDecoder(bytes, Want::FirstSound);
    if (!pass.error.empty()) return Refuse("does not decode: " + FailWith({}, pass.error).error);
    return pass.used > 0 || Refuse("holds no sound");
}

AudioLength AudioClip::MeasureFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (std::string why = ReadWholeFile(path, bytes); !why.empty()) return {0, 0, FailWith(path.string(), why).error};
    return Measure(bytes, path.string());
}

AudioClipResult AudioClip::FromFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (std::string why = ReadWholeFile(path, bytes); !why.empty()) return FailWith(path.string(), why);
    return DecodeMp3(bytes, path.stem().string(), path.string());
}

std::size_t AudioClip::GetData(float* buffer, std::size_t count, long long offsetSamples) const {
    if (buffer == nullptr || count == 0) return 0;
    std::fill(buffer, buffer + count, 0.0f);
    // Offsets far outside the clip touch nothing (and must not overflow the index arithmetic).
    if (offsetSamples >= samples_ || offsetSamples <= -static_cast<long long>(count)) return 0;
    const long long total = static_cast<long long>(pcm_.size());
    long long first = offsetSamples * channels_;  // first value index wanted
    long long last = first + static_cast<long long>(count);  // one past
    const long long from = std::max(first, 0LL);
    const long long to = std::min(last, total);
    if (from >= to) return 0;
    std::transform(pcm_.begin() + from, pcm_.begin() + to, buffer + (from - first),
                   [](std::int16_t v) { return static_cast<float>(v) * kSampleScale; });
    return static_cast<std::size_t>(to - from);
}

}  // namespace engine
