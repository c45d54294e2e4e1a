/*
 * Checks how MP3 bytes become an AudioClip and how its samples are read. Small helpers load
 * fixture files and measure peaks and tone pitch, so decoded sound is judged by what is heard in
 * it and not by exact sample values. One shared list of good, damaged and false streams then goes
 * through measuring, the check for sound and a whole decode, which have to agree on every entry.
 * Fixture and song folders come from macros that the build must define as string literals.
 */
#include "engine/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;

std::string Fixture(const std::string& name) { return std::string(GATEBEAT_FIXTURES_DIR) + "/audio/" + name; }

// Binary mode keeps line-end bytes unchanged, and the stream buffer iterator skips no whitespace.
// A file that cannot be opened gives an empty vector and no error, so a missing fixture looks like
// empty input.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Peak absolute value of one channel over [from, to) seconds.
float Peak(const AudioClip& clip, int channel, double from, double to) {
    float peak = 0.0f;
    // Only the upper end is limited to the clip, so from must not be negative. An empty range
    // gives 0.
    const int a = static_cast<int>(from * clip.frequency());
    const int b = std::min(clip.samples(), static_cast<int>(to * clip.frequency()));
    for (int i = a; i < b; ++i) peak = std::max(peak, std::fabs(clip.Sample(i, channel)));
    return peak;
}

// Upward zero crossings per second of one channel: the frequency of a pure tone.
double ToneHz(const AudioClip& clip, int channel) {
    int crossings = 0;
    // A tenth of a second is left out at both ends, so the clip must be longer than 0.2 s. For one
    // second at 22050 Hz this covers samples 2205 to 19845, or 0.8 s; a 440 Hz tone crosses upward
    // about 352 times there, and 352 / 0.8 is 440. One crossing more or less shifts the result by
    // 1.25 Hz, well inside the tolerance of 10.
    const int a = clip.frequency() / 10, b = clip.samples() - clip.frequency() / 10;
    for (int i = a + 1; i < b; ++i) {
        const float prev = clip.Sample(i - 1, channel);
        const float cur = clip.Sample(i, channel);
        if (prev < 0.0f && cur >= 0.0f) ++crossings;
    }
    return crossings / (static_cast<double>(b - a) / clip.frequency());
}

TEST(AudioClipTest, DecodesMonoClicksAtTheirTimes) {
    const auto result = AudioClip::FromFile(Fixture("clicks_mono_44k.mp3"));
    ASSERT_TRUE(result) << result.error;
    const AudioClip& clip = *result.clip;
    EXPECT_EQ(clip.name(), "clicks_mono_44k");
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frequency(), 44100);
    // The encoder's delay and padding are dropped, so the clip is as long as what was encoded.
    EXPECT_NEAR(clip.samples(), 3 * 44100, 1152);
    // 1152 samples are one MP3 frame, about 0.026 s at this rate, so both checks allow for roughly
    // one frame of difference.
    EXPECT_NEAR(clip.length(), 3.0f, 0.03f);
    EXPECT_EQ(clip.pcm().size(), static_cast<std::size_t>(clip.samples()));
    for (double t : {0.5, 1.0, 1.5, 2.0, 2.5}) {
        // The loud window reaches from 2 ms before the click to 12 ms after it, so a small shift
        // in decoding is allowed. The quiet window ends 20 ms before the click and starts well
        // after the previous one.
        EXPECT_GT(Peak(clip, 0, t - 0.002, t + 0.012), 0.3f) << "click at " << t;
        EXPECT_LT(Peak(clip, 0, t - 0.2, t - 0.02), 0.05f) << "quiet before " << t;
    }
}

TEST(AudioClipTest, DecodesStereoAtItsOwnRateWithChannelsInterleaved) {
    const auto bytes = ReadBytes(Fixture("tone_stereo_22k.mp3"));
    const auto result = AudioClip::FromMp3Bytes(bytes, "tone");
    ASSERT_TRUE(result) << result.error;
    const AudioClip& clip = *result.clip;
    EXPECT_EQ(clip.name(), "tone");
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_NEAR(clip.length(), 1.0f, 0.06f);
    // samples() counts per channel, so a stereo clip holds twice as many values.
    EXPECT_EQ(clip.pcm().size(), static_cast<std::size_t>(clip.samples()) * 2);
    // Left is a 440 Hz tone at half scale, right 660 Hz at a quarter.
    EXPECT_NEAR(ToneHz(clip, 0), 440.0, 10.0);
    EXPECT_NEAR(ToneHz(clip, 1), 660.0, 10.0);
    EXPECT_NEAR(Peak(clip, 0, 0.2, 0.8), 0.5f, 0.1f);
    EXPECT_NEAR(Peak(clip, 1, 0.2, 0.8), 0.25f, 0.08f);
}

TEST(AudioClipTest, RejectsWhatIsNotMp3) {
    for (const char* name : {"empty.mp3", "html_error.mp3", "junk.mp3"}) {
        const auto fromFile = AudioClip::FromFile(Fixture(name));
        EXPECT_FALSE(fromFile) << name;
        EXPECT_EQ(fromFile.clip, nullptr) << name;
        EXPECT_NE(fromFile.error.find(name), std::string::npos) << fromFile.error;
        const auto fromBytes = AudioClip::FromMp3Bytes(ReadBytes(Fixture(name)));
        EXPECT_FALSE(fromBytes) << name;
        EXPECT_FALSE(fromBytes.error.empty()) << name;
    }
    // Text that merely looks like a header, and a lone valid-looking frame sync.
    const std::string text = "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/plain\r\n\r\noops";
    EXPECT_FALSE(AudioClip::FromMp3Bytes(std::vector<std::uint8_t>(text.begin(), text.end())));
    EXPECT_FALSE(AudioClip::FromMp3Bytes(std::vector<std::uint8_t>{0xFF, 0xFB, 0x90, 0x64}));
    // Junk long enough that a stray frame sync is likely somewhere in it.
    std::vector<std::uint8_t> noise(256 * 1024);
    // The fixed seed gives the same bytes on every run. It must not be 0, because xorshift would
    // then stay at 0.
    std::uint32_t x = 2463534242u;
    for (auto& b : noise) {
        x ^= x << 13; x ^= x >> 17; x ^= x << 5;
        b = static_cast<std::uint8_t>(x);
    }
    EXPECT_FALSE(AudioClip::FromMp3Bytes(noise));
}

TEST(AudioClipTest, TagsAndStrayBytesAroundAStreamStillDecode) {
    const auto stream = ReadBytes(Fixture("tone_stereo_22k.mp3"));
    // An ID3v2 tag carrying 100 KB of cover art, as players write them.
    std::vector<std::uint8_t> tag = {'I', 'D', '3', 3, 0, 0};
    const std::uint32_t size = 100000;
    // ID3v2 stores its size in four bytes of 7 bits each, highest first: 100000 becomes 0, 6, 13,
    // 32, since 6 * 16384 + 13 * 128 + 32 is 100000. The top bit of each byte stays 0, so the size
    // cannot be mistaken for a frame sync.
    for (int shift : {21, 14, 7, 0}) tag.push_back(static_cast<std::uint8_t>((size >> shift) & 0x7F));
    for (std::uint32_t i = 0; i < size; ++i) tag.push_back(static_cast<std::uint8_t>(i * 7));
    std::vector<std::uint8_t> id3v1 = {'T', 'A', 'G'};
    id3v1.resize(128, ' ');
    const std::string html = "<html><body>trailing error page</body></html>";
    const std::vector<std::uint8_t> stray(700, 0x20);

    struct Case { const char* what; std::vector<std::uint8_t> before, after; };
    const Case cases[] = {
        {"ID3v2 cover art before, ID3v1 after", tag, id3v1},
        {"text after the last frame", {}, std::vector<std::uint8_t>(html.begin(), html.end())},
        {"a few stray bytes before the first frame", stray, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = c.before;
        bytes.insert(bytes.end(), stream.begin(), stream.end());
        bytes.insert(bytes.end(), c.after.begin(), c.after.end());
        const auto result = AudioClip::FromMp3Bytes(bytes);
        ASSERT_TRUE(result) << c.what << ": " << result.error;
        // The count is exact here: what surrounds the stream must neither add samples nor cost the
        // first or last frame.
        EXPECT_EQ(result.clip->samples(), 22050) << c.what;
        EXPECT_NEAR(ToneHz(*result.clip, 0), 440.0, 10.0) << c.what;
    }
}

TEST(AudioClipTest, MissingFileAndFolderAreErrors) {
    const auto missing = AudioClip::FromFile(Fixture("no_such_file.mp3"));
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("no_such_file.mp3"), std::string::npos);
    // On some systems a folder opens like a file and fails only when read, so it gets its own
    // check.
    EXPECT_FALSE(AudioClip::FromFile(std::string(GATEBEAT_FIXTURES_DIR) + "/audio"));
}

TEST(AudioClipTest, TruncatedStreamKeepsWhatDecoded) {
    auto bytes = ReadBytes(Fixture("clicks_mono_44k.mp3"));
    bytes.resize(bytes.size() / 2 + 77);  // cut inside a frame
    const auto result = AudioClip::FromMp3Bytes(bytes, "cut");
    ASSERT_TRUE(result) << result.error;
    // Half of a 3 s clip is about 1.5 s. The click at 1.0 s lies before the cut and must survive.
    EXPECT_GT(result.clip->length(), 1.2f);
    EXPECT_LT(result.clip->length(), 1.8f);
    EXPECT_GT(Peak(*result.clip, 0, 0.998, 1.012), 0.3f);
}

TEST(AudioClipTest, FromSamplesChecksItsInput) {
    struct Case { int channels; int frequency; std::size_t values; bool ok; };
    // 9 values cannot be shared out evenly over 2 channels. The case with 9 channels also has 9
    // values, so they do divide evenly and it is the channel count that is refused. No values at
    // all is a valid clip of length 0.
    const Case cases[] = {
        {1, 44100, 10, true}, {2, 48000, 10, true}, {2, 48000, 0, true},
        {2, 48000, 9, false}, {0, 44100, 10, false}, {9, 44100, 9, false}, {1, 0, 10, false}, {1, -5, 10, false},
    };
    for (const Case& c : cases) {
        const auto result = AudioClip::FromSamples("s", c.channels, c.frequency, std::vector<float>(c.values, 0.5f));
        EXPECT_EQ(static_cast<bool>(result), c.ok) << c.channels << " " << c.frequency << " " << c.values;
        EXPECT_EQ(result.error.empty(), c.ok);
        // A refused case may have 0 channels, and the checks below divide by that number.
        if (result) {
            EXPECT_EQ(result.clip->samples(), static_cast<int>(c.values) / c.channels);
            EXPECT_FLOAT_EQ(result.clip->length(), static_cast<float>(c.values / c.channels) / c.frequency);
        }
    }
}

// Eighths are exact in binary, so results can be compared for equality without a tolerance.
std::vector<float> Eighths(std::initializer_list<float> values) {
    std::vector<float> out;
    for (float v : values) out.push_back(v / 8.0f);
    return out;
}

TEST(AudioClipTest, GetDataFillsOutsideTheClipWithSilence) {
    // Stereo, 4 frames of eighths (exact in 16 bits): (1,-1) (2,-2) (3,-3) (4,-4) eighths.
    const auto clip = AudioClip::FromSamples("g", 2, 8000, Eighths({1, -1, 2, -2, 3, -3, 4, -4})).clip;
    ASSERT_NE(clip, nullptr);
    struct Case { long long offset; std::size_t count; std::vector<float> want; std::size_t copied; };
    // Offsets count frames, while sizes count single values. Offset 3 with room for 6 finds one
    // frame left, so 2 values are copied and 4 are silence; offset -1 gives one silent frame, then
    // 4 values from the start. An offset of 2 to the 60th would turn into 0 if cut to 32 bits and
    // would copy real samples.
    const Case cases[] = {
        {0, 8, Eighths({1, -1, 2, -2, 3, -3, 4, -4}), 8},
        {1, 4, Eighths({2, -2, 3, -3}), 4},
        {3, 6, Eighths({4, -4, 0, 0, 0, 0}), 2},
        {4, 4, Eighths({0, 0, 0, 0}), 0},
        {-1, 6, Eighths({0, 0, 1, -1, 2, -2}), 4},
        {-10, 4, Eighths({0, 0, 0, 0}), 0},
        {1LL << 60, 2, Eighths({0, 0}), 0},
        {-(1LL << 60), 2, Eighths({0, 0}), 0},
    };
    for (const Case& c : cases) {
        // The buffer starts at 99, so a slot that GetData leaves unwritten shows up as a mismatch.
        std::vector<float> out(c.count, 99.0f);
        EXPECT_EQ(clip->GetData(out, c.offset), c.copied) << c.offset;
        EXPECT_EQ(out, c.want) << c.offset;
    }
}

}  // namespace

TEST(AudioClipTest, SameBytesWhileTheClipIsHeldGiveThatClipBack) {
    const auto bytes = ReadBytes(Fixture("tone_stereo_22k.mp3"));
    auto first = AudioClip::FromMp3Bytes(bytes, "tone").clip;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioClip::FromMp3Bytes(bytes, "tone").clip, first);
    // Another name, or other bytes, is another clip.
    EXPECT_NE(AudioClip::FromMp3Bytes(bytes, "other").clip, first);
    auto cut = bytes;
    cut.resize(bytes.size() / 2);
    EXPECT_NE(AudioClip::FromMp3Bytes(cut, "tone").clip, first);
    // Once nobody holds it, the next ask decodes afresh and gets the same sound.
    const int samples = first->samples();
    // The expired check shows that nothing inside the class keeps the clip alive. A strong
    // reference in its lookup would hold every clip in memory after its last user is gone.
    const std::weak_ptr<AudioClip> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
    auto again = AudioClip::FromMp3Bytes(bytes, "tone").clip;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->samples(), samples);
}

// One stream to try; what labels the case in failure messages and also serves as the clip's name.
struct StreamCase {
    std::string what;
    std::vector<std::uint8_t> bytes;
};

// Whole songs, odd rates, tags and stray bytes around a stream, streams that break off, and bytes
// that are no MP3 at all.
std::vector<StreamCase> StreamCases() {
    const std::string archive = std::string(GATEBEAT_SOURCE_DIR) + "/assets/StreamingAssets/Archive/";
    std::vector<StreamCase> cases;
    for (const char* song : {"first_steps", "neon_drift", "copper_sky", "night_circuit"})
        cases.push_back({song, ReadBytes(archive + song + ".mp3")});
    for (const char* name : {"clicks_mono_44k.mp3", "tone_stereo_22k.mp3", "empty.mp3", "html_error.mp3", "junk.mp3"})
        cases.push_back({name, ReadBytes(Fixture(name))});
    const auto tone = ReadBytes(Fixture("tone_stereo_22k.mp3"));
    auto cut = ReadBytes(Fixture("clicks_mono_44k.mp3"));
    cut.resize(cut.size() / 2 + 77);  // inside a frame
    cases.push_back({"cut inside a frame", cut});
    cases.push_back({"only the first 300 bytes", {tone.begin(), tone.begin() + 300}});
    auto wrapped = std::vector<std::uint8_t>(700, 0x20);
    wrapped.insert(wrapped.end(), tone.begin(), tone.end());
    const std::string html = "<html>trailing page</html>";
    wrapped.insert(wrapped.end(), html.begin(), html.end());
    cases.push_back({"stray bytes before, a page after", wrapped});
    auto broken = tone;
    // The fixture must have at least 2000 bytes after its middle, or the fill would run past the
    // end.
    std::fill(broken.begin() + static_cast<long>(broken.size() / 2),
              broken.begin() + static_cast<long>(broken.size() / 2) + 2000, 0);
    cases.push_back({"zeros in the middle", broken});
    const std::string text = "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/plain\r\n\r\noops";
    cases.push_back({"a header as text", {text.begin(), text.end()}});
    cases.push_back({"a lone frame sync", {0xFF, 0xFB, 0x90, 0x64}});
    std::vector<std::uint8_t> noise(256 * 1024);
    std::uint32_t x = 2463534242u;
    for (auto& b : noise) {
        x ^= x << 13; x ^= x >> 17; x ^= x << 5;
        b = static_cast<std::uint8_t>(x);
    }
    cases.push_back({"random bytes", noise});
    return cases;
}

// Measuring counts exactly the samples a decode keeps; what a decode refuses has no length.
TEST(AudioClipTest, MeasuringGivesTheLengthADecodeGives) {
    const std::string archive = std::string(GATEBEAT_SOURCE_DIR) + "/assets/StreamingAssets/Archive/";
    int measured = 0;
    for (const StreamCase& c : StreamCases()) {
        SCOPED_TRACE(c.what);
        // Measured first, while no clip of these bytes is held.
        const engine::AudioLength length = AudioClip::MeasureMp3Bytes(c.bytes, c.what);
        // A held clip is handed back for the same bytes and name, so decoding comes second to keep
        // the measured length independent of it. The clip is released at the end of each pass.
        const auto decoded = AudioClip::FromMp3Bytes(c.bytes, c.what);
        ASSERT_EQ(bool(length), bool(decoded)) << length.error << " / " << decoded.error;
        if (!decoded) {
            EXPECT_FALSE(length.error.empty());
            continue;
        }
        ++measured;
        EXPECT_EQ(length.samples, decoded.clip->samples());
        EXPECT_EQ(length.frequency, decoded.clip->frequency());
        EXPECT_EQ(length.length(), decoded.clip->length());
    }
    // Without this floor the loop would also pass if every stream were refused, for example
    // because the song files were not found and read as empty.
    EXPECT_GE(measured, 9);

    const auto fromFile = AudioClip::MeasureFile(archive + "night_circuit.mp3");
    ASSERT_TRUE(fromFile) << fromFile.error;
    EXPECT_EQ(fromFile.length(), AudioClip::FromFile(archive + "night_circuit.mp3").clip->length());

    for (const char* name : {"empty.mp3", "html_error.mp3", "junk.mp3", "no_such_file.mp3"}) {
        const engine::AudioLength none = AudioClip::MeasureFile(Fixture(name));
        EXPECT_FALSE(none) << name;
        EXPECT_NE(none.error.find(name), std::string::npos) << none.error;
    }
    EXPECT_FALSE(AudioClip::MeasureMp3Bytes({}));
    EXPECT_FALSE(AudioClip::MeasureFile(std::string(GATEBEAT_FIXTURES_DIR) + "/audio"));
}

// Checking for sound decodes only the first frames, yet accepts and refuses just what a whole
// decode gives a clip with sound for.
TEST(AudioClipTest, CheckingForSoundAgreesWithAWholeDecode) {
    int accepted = 0, refused = 0;
    for (const StreamCase& c : StreamCases()) {
        SCOPED_TRACE(c.what);
        std::string why;
        const bool sounds = AudioClip::Mp3HasSound(c.bytes, &why);
        const auto decoded = AudioClip::FromMp3Bytes(c.bytes, c.what);
        // A clip that decodes to zero length counts as having no sound, so this asks for more than
        // a successful decode.
        EXPECT_EQ(sounds, decoded && decoded.clip->length() > 0.0f) << why;
        EXPECT_EQ(why.empty(), sounds) << why;
        ++(sounds ? accepted : refused);
    }
    // The list has 16 streams and the two floors settle 15 of them, so one may go either way as
    // long as both methods agree on it.
    EXPECT_GE(accepted, 9);
    EXPECT_GE(refused, 6);
    std::string why;
    EXPECT_FALSE(AudioClip::Mp3HasSound({}, &why));
    EXPECT_NE(why.find("does not decode"), std::string::npos) << why;
}

TEST(AudioClipTest, SamplesMadeInCodeAreClippedToFullScale) {
    const auto clip = AudioClip::FromSamples("loud", 1, 8000, {2.0f, -3.0f, 0.5f, std::nanf("")}).clip;
    ASSERT_NE(clip, nullptr);
    // The largest positive 16-bit value is 32767 of 32768, about 0.00003 short of 1, which the
    // tolerance covers; -1 can be reached exactly.
    EXPECT_NEAR(clip->Sample(0, 0), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), -1.0f);
    EXPECT_FLOAT_EQ(clip->Sample(2, 0), 0.5f);
    // NaN compares false with everything, so a clamp built on comparisons can let it through. It
    // has to come out as silence.
    EXPECT_FLOAT_EQ(clip->Sample(3, 0), 0.0f);
}
