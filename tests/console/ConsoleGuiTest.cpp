// The console drawn with Dear ImGui on a context of the test's own (no window): both faces draw,
// and the mouse opens, drags and closes them.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>

#include "console/GMCommandMobileConsole.h"
#include "console/HUDFPS.h"
#include "engine/Debug.h"
#include "tests/support/Harness.h"

namespace {

using Tarq::GMConsole::GMCommandMobileConsole;
using Tarq::GMConsole::LogInfoFilter;

class ConsoleGui : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        harness = std::make_unique<gatebeat::test::Harness>([this] {
            engine::GameObject* go = engine::GameObject::Create("GMCommand");
            gm = go->AddComponent<GMCommandMobileConsole>();
            gm->render = true;
            hud = go->AddComponent<Melvaran::Utils::HUDFPS>();
            hud->render = true;
            hud->startRect = {300.0f, 40.0f, 75.0f, 50.0f};
        });
        harness->step();
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {540.0f, 960.0f};
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override {
        ImGui::DestroyContext();
        harness.reset();
        engine::Debug::ClearCallback();
        engine::Debug::SetEcho(true);
    }

    void Frame() {
        ImGui::NewFrame();
        harness->engine().DispatchOnGUI();
        ImGui::Render();
        ASSERT_NE(ImGui::GetDrawData(), nullptr);
    }
    void MouseAt(float x, float y, bool down) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = {x, y};
        io.MouseDown[0] = down;
        Frame();
    }
    void Click(float x, float y) {
        MouseAt(x, y, false);
        MouseAt(x, y, true);
        MouseAt(x, y, false);
    }

    std::unique_ptr<gatebeat::test::Harness> harness;
    GMCommandMobileConsole* gm = nullptr;
    Melvaran::Utils::HUDFPS* hud = nullptr;
};

TEST_F(ConsoleGui, TheBoxOpensTheWindowAndItsButtonsWork) {
    for (int i = 0; i < 45; ++i) engine::Debug::LogWarning("entry " + std::to_string(i));
    engine::Debug::LogError(std::string(1500, 'e'));
    Frame();
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
    EXPECT_FALSE(gm->IsshowGM());

    // "Open GM" lies along the bottom of the box at (80, 40, 75, 50).
    Click(117.0f, 78.0f);
    EXPECT_TRUE(gm->IsshowGM());
    Frame();

    // The bottom row: "Clear Logs", "Show Logs Full  ", "Close GM", each a third of W - 80.
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float third = (540.0f - 80.0f - 2.0f * spacing) / 3.0f;
    Click(40.0f + third + spacing + third / 2.0f, 960.0f - 45.0f);
    EXPECT_TRUE(gm->isShowLogFull);

    gm->OnClickShowLogType();
    Frame();
    gm->OnLogFilterChange(LogInfoFilter::ERROR);
    gm->indexPage = 0;
    Frame();

    Click(40.0f + 2.0f * (third + spacing) + third / 2.0f, 960.0f - 45.0f);
    EXPECT_FALSE(gm->IsshowGM());

    // Opened again, the entry has the keyboard at once, and Escape closes the window.
    gm->OnClickOpenGM();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(ImGui::GetIO().WantTextInput);
    ImGuiIO& io = ImGui::GetIO();
    io.KeyMap[ImGuiKey_Escape] = 27;
    io.KeysDown[27] = true;
    Frame();
    io.KeysDown[27] = false;
    Frame();
    EXPECT_FALSE(gm->IsshowGM());
    Click(40.0f + third / 2.0f, 960.0f - 45.0f);  // the window is closed: nothing is cleared
    EXPECT_EQ(gm->dicLogs->Count(LogInfoFilter::WARNING), 45u);
}

TEST_F(ConsoleGui, TheBoxesAreDraggedAndKeepTheirPlace) {
    Frame();
    MouseAt(150.0f, 45.0f, false);
    MouseAt(150.0f, 45.0f, true);
    MouseAt(200.0f, 145.0f, true);
    MouseAt(250.0f, 245.0f, true);
    MouseAt(250.0f, 245.0f, false);
    Frame();
    EXPECT_FLOAT_EQ(gm->startRect.x, 180.0f);
    EXPECT_FLOAT_EQ(gm->startRect.y, 240.0f);
    EXPECT_FLOAT_EQ(hud->startRect.x, 300.0f);

    // A box that may not be dragged stays.
    hud->allowDrag = false;
    Frame();
    MouseAt(340.0f, 65.0f, false);
    MouseAt(340.0f, 65.0f, true);
    MouseAt(440.0f, 165.0f, true);
    MouseAt(440.0f, 165.0f, false);
    EXPECT_FLOAT_EQ(hud->startRect.x, 300.0f);
    EXPECT_FLOAT_EQ(hud->startRect.y, 40.0f);
}

}  // namespace
