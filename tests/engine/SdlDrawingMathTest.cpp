// The desktop backend's pure drawing maths: the letterbox, sprite pictures, image fills, text
// layout and which UI draws can show at all. None of it needs a display.
#include "engine/backend/sdl/FillGeometry.h"
#include "engine/backend/sdl/ScreenFit.h"
#include "engine/backend/sdl/SpriteArt.h"
#include "engine/backend/sdl/TextLayout.h"
#include "engine/backend/sdl/UiPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Image;
using engine::Vector2;
using namespace engine::sdl;

// ---- letterbox -------------------------------------------------------------------------------

TEST(ScreenFitTest, KeepsThePortraitPictureWholeAndCentred) {
    struct Case {
        float w, h;
        float x, y, width, height;
    };
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960},       // the default window: exact
        {1080, 960, 270, 0, 540, 960},    // too wide: bars left and right
        {540, 1200, 0, 120, 540, 960},    // too tall: bars above and below
        {1, 1, 0.21875f, 0, 0.5625f, 1},  // tiny, still finite
    };
    for (const Case& c : cases) {
        const ScreenFit f = ScreenFit::Fit(c.w, c.h, 1080, 1920);
        EXPECT_NEAR(f.x, c.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(f.y, c.y, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(f.width, c.width, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(f.height, c.height, 1e-3) << c.w << "x" << c.h;
    }
    EXPECT_GT(ScreenFit::Fit(0, 0, 1080, 1920).scale, 0.0f);  // a zero-size window never divides by 0
}

TEST(ScreenFitTest, WindowPointsMapToScreenPixelsWithYUp) {
    const ScreenFit f = ScreenFit::Fit(1080, 960, 1080, 1920);  // bars of 270 px each side
    const Vector2 topLeft = f.WindowToScreen({270, 0});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 1920, 1e-3);
    const Vector2 bottomRight = f.WindowToScreen({810, 960});
    EXPECT_NEAR(bottomRight.x, 1080, 1e-3);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3);
    // A click in the margin lies outside the screen, so no widget or touch target takes it.
    EXPECT_LT(f.WindowToScreen({10, 480}).x, 0.0f);
    EXPECT_FALSE(f.Contains({10, 480}));
    const Vector2 back = f.ScreenToWindow(f.WindowToScreen({400, 300}));
    EXPECT_NEAR(back.x, 400, 1e-3);
    EXPECT_NEAR(back.y, 300, 1e-3);
    const Vector2 canvasCentre = f.CanvasToWindow({540, 960}, 1080, 1920);
    EXPECT_NEAR(canvasCentre.x, 540, 1e-3);
    EXPECT_NEAR(canvasCentre.y, 480, 1e-3);
}

// ---- sprite pictures -------------------------------------------------------------------------

TEST(SpriteArtTest, IdsTakeTheFirstWordRuleTheyContain) {
    const std::vector<WordRule> rules = {
        {"staroff", ArtShape::Star, engine::Color::gray},
        {"star", ArtShape::Star, engine::Color::yellow},
        {"back", ArtShape::Arrow, engine::Color::white},
        {"bg", ArtShape::Rect, engine::Color::white},
    };
    struct Case {
        const char* id;
        ArtShape shape;
        engine::Color fill;
    };
    const Case cases[] = {
        {"StarOff", ArtShape::Star, engine::Color::gray},       // the particular rule comes first
        {"icon_STAR_on", ArtShape::Star, engine::Color::yellow},  // any case, anywhere in the id
        {"btn_back", ArtShape::Arrow, engine::Color::white},
        {"bg_backdrop", ArtShape::Arrow, engine::Color::white},  // order decides, not the place in the id
        {"panel_popup", ArtShape::RoundedRect, engine::Color::white},
        {"", ArtShape::RoundedRect, engine::Color::white},
    };
    for (const Case& c : cases) {
        const SpriteArt art = ArtFor(c.id, rules);
        EXPECT_EQ(art.shape, c.shape) << c.id;
        EXPECT_EQ(art.fill, c.fill) << c.id;
    }
    EXPECT_EQ(ArtFor("StarOn", {}).shape, ArtShape::RoundedRect);  // no rules: the default picture
    EXPECT_FALSE(ArtFor("bg", rules).NeedsPicture());
}

SpriteArt Shaped(ArtShape shape) {
    SpriteArt art;
    art.shape = shape;
    return art;
}

TEST(SpriteArtTest, PicturesAreSoftEdgedShapesOfTheAskedSize) {
    auto alphaAt = [](const std::vector<std::uint8_t>& px, int w, int x, int y) { return px[(y * w + x) * 4 + 3]; };
    const auto circle = Rasterize(Shaped(ArtShape::Circle), 64, 64);
    ASSERT_EQ(circle.size(), 64u * 64u * 4u);
    EXPECT_EQ(alphaAt(circle, 64, 32, 32), 255);  // inside
    EXPECT_EQ(alphaAt(circle, 64, 0, 0), 0);      // corner outside
    int partial = 0;
    for (int x = 0; x < 64; ++x) {
        const int a = alphaAt(circle, 64, x, 32);
        if (a > 0 && a < 255) ++partial;
    }
    EXPECT_GE(partial, 2);  // an anti-aliased edge on each side

    // A wide button keeps round corners of the same size instead of stretching them.
    const auto wide = Rasterize(SpriteArt{}, 200, 50);
    EXPECT_EQ(alphaAt(wide, 200, 100, 25), 255);
    EXPECT_EQ(alphaAt(wide, 200, 0, 0), 0);
    EXPECT_EQ(alphaAt(wide, 200, 30, 3), 255);  // the top edge is straight past the corner
    EXPECT_EQ(alphaAt(wide, 200, 1, 1), 0);  // the corner is cut round
    // Degenerate sizes still give a picture.
    EXPECT_EQ(Rasterize(Shaped(ArtShape::Star), 0, -3).size(), 4u);
}

// ---- image fills -----------------------------------------------------------------------------

float Area(const std::vector<Vector2>& tris) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector2 p = tris[i], q = tris[i + 1], r = tris[i + 2];
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

TEST(FillGeometryTest, TheFilledAreaFollowsTheAmountForEveryMethod) {
    using M = Image::FillMethod;
    for (M method : {M::Horizontal, M::Vertical, M::Radial90, M::Radial180, M::Radial360})
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : {true, false})
                for (float amount : {0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
                    const auto tris = FillTriangles(method, origin, clockwise, amount);
                    ASSERT_EQ(tris.size() % 3, 0u);
                    for (const Vector2& p : tris) {
                        ASSERT_GE(p.x, -1e-4f);
                        ASSERT_LE(p.x, 1.0001f);
                        ASSERT_GE(p.y, -1e-4f);
                        ASSERT_LE(p.y, 1.0001f);
                    }
                    // Radial fills sweep angles, not areas; their area only equals the amount at
                    // the quarters, and grows with the amount in between.
                    if (method == M::Horizontal || method == M::Vertical || amount == 0.5f || amount == 1.0f ||
                        (method == M::Radial360 && amount == 0.25f)) {
                        EXPECT_NEAR(Area(tris), amount, 2e-3) << int(method) << " " << origin << " " << amount;
                    }
                }
    EXPECT_TRUE(FillTriangles(M::Radial360, 0, true, 0.0f).empty());
    EXPECT_TRUE(FillTriangles(M::Horizontal, 0, true, std::nanf("")).empty());
}

TEST(FillGeometryTest, OriginsAndDirectionsPickTheSide) {
    using M = Image::FillMethod;
    auto centroid = [](const std::vector<Vector2>& t) {
        Vector2 c;
        for (const Vector2& p : t) c = c + p;
        return c / static_cast<float>(t.size());
    };
    EXPECT_LT(centroid(FillTriangles(M::Horizontal, Image::Left, true, 0.3f)).x, 0.5f);
    EXPECT_GT(centroid(FillTriangles(M::Horizontal, Image::Right, true, 0.3f)).x, 0.5f);
    EXPECT_LT(centroid(FillTriangles(M::Vertical, Image::Bottom, true, 0.3f)).y, 0.5f);
    EXPECT_GT(centroid(FillTriangles(M::Vertical, Image::Top, true, 0.3f)).y, 0.5f);
    // A radial fill from the top, clockwise, covers the top-right quarter first.
    const Vector2 c = centroid(FillTriangles(M::Radial360, 2, true, 0.25f));
    EXPECT_GT(c.x, 0.5f);
    EXPECT_GT(c.y, 0.5f);
    const Vector2 ccw = centroid(FillTriangles(M::Radial360, 2, false, 0.25f));
    EXPECT_LT(ccw.x, 0.5f);
}

// ---- text layout -----------------------------------------------------------------------------

// Every character is 10 px wide per 20 px of size; ascent 0.8 and height 1.2 of the size.
class FakeFont final : public TextMeasure {
public:
    float Width(std::string_view s, const TextStyle& st) override {
        return static_cast<float>(s.size()) * st.pixelSize * 0.5f;
    }
    float Ascent(const TextStyle& st) override { return st.pixelSize * 0.8f; }
    float Height(const TextStyle& st) override { return st.pixelSize * 1.2f; }
};

std::vector<TextSpan> Spans(std::vector<std::pair<std::string, int>> parts) {
    std::vector<TextSpan> out;
    for (auto& [text, size] : parts) out.push_back({text, {size}, engine::Color::white});
    return out;
}

std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> lines;
    float lastY = -1e9f;
    for (const PlacedText& p : r.pieces) {
        if (p.y > lastY + 1.0f || lines.empty()) lines.emplace_back();
        else lines.back() += " ";
        lines.back() += p.text;
        lastY = p.y;
    }
    return lines;
}

TEST(TextLayoutTest, WrapsAtSpacesBreaksAtNewlinesAndKeepsLongWordsWhole) {
    FakeFont font;
    TextBox box;
    box.width = 100;  // ten characters of size 20
    box.height = 1000;
    const auto r = LayoutText(Spans({{"one two three four\nfive supercalifragilistic x", 20}}), box, font);
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"one two", "three four", "five", "supercalifragilistic", "x"}));
    EXPECT_FALSE(r.fits);  // the long word overflows
    // Without wrapping only the newline breaks.
    box.wrap = false;
    EXPECT_EQ(LayoutText(Spans({{"one two three four\nfive", 20}}), box, font).lines, 2);
}

TEST(TextLayoutTest, AlignsLinesAndSharesTheBaselineBetweenSizes) {
    FakeFont font;
    TextBox box;
    box.width = 200;
    box.height = 100;
    box.anchorX = 0.5f;
    box.anchorY = 0.5f;
    // "57<size=20>%</size>": two sizes on one line.
    const auto r = LayoutText(Spans({{"57", 40}, {"%", 20}}), box, font);
    ASSERT_EQ(r.pieces.size(), 2u);
    const float width = 2 * 20 + 10;
    EXPECT_NEAR(r.pieces[0].x, (200 - width) / 2, 1e-3);
    EXPECT_NEAR(r.pieces[1].x, r.pieces[0].x + 40, 1e-3);
    // Same baseline: top + ascent agree.
    EXPECT_NEAR(r.pieces[0].y + 32, r.pieces[1].y + 16, 1e-3);
    EXPECT_NEAR(r.height, 48, 1e-3);
    EXPECT_NEAR(r.pieces[0].y, (100 - 48) / 2, 1e-3);
}

TEST(TextLayoutTest, TruncatesLinesBelowTheBoxButKeepsTheFirst) {
    FakeFont font;
    TextBox box;
    box.width = 1000;
    box.height = 30;  // room for one line of size 20 (24 px)
    EXPECT_EQ(LayoutText(Spans({{"a\nb\nc", 20}}), box, font).lines, 1);
    box.height = 5;
    EXPECT_EQ(LayoutText(Spans({{"a\nb", 20}}), box, font).lines, 1);
    box.truncate = false;
    EXPECT_EQ(LayoutText(Spans({{"a\nb\nc", 20}}), box, font).lines, 3);
}

TEST(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    FakeFont font;
    TextBox box;
    box.width = 100;
    box.height = 30;
    box.wrap = false;
    // 20 characters: fits at size 10 (width 100), not above.
    const auto r = LayoutTextBestFit(Spans({{"abcdefghijklmnopqrst", 40}}), 40, 6, 40, box, font);
    ASSERT_EQ(r.pieces.size(), 1u);
    EXPECT_EQ(r.pieces[0].style.pixelSize, 10);
    EXPECT_TRUE(r.fits);
    // Never below the minimum, even when nothing fits.
    const auto small = LayoutTextBestFit(Spans({{"abcdefghijklmnopqrst", 40}}), 40, 20, 40, box, font);
    EXPECT_EQ(small.pieces[0].style.pixelSize, 20);
}

TEST(TextLayoutTest, ElidingKeepsTheLongestStartThatFitsWithAnEllipsis) {
    // The fake font measures bytes: "…" is three of them, so ten bytes fill the 100 px line.
    struct Case {
        std::string text;
        bool wrap;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"abcdefghij", false, 100, {"abcdefghij"}},                  // fits: left whole
        {"abcdefghijk", false, 100, {"abcdefg\u2026"}},              // one character too many
        {"abcdef ghijk", false, 100, {"abcdef\u2026"}},              // no space before the mark
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", false, 100, {"\u00e9\u00e9\u00e9\u2026"}},  // never half a character
        {"one two three four", true, 100, {"one two\u2026"}},        // the second line would not fit the height
        {std::string(120, 'W'), true, 100, {"WWWWWWW\u2026"}},       // one long word in a wrapping box
        {"abcdef", false, 20, {"\u2026"}},                          // nothing fits: the mark alone
    };
    FakeFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextBox box;
        box.width = c.width;
        box.height = 30;  // one line of size 20
        box.wrap = c.wrap;
        const auto r = LayoutTextElided(Spans({{c.text, 20}}), box, font);
        EXPECT_EQ(Lines(r), c.lines);
        EXPECT_EQ(r.fits, c.width >= 30);
    }
    // Runs of several sizes are cut in the run that overflows and keep the runs before it.
    TextBox box;
    box.width = 100;
    box.height = 30;
    box.wrap = false;
    const auto r = LayoutTextElided(Spans({{"abcd", 20}, {"efghijk", 20}}), box, font);
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_EQ(r.pieces[0].text, "abcd");
    EXPECT_EQ(r.pieces[1].text, "efg\u2026");
    EXPECT_TRUE(r.fits);
}

TEST(TextLayoutTest, EmptyAndSpaceOnlyTextsDrawNothing) {
    FakeFont font;
    TextBox box;
    box.width = 100;
    box.height = 100;
    EXPECT_TRUE(LayoutText({}, box, font).pieces.empty());
    EXPECT_TRUE(LayoutText(Spans({{"   ", 20}}), box, font).pieces.empty());
    EXPECT_EQ(Lines(LayoutText(Spans({{"aaaaaaaaa bbbb", 20}}), box, font)), (std::vector<std::string>{"aaaaaaaaa", "bbbb"}));
}

// ---- which draws can show --------------------------------------------------------------------

TEST(CanShowTest, DrawsOutsideTheScreenOrTheirMaskAreLeftOutTurnedOnesByWhereTheyTurnTo) {
    using engine::Rect;
    // A half turn about the canvas centre (540, 960) takes the bottom-left corner to the top-right.
    engine::ui::Turn halfTurn;
    halfTurn.a = -1.0f;
    halfTurn.d = -1.0f;
    halfTurn.tx = 1080.0f;
    halfTurn.ty = 1920.0f;
    struct Case {
        const char* name;
        UiDraw::Kind kind;
        Rect rect;
        std::optional<Rect> clip;
        engine::ui::Turn turn;
        bool shown;
    };
    const Rect list(90, 400, 900, 1300);
    const std::vector<Case> cases = {
        {"on the screen", UiDraw::Kind::Image, Rect(100, 100, 200, 200), std::nullopt, {}, true},
        {"left of the screen", UiDraw::Kind::Image, Rect(-300, 100, 200, 200), std::nullopt, {}, false},
        {"above the screen", UiDraw::Kind::Image, Rect(100, 1920, 200, 200), std::nullopt, {}, false},
        {"touching the screen's edge only", UiDraw::Kind::Image, Rect(1080, 100, 50, 50), std::nullopt, {}, false},
        {"one unit on the screen", UiDraw::Kind::Image, Rect(1079, 100, 50, 50), std::nullopt, {}, true},
        {"row inside its list", UiDraw::Kind::Image, Rect(90, 1500, 880, 210), list, {}, true},
        {"row scrolled below its list", UiDraw::Kind::Image, Rect(90, 100, 880, 210), list, {}, false},
        {"mask off the screen", UiDraw::Kind::Image, Rect(100, 100, 200, 200), Rect(-500, 0, 400, 400), {}, false},
        {"turned off the screen", UiDraw::Kind::Image, Rect(100, 100, 200, 200), std::nullopt,
         [] { engine::ui::Turn t; t.tx = -2000.0f; return t; }(), false},
        {"half turn from beyond one corner to beyond the other", UiDraw::Kind::Image, Rect(1200, 2000, 100, 100), std::nullopt, halfTurn, false},
        {"turned from off the screen onto it", UiDraw::Kind::Image, Rect(-150, -150, 100, 100), std::nullopt,
         [] { engine::ui::Turn t; t.tx = 300.0f; t.ty = 300.0f; return t; }(), true},
        {"half turn of a corner piece", UiDraw::Kind::Image, Rect(0, 0, 100, 100), std::nullopt, halfTurn, true},
        // A text may spill out of its box: one just below the list still counts.
        {"text box just below its list", UiDraw::Kind::Text, Rect(90, 340, 880, 50), list, {}, true},
        {"text far below its list", UiDraw::Kind::Text, Rect(90, 100, 880, 50), list, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDraw d;
        d.kind = c.kind;
        d.rect = c.rect;
        d.clip = c.clip;
        d.turn = c.turn;
        EXPECT_EQ(CanShow(d), c.shown);
    }
}

}  // namespace
