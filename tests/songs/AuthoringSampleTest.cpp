/*
 * Drives the note sampling screen as a user would: type a path, press Load, step frames until the
 * button works again, then look at the status text, the found notes and the height of the pulsing
 * target. The analysis runs on its own thread, so waiting is bounded by real time while the pulse
 * is followed frame by frame. SampleScreen bundles the harness, the click driver and these lookups
 * for the tests. Bad paths, a load during a running pulse and the path rules of LocalFile are
 * covered as well.
 */
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "songs/RhythmAnalyzer.h"
#include "songs/authoring/Sample.h"
#include "songs/authoring/SampleScene.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using gatebeat::test::Harness;
using gatebeat::test::TempDataDir;
using gatebeat::test::UiDriver;

std::string Fixture(const std::string& name) { return std::string(GATEBEAT_FIXTURES_DIR) + "/" + name; }

// Member order matters: the harness builds the scene first, and the driver and the sample pointer
// are then initialised from it.
struct SampleScreen {
    Harness h{&BuildSampleScene, kSampleSceneName};
    UiDriver ui{h};
    Sample* sample = h.find("NoteSample")->GetComponent<Sample>();

    engine::Button* load() { return h.find("NoteSample/Load")->GetComponent<engine::Button>(); }
    std::string status() { return ui.TextAt("NoteSample/Status"); }
    float targetHeight() { return h.find("NoteSample/Target")->transform()->localScale.y; }

    // Returns void because ASSERT_TRUE needs it. A failed click ends only this helper, and the
    // calling test goes on.
    void LoadPath(const std::string& path) {
        h.find("NoteSample/Path")->GetComponent<engine::InputField>()->SetText(path);
        ASSERT_TRUE(ui.Click("NoteSample/Load"));
    }
    // Steps frames until the button is usable again; the analysis thread gets a generous bound so
    // a broken hand-over fails instead of hanging.
    bool StepUntilLoaded() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The disabled button is the sign that a load is still running. It is enabled again after
        // a failure too, so true means finished, not that notes were found.
        while (!load()->interactable) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            h.step();
        }
        return true;
    }
};

TEST(AuthoringSampleTest, FindsTheClicksOfAClickTrackAndPulsesOnEach) {
    TempDataDir data;
    SampleScreen s;
    s.h.step();
    ASSERT_NE(s.sample, nullptr);
    EXPECT_NEAR(s.targetHeight(), Sample::ORIGIN_SCALE.y, 1e-4f);

    s.LoadPath(Fixture("audio/clicks_mono_44k.mp3"));
    ASSERT_TRUE(s.StepUntilLoaded());
    const float clicks[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
    // Must stop the test on a mismatch, because the loop below indexes noteData by the expected
    // count.
    ASSERT_EQ(s.sample->noteData.size(), std::size(clicks)) << s.status();
    // Onset times sit on steps of 1024 samples, about 0.023 s at 44100 Hz, so 0.05 s allows
    // roughly two steps of error.
    for (std::size_t i = 0; i < std::size(clicks); ++i) EXPECT_NEAR(s.sample->noteData[i], clicks[i], 0.05f) << i;
    EXPECT_EQ(s.status(), "5 notes");
    ASSERT_TRUE(s.sample->IsPulsing());

    // Every note, the last one included, raises the target to full height once; between notes it
    // eases back down.
    int pulses = 0;
    // The frame limit ends the loop if the pulse never finishes, and the check after it then
    // reports that.
    for (int frame = 0; frame < 200 && s.sample->IsPulsing(); ++frame) {
        s.h.step();
        // Compared exactly, so a note counts only on a frame where the target stands at full
        // height. Staying there for a second frame would count twice and break the total of 5.
        if (s.targetHeight() == Sample::PULSE_SCALE.y) ++pulses;
    }
    EXPECT_FALSE(s.sample->IsPulsing());
    EXPECT_EQ(pulses, 5);
    // The index rests on the last note, 4 for five notes, and does not run past the end.
    EXPECT_EQ(s.sample->currentIndex, 4);
    // The last note has just raised the target, so it needs these frames to ease back down.
    s.h.step(50);
    EXPECT_NEAR(s.targetHeight(), Sample::ORIGIN_SCALE.y, 0.01f);
}

TEST(AuthoringSampleTest, BadPathsShowTheirErrorAndEnableLoadAgain) {
    TempDataDir data;
    SampleScreen s;
    s.h.step();
    // Two stages can fail: a source that cannot be read gives the first kind of message, and a
    // file that is read but holds no usable audio gives "Clip is null!". All cases share one
    // screen, so each must leave it ready for the next.
    const struct {
        std::string path;
        const char* shown;
    } cases[] = {
        {"", "No audio path"},
        {data.file("missing.mp3"), "Get audio clip error!"},
        {"https://example.invalid/song.mp3", "Get audio clip error!"},
        {Fixture("audio/junk.mp3"), "Clip is null!"},
        {Fixture("audio/html_error.mp3"), "Clip is null!"},
        {Fixture("audio"), "Get audio clip error!"},  // a folder
    };
    for (const auto& c : cases) {
        s.LoadPath(c.path);
        EXPECT_TRUE(s.StepUntilLoaded()) << c.path;
        EXPECT_NE(s.status().find(c.shown), std::string::npos) << c.path << ": " << s.status();
        EXPECT_TRUE(s.sample->noteData.empty()) << c.path;
        EXPECT_FALSE(s.sample->IsPulsing()) << c.path;
    }
}

TEST(AuthoringSampleTest, ANewLoadStopsTheRunningPulseAndReadsFileAddresses) {
    TempDataDir data;
    SampleScreen s;
    s.h.step();
    s.LoadPath("file://" + Fixture("audio/clicks_mono_44k.mp3"));
    ASSERT_TRUE(s.StepUntilLoaded());
    ASSERT_EQ(s.sample->noteData.size(), 5u);
    ASSERT_TRUE(s.sample->IsPulsing());

    s.LoadPath(data.file("missing.mp3"));
    // Checked before any frame is stepped: the click itself stops the pulse and drops the old
    // notes, even though the new load is going to fail.
    EXPECT_FALSE(s.sample->IsPulsing());
    EXPECT_TRUE(s.sample->noteData.empty());
    ASSERT_TRUE(s.StepUntilLoaded());
    // A pulse left over from the first track would bring the target to full height on one of these
    // frames.
    for (int frame = 0; frame < 150; ++frame) {
        s.h.step();
        ASSERT_NE(s.targetHeight(), Sample::PULSE_SCALE.y) << frame;
    }
}

TEST(AuthoringSampleTest, LocalFileTakesPathsAndFileAddressesOnly) {
    EXPECT_EQ(Sample::LocalFile("/music/a.mp3"), "/music/a.mp3");
    EXPECT_EQ(Sample::LocalFile("file:///music/a.mp3"), "/music/a.mp3");
    EXPECT_EQ(Sample::LocalFile("relative/a.mp3"), "relative/a.mp3");
    EXPECT_FALSE(Sample::LocalFile(""));
    // Nothing is left after the prefix, so this is refused just like an empty path.
    EXPECT_FALSE(Sample::LocalFile("file://"));
    EXPECT_FALSE(Sample::LocalFile("http://host/a.mp3"));
}

}  // namespace
