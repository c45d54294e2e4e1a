// The pictures of the play display as the desktop draws them: the grade labels read as their words
// in and out of fever (the fever look is a sprite of its own, not a gate pane borrowed from the word
// "perfect" in its name), and the fever bar has a colour and a track under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/backend/sdl/Looks.h"
#include "engine/ui/Image.h"
#include "tests/play/GamePlaySceneFixture.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WordSymbols.h"

using engine::sdl::ArtShape;
using playtest::GamePlaySceneFixture;

TEST(PlayPictures, GradeLabelsReadAsWordsAndTheFeverBarShowsItsFill) {
    engine::sdl::Looks looks;
    std::string error;
    ASSERT_TRUE(looks.LoadFile(engine::Paths::assetsPath() + "/Looks/looks.json", error)) << error;
    GamePlaySceneFixture f({60.0f});

    for (const auto* grade : {&f.ctrl->perfectsprt, &f.ctrl->greatsprrt}) {
        const auto normal = looks.Art((*grade)[0]);
        const auto fever = looks.Art((*grade)[1]);
        for (const auto& art : {normal, fever}) {
            EXPECT_EQ(art.shape, ArtShape::Word) << (*grade)[0];
            EXPECT_FALSE(art.text.empty()) << (*grade)[0];
        }
        EXPECT_EQ(fever.text, normal.text);
        EXPECT_NE(fever.fill, normal.fill) << (*grade)[1] << " looks like " << (*grade)[0];
    }

    gatebeat::test::UiDriver ui(*f.harness);
    const auto fill = looks.Art(ui.SpriteAt("GamePlayControl/PlayDisplay/FeverFill"));
    EXPECT_EQ(fill.shape, ArtShape::Pill);
    EXPECT_NE(fill.fill, engine::Color::white) << "the fever fill is a plain white bar";
    EXPECT_FALSE(ui.SpriteAt("GamePlayControl/PlayDisplay/FeverTrack").empty()) << "no track under the fever bar";
}

// A picture without a look of its own takes its shape from a word in its id; where that shape is a
// symbol the word must mean it (the fever grades once became gate panes through "perfect"). Every
// such id of the play display, its pop-ups and the result screen, with the symbol it stands for.
TEST(PlayPictures, PicturesThatTakeASymbolFromTheirNameMeanIt) {
    engine::sdl::Looks looks;
    std::string error;
    ASSERT_TRUE(looks.LoadFile(engine::Paths::assetsPath() + "/Looks/looks.json", error)) << error;
    GamePlaySceneFixture f({60.0f});
    const std::string sprites = engine::Paths::assetsPath() + "/Sprites";
    // What the pictures show now, and what the display swaps in later (the grades in fever, the stars).
    std::vector<std::string> ids{f.ctrl->StarSL, f.ctrl->StarNot};
    for (const auto* grade : {&f.ctrl->perfectsprt, &f.ctrl->greatsprrt}) ids.insert(ids.end(), grade->begin(), grade->end());
    for (engine::GameObject* root : f.harness->roots())
        for (const engine::Image* image : root->GetComponentsInChildren<engine::Image>(true)) ids.push_back(image->sprite);
    const std::map<std::string, ArtShape> meant{{"Gem", ArtShape::Diamond}, {"StarOff", ArtShape::Star}, {"StarOn", ArtShape::Star}};
    gatebeat::test::ExpectWordSymbolsMeant(looks, ids, sprites, meant);
}
