// The console's test screen opens the note-sample screen of the song authoring tools.
#include "console/ConsoleScenes.h"
#include "songs/authoring/Sample.h"
#include "songs/authoring/SampleScene.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

namespace {

using gatebeat::test::Harness;
using gatebeat::test::TempDataDir;
using gatebeat::test::UiDriver;

// Starts the harness on the console's test scene with the sample scene registered beside it, then
// clicks ConsoleTest/NoteSample. Two steps later the NoteSample object must carry a Sample
// component and ConsoleTest must be gone, which shows the scene was replaced, not added.
TEST(AuthoringSampleTest, TheConsoleTestScreenOpensTheSampleScreen) {
    TempDataDir data;
    Harness h(&Tarq::GMConsole::BuildTestScene, Tarq::GMConsole::kTestSceneName);
    h.registerScene(kSampleSceneIndex, kSampleSceneName, &BuildSampleScene);
    UiDriver ui(h);
    ASSERT_TRUE(ui.Click("ConsoleTest/NoteSample"));
    h.step(2);
    ASSERT_NE(h.find("NoteSample"), nullptr);
    EXPECT_NE(h.find("NoteSample")->GetComponent<Sample>(), nullptr);
    EXPECT_EQ(h.find("ConsoleTest"), nullptr);
}

}  // namespace
