#include "engine/AudioClip.h"

#include "engine/Debug.h"

#include <mpg123.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <mutex>
#include <new>
#include <system_error>

namespace engine {
namespace {

// Bytes of garbage the decoder may skip while looking for the next frame. Real files need a few
// bytes at most between frames; a larger gap means the data is not MP3 at all.
constexpr long kResyncLimit = 256;
// A clip's frame count is an int; longer streams are cut there (over 13 hours at 44.1 kHz).
constexpr long long kMaxFrames = INT_MAX;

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

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)), channels_(channels), frequency_(frequency),
      samples_(static_cast<int>(data.size() / static_cast<std::size_t>(channels))), data_(std::move(data)) {}

AudioClipResult AudioClip::FromSamples(std::string name, int channels, int frequency,
                                       std::vector<float> interleaved) {
    if (channels < 1 || channels > 8) return {nullptr, "Audio clip " + Describe(name) + ": bad channel count"};
    if (frequency <= 0) return {nullptr, "Audio clip " + Describe(name) + ": bad frequency"};
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0)
        return {nullptr, "Audio clip " + Describe(name) + ": sample count is not a multiple of the channels"};
    if (interleaved.size() / static_cast<std::size_t>(channels) > static_cast<std::size_t>(kMaxFrames))
        return {nullptr, "Audio clip " + Describe(name) + ": too long"};
    return {std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(interleaved))), {}};
}

AudioClipResult AudioClip::FromMp3Bytes(std::span<const std::uint8_t> bytes, std::string name) {
    return DecodeMp3(bytes, std::move(name), {});
}

AudioClipResult AudioClip::DecodeMp3(std::span<const std::uint8_t> bytes, std::string name, const std::string& source) {
    const std::string label = source.empty() ? name : source;
    const auto Fail = [&label](const std::string& why) { return FailWith(label, why); };
    if (bytes.empty()) return Fail("no data");
    if (!InitDecoderOnce()) return Fail("decoder unavailable");

    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> mh(mpg123_new(nullptr, &err));
    if (!mh) return Fail(std::string("decoder: ") + mpg123_plain_strerror(err));

    // Float output at the stream's own rate and layout; quiet (errors come back to us);
    // a format change mid-stream ends the clip instead of gluing two streams together.
    mpg123_param(mh.get(), MPG123_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET | MPG123_NO_FRANKENSTEIN, 0.0);
    mpg123_param(mh.get(), MPG123_RESYNC_LIMIT, kResyncLimit, 0.0);
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS, 0.0);
    mpg123_format_none(mh.get());
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
        mpg123_format(mh.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }

    MemoryStream stream{bytes, 0};
    if (mpg123_replace_reader_handle(mh.get(), ReadMemory, SeekMemory, nullptr) != MPG123_OK)
        return Fail(mpg123_strerror(mh.get()));
    if (mpg123_open_handle(mh.get(), &stream) != MPG123_OK) return Fail(mpg123_strerror(mh.get()));

    long rate = 0;
    int channels = 0;
    int encoding = 0;
    std::vector<float> data;
    std::vector<unsigned char> chunk(16384 * sizeof(float));
    bool formatKnown = false;
    std::string brokeOff;

    try {
        for (;;) {
            size_t done = 0;
            const int rc = mpg123_read(mh.get(), chunk.data(), chunk.size(), &done);
            if (rc == MPG123_NEW_FORMAT) {
                if (formatKnown) break;  // cannot happen with NO_FRANKENSTEIN, but never mix formats
                mpg123_getformat(mh.get(), &rate, &channels, &encoding);
                if (encoding != MPG123_ENC_FLOAT_32 || rate <= 0 || (channels != 1 && channels != 2))
                    return Fail("unsupported stream format");
                formatKnown = true;
                continue;
            }
            if (done > 0 && formatKnown) {
                const std::size_t n = done / sizeof(float);
                const std::size_t old = data.size();
                if ((old + n) / static_cast<std::size_t>(channels) > static_cast<std::size_t>(kMaxFrames)) break;
                data.resize(old + n);
                std::memcpy(data.data() + old, chunk.data(), n * sizeof(float));
            }
            if (rc == MPG123_OK) continue;
            if (rc == MPG123_DONE) break;
            brokeOff = rc == MPG123_ERR ? mpg123_strerror(mh.get()) : mpg123_plain_strerror(rc);
            break;
        }
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    }

    if (!formatKnown || data.empty()) {
        return Fail(brokeOff.empty() ? "no MPEG audio frames found" : brokeOff);
    }
    if (!brokeOff.empty()) {
        Debug::LogWarning("Audio " + Describe(label) + " is damaged after " +
                          std::to_string(data.size() / static_cast<std::size_t>(channels)) +
                          " samples (" + brokeOff + "); keeping what decoded");
    }
    // Whole frames only (a broken last read may leave half a stereo pair).
    data.resize(data.size() - data.size() % static_cast<std::size_t>(channels));
    return {std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, static_cast<int>(rate), std::move(data))), {}};
}

AudioClipResult AudioClip::FromFile(const std::filesystem::path& path) {
    const auto Fail = [&path](const std::string& why) { return FailWith(path.string(), why); };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Fail("not a readable file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot open");
    std::vector<std::uint8_t> bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    }
    if (in.bad()) return Fail("read error");
    return DecodeMp3(bytes, path.stem().string(), path.string());
}

std::size_t AudioClip::GetData(float* buffer, std::size_t count, long long offsetSamples) const {
    if (buffer == nullptr || count == 0) return 0;
    std::fill(buffer, buffer + count, 0.0f);
    // Offsets far outside the clip touch nothing (and must not overflow the index arithmetic).
    if (offsetSamples >= samples_ || offsetSamples <= -static_cast<long long>(count)) return 0;
    const long long total = static_cast<long long>(data_.size());
    long long first = offsetSamples * channels_;  // first value index wanted
    long long last = first + static_cast<long long>(count);  // one past
    const long long from = std::max(first, 0LL);
    const long long to = std::min(last, total);
    if (from >= to) return 0;
    std::copy(data_.begin() + from, data_.begin() + to, buffer + (from - first));
    return static_cast<std::size_t>(to - from);
}

}  // namespace engine
