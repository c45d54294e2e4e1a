// The looks file: named materials and pictures get their colours from data, and a broken file
// changes nothing but the looks.
#include "engine/GameObject.h"
#include "engine/backend/sdl/Looks.h"
#include "engine/backend/sdl/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeMakers.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using engine::sdl::Looks;
using engine::sdl::WorldPainter;
using gatebeat::test::Harness;

namespace {

TEST(SdlLooksTest, ReadsMaterialsSpritesAndFog) {
    Looks looks;
    std::string error;
    ASSERT_TRUE(looks.Load(R"({
        "fog": {"start": 10, "end": 90},
        "materials": {"Tube": {"color": "#ff000080", "texture": "Rails", "textureScale": [2, 8], "unlit": true},
                      "Plain": {}},
        "sprites": {"Gate0": {"shape": "pane", "color": "#00ff00", "hole": [0, 0.5, 0.25]},
                    "JustColour": {"color": "#0000ff"},
                    "Perfect": {"shape": "word"}, "RankA": {"shape": "word", "text": "A"},
                    "StarBig": {"color": "#ff0000"}},
        "words": [{"word": "StarOff", "shape": "star", "color": [0.25, 0.5, 0.75]}, {"word": "star", "shape": "star"},
                  {"word": "plate", "color": "#00ff0080"}],
        "other": 1
    })", error)) << error;
    const auto* tube = looks.Material("Tube");
    ASSERT_NE(tube, nullptr);
    EXPECT_NEAR(tube->color.r, 1.0f, 1e-6);
    EXPECT_NEAR(tube->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(tube->texture, "Rails");
    EXPECT_EQ(tube->textureScale, (Vector2{2, 8}));
    EXPECT_TRUE(tube->unlit);
    EXPECT_EQ(looks.Material("Plain")->color, Color::white);
    EXPECT_EQ(looks.Material("Nothing"), nullptr);
    const sdl::SpriteArt gate = looks.Art("Gate0");
    EXPECT_EQ(gate.shape, sdl::ArtShape::Pane);
    EXPECT_NEAR(gate.holeY, 0.5f, 1e-6);
    // No look: the word rules, first match first, their words in any case.
    EXPECT_EQ(looks.Art("icon_staroff").fill, (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(looks.Art("StarOn").shape, sdl::ArtShape::Star);
    EXPECT_EQ(looks.Art("StarOn").fill, Color::white);
    EXPECT_EQ(looks.Art("DishPlate").shape, sdl::ArtShape::RoundedRect);  // a rule may give only a colour
    EXPECT_NEAR(looks.Art("DishPlate").fill.a, 128 / 255.0f, 1e-6);
    // A look that only gives a colour keeps the shape of the word rules, or the default one.
    EXPECT_EQ(looks.Art("StarBig").shape, sdl::ArtShape::Star);
    EXPECT_EQ(looks.Art("StarBig").fill, Color::red);
    EXPECT_EQ(looks.Art("JustColour").shape, sdl::ArtShape::RoundedRect);
    EXPECT_EQ(looks.Art("nothing known").shape, sdl::ArtShape::RoundedRect);
    EXPECT_EQ(looks.Art("Perfect").text, "Perfect");  // a word without a text shows its id
    EXPECT_EQ(looks.Art("RankA").text, "A");
    EXPECT_EQ(looks.fogStart, 10.0f);
    EXPECT_EQ(looks.fogEnd, 90.0f);
}

TEST(SdlLooksTest, ABrokenFileIsAnErrorAndLeavesNoLooks) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"{ not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"materials": {"Tube": {"color": "red"}}})", "material Tube"},
        {R"({"materials": {"Tube": {"color": "#12345"}}})", "material Tube"},
        {R"({"materials": {"Tube": {"textureScale": [1, "x"]}}})", "textureScale"},
        {R"({"sprites": {"A": {"shape": "hexagon"}}})", "sprite A"},
        {R"({"sprites": {"A": {"hole": [0, 1, null]}}})", "hole"},
        {R"({"sprites": {"A": {"color": [1, 0.5]}}})", "sprite A"},
        {R"({"sprites": {"A": {"color": [1, 0.5, 2]}}})", "sprite A"},
        {R"({"words": {"star": "star"}})", "words"},
        {R"({"words": [{"shape": "star"}]})", "words[0]"},
        {R"({"words": [{"word": "a"}, {"word": ""}]})", "words[1]"},
        {R"({"words": [{"word": "a", "shape": "hexagon"}]})", "words[0]"},
        {R"({"words": [{"word": "a", "color": "blue"}]})", "words[0]"},
    };
    for (const Case& c : cases) {
        Looks looks;
        std::string error;
        ASSERT_TRUE(looks.Load(R"({"materials": {"Kept": {}}, "words": [{"word": "kept", "shape": "star"}]})", error));
        EXPECT_FALSE(looks.Load(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
        EXPECT_EQ(looks.Material("Kept"), nullptr) << c.json;
        EXPECT_EQ(looks.Art("kept").shape, sdl::ArtShape::RoundedRect) << c.json;
    }
    EXPECT_EQ(sdl::ParseHexColor("#0a0B0c"), (Color{10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 1}));
    EXPECT_FALSE(sdl::ParseHexColor("#-12345"));
    EXPECT_FALSE(sdl::ParseHexColor("0a0b0c0"));
}

TEST(SdlLooksTest, TheShippedLooksFileReads) {
    Looks looks;
    std::string error;
    ASSERT_TRUE(looks.LoadFile(std::string(GATEBEAT_SOURCE_DIR) + "/assets/Looks/looks.json", error)) << error;
    // Its word rules give the game's ids without a look of their own their shapes.
    struct Case {
        const char* id;
        sdl::ArtShape shape;
    };
    const Case cases[] = {
        {"StarOn", sdl::ArtShape::Star},         {"StarOff", sdl::ArtShape::Star},     {"gem", sdl::ArtShape::Diamond},
        {"IconDiamond", sdl::ArtShape::Diamond}, {"gate_fever", sdl::ArtShape::Pane},  {"GatePerfect", sdl::ArtShape::Pane},
        {"btn_pause", sdl::ArtShape::Pause},     {"ButtonClose", sdl::ArtShape::Cross}, {"bg_menu", sdl::ArtShape::Rect},
        {"BackGround", sdl::ArtShape::Rect},     {"btn_back", sdl::ArtShape::Arrow},   {"fever_bar", sdl::ArtShape::Pill},
        {"ball_3", sdl::ArtShape::Circle},       {"glow", sdl::ArtShape::Glow},        {"particle", sdl::ArtShape::Glow},
        {"line", sdl::ArtShape::Stripes},        {"panel_popup", sdl::ArtShape::RoundedRect},
    };
    for (const Case& c : cases) EXPECT_EQ(looks.Art(c.id).shape, c.shape) << c.id;
    // Colours that carry meaning are in the rules; a won and an empty star differ.
    EXPECT_NE(looks.Art("StarOn").fill, looks.Art("StarOff").fill);
    EXPECT_EQ(looks.Art("btn_pause").fill, Color::white);  // the widget's colour shows through
    // A missing file is no error: everything keeps its default look.
    EXPECT_TRUE(looks.LoadFile(std::string(GATEBEAT_SOURCE_DIR) + "/assets/Looks/none.json", error));
    EXPECT_EQ(looks.Material("Tube"), nullptr);
}

TEST(SdlLooksTest, ThePainterTintsNamedMaterialsAndColoursBallsByTheirPicture) {
    Harness h;
    Looks looks;
    std::string error;
    ASSERT_TRUE(looks.Load(R"({"materials": {"Red": {"color": "#ff0000", "unlit": true}, "Hidden": {"color": "#ffffff00"}}})",
                           error));
    auto shape = [](ShapeKind kind, const char* material, const char* texture = "") {
        auto* r = GameObject::Create("S")->AddComponent<Renderer>();
        r->shape = kind;
        r->size = Vector3::one;
        r->material.name = material;
        r->material.texture = texture;
        r->material.color = Color{1, 1, 1, 1} * 0.5f + Color{0, 0, 0, 0.5f};  // grey, opaque
        r->transform()->localPosition = {0, 0, 10};
        return r;
    };
    const sdl::ScreenFit fit = sdl::ScreenFit::Fit(540, 960, 1080, 1920);
    auto paint = [&](Renderer* r) {
        WorldPainter p({}, 0.3f, 1000.0f, fit, &looks);
        p.AddRenderer(*r);
        return p.TakeSorted();
    };
    const auto red = paint(shape(ShapeKind::Cube, "Red"));
    ASSERT_FALSE(red.empty());
    EXPECT_NEAR(red[0].v[0].color.r, 0.5f, 1e-5);  // the look times the material's own colour, unlit
    EXPECT_NEAR(red[0].v[0].color.g, 0.0f, 1e-5);
    EXPECT_TRUE(paint(shape(ShapeKind::Cube, "Hidden")).empty());

    // A maker may colour its meshes by the picture its material's texture names: by the picture's
    // look, or a colour of its own made from the id, so each picture differs without a look too.
    ShapeMakers::Register("test ball", [](const Renderer& r, MeshBuilder& b) {
        b.ColourFromPicture(r.material.texture);
        b.StripedSphere(r.size.x);
    });
    auto ball = [&](const char* texture) {
        Renderer* r = shape(ShapeKind::Cube, "Red", texture);
        r->customShape = "test ball";
        return paint(r);
    };
    const auto ballA = ball("Balls/ball_0");
    const auto ballB = ball("Balls/ball_1");
    ASSERT_FALSE(ballA.empty());
    ASSERT_FALSE(ballB.empty());
    EXPECT_NE(ballA[0].v[0].color, ballB[0].v[0].color);
    ASSERT_TRUE(looks.Load(R"({"sprites": {"Balls/ball_0": {"color": "#00ff00"}}})", error)) << error;
    const auto green = ball("Balls/ball_0");
    ASSERT_FALSE(green.empty());
    for (const auto& t : green) EXPECT_GT(t.v[0].color.g, t.v[0].color.r);  // green, and its lighter stripes
    ASSERT_TRUE(looks.Load(R"({"sprites": {"Balls/ball_0": {"color": "#00ff0000"}}})", error)) << error;
    EXPECT_TRUE(ball("Balls/ball_0").empty());  // a see-through picture hides the mesh
    ShapeMakers::Register("test ball", nullptr);
}

TEST(SdlLooksTest, APanePictureHasItsOpeningCutOut) {
    Looks looks;
    std::string error;
    ASSERT_TRUE(looks.Load(R"({"sprites": {"Porthole": {"shape": "pane", "hole": [0, 0.5, 0.25]}}})", error));
    const auto px = sdl::Rasterize(looks.Art("Porthole"), 64, 64);
    auto alpha = [&](int x, int y) { return px[(y * 64 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(32, 16), 0);   // the hole: half-way up from the centre
    EXPECT_GT(alpha(32, 48), 0);   // the see-through wall below it
    EXPECT_LT(alpha(32, 48), 200);
    EXPECT_GT(alpha(32, 1), alpha(32, 48));  // a brighter rim
    EXPECT_EQ(alpha(0, 0), 0);     // round
}

}  // namespace
