// The pictures the menu tables choose between, drawn by the desktop's painter: each choice must look
// different from the others of its table, and none may be the plain shape an unknown id gets.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/backend/sdl/Looks.h"
#include "engine/backend/sdl/PictureCheck.h"
#include "engine/ui/Image.h"
#include "menus/AchievementManager.h"
#include "menus/InitStyleArt.h"
#include "menus/LoopScrollVertical.h"
#include "menus/settingController.h"
#include "menus/thanhSong.h"
#include "songs/FileBrowser.h"
#include "tests/menus/ShopFixture.h"
#include "tests/support/WordSymbols.h"

namespace {

using namespace gatebeat::test;

constexpr int kSize = 96;

// The share of pixels where the two pictures differ clearly in some channel.
double DifferentShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(a[i + c]) - int(b[i + c])));
        if (most > 40) ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(a.size() / 4);
}

class MenuPicturesTest : public ShopTest {
protected:
    engine::sdl::Looks looks;

    void SetUp() override {
        ShopTest::SetUp();
        std::string error;
        ASSERT_TRUE(looks.LoadFile(engine::Paths::assetsPath() + "/Looks/looks.json", error)) << error;
    }

    std::vector<std::uint8_t> Draw(const std::string& id) {
        std::string error;
        auto pixels = engine::sdl::DrawSpriteOffscreen(id, kSize, looks, error);
        EXPECT_FALSE(pixels.empty()) << id << ": " << error;
        return pixels;
    }

    // Every picture of the table differs from each other one and from an unknown id's shape.
    void ExpectDistinct(const std::string& table, const std::vector<std::string>& ids) {
        SCOPED_TRACE(table);
        ASSERT_GE(ids.size(), 2u);
        const auto plain = Draw("no picture has this name");
        std::vector<std::vector<std::uint8_t>> drawn;
        for (const std::string& id : ids) drawn.push_back(Draw(id));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_GT(DifferentShare(drawn[i], plain), 0.05) << ids[i] << " is drawn as the plain shape";
            for (std::size_t j = i + 1; j < ids.size(); ++j)
                EXPECT_GT(DifferentShare(drawn[i], drawn[j]), 0.03) << ids[i] << " looks like " << ids[j];
        }
    }
};

TEST_F(MenuPicturesTest, EveryPictureATableChoosesLooksLikeItself) {
    LaunchHome(BuiltInSongs());
    OpenMode(0);
    harness->step();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->LoopScroll->LstSong.empty());
    const thanhSong* row = menu->LoopScroll->LstSong.front().get();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(SelectMode::instance, nullptr);
    ASSERT_NE(AchievementManager::instance, nullptr);

    ExpectDistinct("row rank icons", {row->rankIconlst.begin(), row->rankIconlst.end()});
    ExpectDistinct("mode panel rank icons", {SelectMode::instance->rankIconlst.begin(), SelectMode::instance->rankIconlst.end()});
    ExpectDistinct("CDs", menu->CDs);
    ExpectDistinct("backgrounds", menu->BGs);
    // Bars 4 and 5 are frames drawn over a bar: compared with the bars they are mostly see-through.
    ExpectDistinct("row bars", menu->BarSongs);
    ExpectDistinct("achievement icons", AchievementManager::instance->avatalogo);
    ExpectDistinct("like mark", menu->sprLike);
    ExpectDistinct("stars", menu->sprStar);
    ExpectDistinct("row play button", menu->sprbtnPlay);
    std::vector<std::string> balls, trails, themes;
    for (const auto& ball : DefinitionAssets::Balls()) balls.push_back(ball.Spcharacter);
    for (const auto& trail : DefinitionAssets::Trails()) trails.push_back(trail.Strail);
    for (const auto& theme : DefinitionAssets::Themes()) themes.push_back(theme.Sprt);
    ExpectDistinct("balls", balls);
    ExpectDistinct("trails", trails);
    ExpectDistinct("theme cards", themes);
    ExpectDistinct("main button", {SelectMode::instance->SelectSP, SelectMode::instance->SelectedSP,
                                   SelectMode::instance->LockbyGem, SelectMode::instance->LockbyAds});
    const auto* banner = harness->find(At(kMode, "Art"))->GetComponent<InitStyleArt>();
    ASSERT_NE(banner, nullptr);
    ExpectDistinct("theme banners", banner->ArtStyles);
    const auto* settings = harness->find("Vornell/Home/PanelSetting")->GetComponent<settingController>();
    ASSERT_NE(settings, nullptr);
    ExpectDistinct("settings switches", {settings->sprON, settings->sprOff});
    const auto* browser = harness->find("Vornell/FileBrowser")->GetComponent<Ostrel::FileBrowser>();
    ASSERT_NE(browser, nullptr);
    ExpectDistinct("file browser rows", {browser->FolderIcon, browser->FileIcon});
    ExpectDistinct("home gift box, wrapped and opened", {"gift_box_closed", "gift_box_open"});
}

}  // namespace

// A price or a caption is written over these pictures, so each must be a button's plate, never a
// shape its name happens to suggest (a gem, a heart, a play triangle) that the words would cover.
TEST(MenuPictures, PicturesThatCarryWordsAreButtonPlates) {
    engine::sdl::Looks looks;
    std::string error;
    ASSERT_TRUE(looks.LoadFile(engine::Paths::assetsPath() + "/Looks/looks.json", error)) << error;
    for (const char* id : {"button_gem", "ReviveFree", "ReviveAds", "Replay", "ReplayEndless", "ButtonVideo", "ButtonQuiet"})
        EXPECT_EQ(looks.Art(id).shape, engine::sdl::ArtShape::RoundedRect) << id;
}

// A picture without a look of its own takes its shape from a word in its id; where that shape is a
// symbol (an arrow, a cross, a play mark, a gate pane...) the word must mean it, or a tab's
// backing turns into a back arrow and a grade label into a gate. Every such id of the home screen
// and its panels is listed here with the symbol it stands for.
TEST_F(MenuPicturesTest, PicturesThatTakeASymbolFromTheirNameMeanIt) {
    using engine::sdl::ArtShape;
    LaunchHome(BuiltInSongs());
    OpenMode(0);
    harness->step();
    const std::string sprites = engine::Paths::assetsPath() + "/Sprites";
    // What the pictures show now, and what the screens swap in later (stars, buttons, file rows).
    std::vector<std::string> ids{menu->sprStar.begin(), menu->sprStar.end()};
    ASSERT_NE(SelectMode::instance, nullptr);
    for (const std::string& id : {SelectMode::instance->SelectSP, SelectMode::instance->SelectedSP,
                                  SelectMode::instance->LockbyGem, SelectMode::instance->LockbyAds})
        ids.push_back(id);
    if (const auto* browser = harness->find("Vornell/FileBrowser")->GetComponent<Ostrel::FileBrowser>())
        for (const std::string& id : {browser->FolderIcon, browser->FileIcon, browser->SongIcon}) ids.push_back(id);
    for (engine::GameObject* root : harness->roots())
        for (const engine::Image* image : root->GetComponentsInChildren<engine::Image>(true)) ids.push_back(image->sprite);
    const std::map<std::string, ArtShape> meant{
        {"arrow_back", ArtShape::Arrow}, {"button_play", ArtShape::Play},     {"check_current", ArtShape::Check},
        {"close", ArtShape::Cross},      {"exit", ArtShape::Cross},           {"gem", ArtShape::Diamond},
        {"gift_box", ArtShape::Gift},    {"icon_close", ArtShape::Cross},     {"star", ArtShape::Star},
        {"star_off", ArtShape::Star},    {"star_on", ArtShape::Star},         {"tick", ArtShape::Check},
        {"toggle_check", ArtShape::Check},
    };
    ExpectWordSymbolsMeant(looks, ids, sprites, meant);
}
