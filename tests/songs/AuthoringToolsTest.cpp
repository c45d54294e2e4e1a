/*
 * Runs the authoring tools against temporary folders and checks both the scene they build and the
 * text they export. BuildMap reads a map's times, places one gate for each along the track and
 * writes the times out again; ExportData turns the key times of a JSON chart into a list of
 * seconds; DoorBuilder swings a gate between two angles. AuthoringFolders redirects the global
 * asset and output paths, and has to exist before the harness builds a scene that reads from them.
 * Unusable input and names that point outside the output folder must leave no file behind.
 */
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "songs/authoring/AuthoringOutput.h"
#include "songs/authoring/BuildMap.h"
#include "songs/authoring/DoorBuilder.h"
#include "songs/authoring/ExportData.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine::GameObject;
using gatebeat::test::Harness;
using gatebeat::test::TempDataDir;
using gatebeat::test::TempDir;

// A made-up assets folder (Resources/DataSong/ and StreamingAssets/) and a fresh authoring folder,
// both put back afterwards.
class AuthoringFolders {
public:
    // The old override is remembered before the body replaces it.
    AuthoringFolders() : previousAssets_(engine::Paths::AssetsPathOverride()) {
        std::filesystem::create_directories(assets_.file("Resources/DataSong"));
        std::filesystem::create_directories(assets_.file("StreamingAssets"));
        engine::Paths::SetAssetsPath(assets_.path());
        // The output folder sits one level inside the temporary one, so a name starting with "../"
        // would still land where a test can look for it.
        AuthoringOutput::SetFolder(output_.file("Parse"));
    }
    // This body runs before the temporary folders are destroyed, so the global paths stop pointing
    // at them first.
    ~AuthoringFolders() {
        engine::Paths::SetAssetsPath(previousAssets_);
        AuthoringOutput::SetFolder("");
    }
    // Must be called before the harness is created, because the map is read while the scene is
    // being built.
    void Map(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(engine::Files::WriteFileAtomic(assets_.file("Resources/DataSong/" + name + ".txt"), text));
    }
    void StreamingAsset(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(engine::Files::WriteFileAtomic(assets_.file("StreamingAssets/" + name), text));
    }
    std::string Output(const std::string& name) const { return output_.file("Parse/" + name); }

private:
    TempDir assets_;
    TempDir output_;
    std::string previousAssets_;
};

// Filled in by the builder when the harness runs it. Declare it before the harness: the tool's
// BallVelocity callback keeps a reference to it.
struct MapScene {
    BuildMap* map = nullptr;
    float ballVelocity = 20.0f;  // units a second, as a ball of speed 2 runs
    GameObject* parent = nullptr;
    GameObject* marker = nullptr;
};

// The map tool with a ball running 20 units a second, its start marker at (1, 2, 3) and a gate template.
std::function<void()> MapBuilder(MapScene& s, std::string mapName) {
    // The scene record is captured by reference so that the test sees the created objects. The
    // name is captured by copy because the parameter is gone by the time the harness calls this.
    return [&s, mapName] {
        s.parent = GameObject::Create("Gates");
        s.marker = GameObject::Create("PosInstan");
        s.marker->transform()->SetPosition({1.0f, 2.0f, 3.0f});
        GameObject* tool = GameObject::Create("BuildMap");
        s.map = tool->AddComponent<BuildMap>();
        // Everything is wired up within the build itself, since the tests expect the gates to be
        // in place without stepping a frame.
        s.map->BallVelocity = [&s] { return s.ballVelocity; };
        s.map->Parent = s.parent->transform();
        s.map->PosInstan = s.marker->transform();
        s.map->SetMapCurrent(mapName);
        // The template hands over its glass inactive, so a test that finds it active knows that
        // the placement switched it on.
        s.map->Door = [](engine::Transform* parent) {
            GameObject* gate = GameObject::Create("Door", parent);
            GameObject* glass = GameObject::Create("Glass", gate);
            glass->SetActive(false);
            gate->AddComponent<DoorBuilder>()->Glass = glass;
            return gate;
        };
    };
}

TEST(AuthoringToolsTest, MapPlacesAGatePerTimeAlongTheTrackAndExportsThem) {
    TempDataDir data;
    AuthoringFolders folders;
    folders.Map("Three", "0.5 1 2.25\n");
    MapScene s;
    Harness h(MapBuilder(s, "Three"));
    const float v = s.ballVelocity;
    ASSERT_GT(v, 0.0f);

    ASSERT_EQ(s.map->LtDoorAtv.size(), 3u);
    // Each time is taken off the queue as its gate is placed, so nothing may be left over.
    EXPECT_TRUE(s.map->QueDataSong.empty());
    const float times[] = {0.5f, 1.0f, 2.25f};
    for (int i = 0; i < 3; ++i) {
        DoorBuilder* gate = s.map->LtDoorAtv[i].get();
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->transform()->parent(), s.parent->transform());
        EXPECT_EQ(gate->TimeStart, times[i]);
        EXPECT_EQ(gate->IsDoor, Data::TypeDoor::Idle);
        EXPECT_EQ(gate->Angle.z, 180.0f);
        EXPECT_TRUE(gate->Glass->activeSelf);
        const engine::Vector3 at = gate->transform()->position();
        EXPECT_FLOAT_EQ(at.x, 1.0f);
        EXPECT_FLOAT_EQ(at.y, 2.0f);
        // Distance is speed times time from the marker's first position: 3 + 20 × 0.5 = 13 for the
        // first gate, then 23 and 48. Only z changes.
        EXPECT_FLOAT_EQ(at.z, 3.0f + v * times[i]);
    }
    // The marker travels with the placement and ends on the last gate, 3 + 20 × 2.25 = 48. Code
    // that reads it later gets that place and not the original start.
    EXPECT_FLOAT_EQ(s.marker->transform()->position().z, 3.0f + v * 2.25f);
    EXPECT_EQ(s.map->TimeCurrent, 2.25f);

    ASSERT_TRUE(s.map->ExportDataMap());
    // The end time is taken from the last gate.
    EXPECT_EQ(s.map->DataFn.EndTime, 2.25f);
    const auto written = engine::Files::ReadFile(folders.Output("Three.txt"));
    ASSERT_TRUE(written) << written.error;
    EXPECT_EQ(written.data, "0.5 1 2.25");  // the times as the map text gave them, in seconds
}

TEST(AuthoringToolsTest, OneTimeLeavesTheMarkerOnItsGate) {
    TempDataDir data;
    AuthoringFolders folders;
    folders.Map("One", "4");
    MapScene s;
    Harness h(MapBuilder(s, "One"));
    ASSERT_EQ(s.map->LtDoorAtv.size(), 1u);
    // With a single time the marker still moves, to 3 + 20 × 4 = 83, the same place as the gate.
    EXPECT_EQ(s.marker->transform()->position(), s.map->LtDoorAtv[0]->transform()->position());
    ASSERT_TRUE(s.map->ExportDataMap());
    EXPECT_EQ(engine::Files::ReadFile(folders.Output("One.txt")).data, "4");
}

TEST(AuthoringToolsTest, MapTextWithABadPiecePlacesNothing) {
    TempDataDir data;
    AuthoringFolders folders;
    // One unreadable piece rejects the whole text, including the valid 1 and 2 before it, so a
    // damaged map never appears half built.
    folders.Map("Bad", "1 2 x3 4");
    MapScene s;
    Harness h(MapBuilder(s, "Bad"));
    EXPECT_TRUE(s.map->LtDoorAtv.empty());
    EXPECT_EQ(s.parent->transform()->childCount(), 0);

    std::string error;
    // Many number parsers accept "nan", but it gives no position on the track. The error names the
    // offending piece.
    EXPECT_FALSE(BuildMap::ParseMapText("1 nan", &error));
    EXPECT_NE(error.find("nan"), std::string::npos);
    // Runs of blanks, leading blanks and both line-end characters all count as separators.
    EXPECT_EQ(BuildMap::ParseMapText("  1.5  2\r\n3 ")->size(), 3u);
    // Empty text is a valid map without times, which is different from a refusal.
    EXPECT_TRUE(BuildMap::ParseMapText("")->empty());
    EXPECT_EQ(BuildMap::Round3(1.23456f), 1.235f);
}

TEST(AuthoringToolsTest, MapExportRefusesAHostileName) {
    TempDataDir data;
    AuthoringFolders folders;
    MapScene s;
    Harness h(MapBuilder(s, "../Escape"));
    EXPECT_FALSE(s.map->ExportDataMap());
    // This name resolves to a place beside the output folder, still inside the temporary one, so
    // the check looks exactly where a stray file would appear.
    EXPECT_FALSE(engine::Files::FileExists(folders.Output("../Escape.txt")));
}

TEST(AuthoringToolsTest, GateSwingsBetweenItsEnds) {
    // A step adds isLeft × speed × dt, here 9 degrees. 180 becomes 189; 230 would become 239, so
    // it is held at 234 and the sign flips; 130 would become 121, so it is held at 126 and the
    // sign flips.
    const struct {
        float z, isLeft, dt, wantZ, wantIsLeft;
    } steps[] = {
        {180.0f, 1.0f, 0.1f, 189.0f, 1.0f},   // plain step
        {230.0f, 1.0f, 0.1f, 234.0f, -1.0f},  // reaches the top: turns back
        {130.0f, -1.0f, 0.1f, 126.0f, 1.0f},  // reaches the bottom: turns back
        {200.0f, -1.0f, 0.0f, 200.0f, -1.0f}, // no time, no move
    };
    for (const auto& c : steps) {
        const auto next = DoorBuilder::SwingStep(c.z, c.isLeft, 90.0f, c.dt);
        EXPECT_FLOAT_EQ(next.angleZ, c.wantZ) << c.z;
        EXPECT_EQ(next.isLeft, c.wantIsLeft) << c.z;
    }

    DoorBuilder* gate = nullptr;
    Harness h([&] { gate = GameObject::Create("Door")->AddComponent<DoorBuilder>(); });
    gate->SpeedRun = 90.0f;
    // Starts 14 degrees below the top and moving up, so at 90 degrees a second it arrives after
    // about 0.16 seconds.
    gate->SetUp(Data::TypeDoor::Rotate, 220.0f, 1.0f, 0.0f);
    bool reachedTop = false;
    float afterTop = 0.0f;
    // Zero can stand for "not recorded yet" because the swing stays between 126 and 234. The frame
    // limit stops the loop if the top is never reached.
    for (int frame = 0; frame < 50 && afterTop == 0.0f; ++frame) {
        h.step();
        // Tested before reachedTop is set, so afterTop takes the angle of the frame after the top
        // and not the top itself.
        if (reachedTop) afterTop = gate->Angle.z;
        // Exact comparison works because a step past the end is set to the limit itself.
        if (gate->Angle.z == DoorBuilder::kMaxAngle) reachedTop = true;
    }
    ASSERT_TRUE(reachedTop);
    EXPECT_LT(afterTop, DoorBuilder::kMaxAngle);
    EXPECT_EQ(gate->IsLeft, -1.0f);
}

TEST(AuthoringToolsTest, ExportDataWritesKeySecondsSectionBySection) {
    TempDataDir data;
    AuthoringFolders folders;
    folders.StreamingAsset("chart.json",
                           R"({"startTime":0,"endTime":9,"section":[{"start":0,"speed":1,"keys":[{"time":1500},{"time":2000}]},)"
                           R"({"start":5,"speed":2,"keys":[]},{"start":6,"speed":2,"keys":[{"time":250.5}]}]})");
    ExportData* exporter = nullptr;
    // The file names are set after the component is added but before the first frame, which is
    // when Start reads them.
    Harness h([&] {
        exporter = GameObject::Create("ExportData")->AddComponent<ExportData>();
        exporter->filename = "chart.json";
        exporter->namefinal = "chart.txt";
    });
    h.step();  // Start runs the export
    const auto written = engine::Files::ReadFile(folders.Output("chart.txt"));
    ASSERT_TRUE(written) << written.error;
    // Key times are divided by 1000: 1500 gives 1.5 and 250.5 gives 0.2505. The values keep their
    // chart order, so 0.2505 comes after 2; section starts are not added and the empty section
    // leaves no gap.
    EXPECT_EQ(written.data, "1.5 2 0.2505");
    EXPECT_EQ(exporter->Data.section.size(), 3u);
}

TEST(AuthoringToolsTest, ExportDataWithoutAUsableInputWritesNothing) {
    TempDataDir data;
    AuthoringFolders folders;
    folders.StreamingAsset("broken.json", R"({"section":[)");
    const struct {
        const char* input;
        const char* output;
    } cases[] = {{"missing.json", "a.txt"}, {"broken.json", "b.txt"}, {"../outside.json", "c.txt"}, {"", "d.txt"}};
    Harness h;
    // Export is called directly and no frame is stepped, so Start does not run it a second time.
    auto make = [](const char* input, const char* output) {
        auto* exporter = GameObject::Create("ExportData")->AddComponent<ExportData>();
        exporter->filename = input;
        exporter->namefinal = output;
        return exporter;
    };
    // Each case has its own output name, so a file written by one case cannot be mistaken for that
    // of another.
    for (const auto& c : cases) {
        EXPECT_FALSE(make(c.input, c.output)->Export()) << c.input;
        EXPECT_FALSE(engine::Files::FileExists(folders.Output(c.output))) << c.input;
    }
    // A good input with a hostile output name is refused too.
    folders.StreamingAsset("good.json", R"({"section":[{"keys":[{"time":1000}]}]})");
    // The input is valid, so the refusal comes from the output name alone. The next line shows
    // this by exporting the same input under a plain name.
    EXPECT_FALSE(make("good.json", "../escape.txt")->Export());
    EXPECT_TRUE(make("good.json", "good.txt")->Export());
    EXPECT_EQ(engine::Files::ReadFile(folders.Output("good.txt")).data, "1");
    EXPECT_FALSE(engine::Files::FileExists(folders.Output("../escape.txt")));
}

}  // namespace
