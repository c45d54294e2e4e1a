// The pure parts of the UI: markup of the game's texts, scroll motion, layout slots.
#include "engine/ui/LayoutMath.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

// ---- markup ---------------------------------------------------------------------------------

TEST(RichText, SplashPercentKeepsNumberAtBaseSizeAndPercentSmall) {
    auto runs = ParseRichText("57<size=20>%</size>");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "57");
    // A size of 0 means that no size tag applies and the base size is used.
    EXPECT_EQ(runs[0].size, 0);
    EXPECT_EQ(runs[1].text, "%");
    EXPECT_EQ(runs[1].size, 20);
}

TEST(RichText, NestedColorAndSizeApplyTogetherAndUnwind) {
    auto runs = ParseRichText("a<color=#FF8000>b<size=30>c</size>d</color>e");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0], (RichTextRun{"a"}));
    // Colours are packed as red, green, blue, alpha from the top byte down. Six digits get an
    // alpha of FF, so FF8000 becomes FF8000FF; eight digits, as in the last case here, bring their
    // own.
    EXPECT_EQ(runs[1], (RichTextRun{"b", 0, true, 0xFF8000FFu}));
    EXPECT_EQ(runs[2], (RichTextRun{"c", 30, true, 0xFF8000FFu}));
    EXPECT_EQ(runs[3], (RichTextRun{"d", 0, true, 0xFF8000FFu}));
    EXPECT_EQ(runs[4], (RichTextRun{"e"}));
    auto alpha = ParseRichText("<color=#11223344>x</color>");
    ASSERT_EQ(alpha.size(), 1u);
    EXPECT_EQ(alpha[0].rgba, 0x11223344u);
}

// A tag that counts vanishes from the shown text, while one that is refused stays in it character
// by character, so comparing the stripped text tells which tags were taken as markup.
TEST(RichText, MalformedMarkupStaysLiteral) {
    struct Case { const char* in; const char* shown; };
    const Case cases[] = {
        {"<size=20>%", "<size=20>%"},                       // never closed
        {"50%</size>", "50%</size>"},                       // stray end tag
        {"<size=abc>x</size>", "<size=abc>x</size>"},       // bad number
        {"<size=0>x</size>", "<size=0>x</size>"},           // size out of range
        {"<size=99999>x</size>", "<size=99999>x</size>"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<color=red>x</color>", "<color=red>x</color>"},   // names are not part of our markup
        {"<u>x</u>", "<u>x</u>"},                           // unknown tag
        {"<b><i>x</b></i>", "<b>x</b>"},                     // crossed nesting: only the inner pair counts
        {"a < b > c", "a < b > c"},
        {"<b>bold</b> & <i>it</i>", "bold & it"},
        {"<size=20><size=10>x</size></size>", "x"},
        {"<", "<"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.in), c.shown) << c.in;
}

TEST(RichText, Utf8IsKeptAndBrokenBytesReplaced) {
    EXPECT_EQ(SanitizeUtf8("Sơn Tùng – 青い"), "Sơn Tùng – 青い");
    // The literal is split because a hex escape takes every hex digit that follows, and the 'b'
    // would become part of it.
    EXPECT_EQ(SanitizeUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(SanitizeUtf8("\xC3"), "\xEF\xBF\xBD");                  // truncated sequence
    // Replacement goes byte by byte: the two bytes of the overlong form give two replacement
    // characters, and the three of the surrogate below give three.
    EXPECT_EQ(SanitizeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");   // overlong '/'
    EXPECT_EQ(SanitizeUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
    EXPECT_EQ(SanitizeUtf8("\xF4\x90\x80\x80").find("\xF4\x90"), std::string::npos);  // > U+10FFFF
}

// ---- scroll motion ---------------------------------------------------------------------------

TEST(ScrollMath, RubberDeltaGrowsButNeverReachesTheViewSize) {
    // Starting from 0 makes the first result prove itself positive; after that, each must exceed
    // the one before.
    float previous = 0.0f;
    for (float stretch : {10.0f, 100.0f, 1000.0f, 100000.0f}) {
        float d = scrollmath::RubberDelta(stretch, 500.0f);
        EXPECT_GT(d, previous);
        EXPECT_LT(d, 500.0f);
        EXPECT_LT(d, stretch);
        previous = d;
    }
    // The sign of the stretch carries over, so both edges give way alike.
    EXPECT_FLOAT_EQ(scrollmath::RubberDelta(-100.0f, 500.0f), -scrollmath::RubberDelta(100.0f, 500.0f));
    EXPECT_EQ(scrollmath::RubberDelta(100.0f, 0.0f), 0.0f);
}

// An edge offset is the move that would bring the content back to the edge: content starting at 20
// in a view starting at 0 needs -20. The normalized position is the share of the hidden length
// lying before the view: content of 200 in a view of 100 hides 100, so a start at -50 gives 0.5.
// Asking for 0.25 from a start at 0 therefore means a shift of -25.
TEST(ScrollMath, EdgeOffsetAndNormalizedPosition) {
    const AxisBounds view{0, 100};
    EXPECT_EQ(scrollmath::EdgeOffset({-50, 150}, view, true), 0.0f);   // inside
    EXPECT_FLOAT_EQ(scrollmath::EdgeOffset({20, 220}, view, true), -20.0f);  // pulled past min edge
    EXPECT_FLOAT_EQ(scrollmath::EdgeOffset({-150, 50}, view, true), 50.0f);  // pulled past max edge
    EXPECT_FLOAT_EQ(scrollmath::NormalizedPosition({-100, 100}, view), 1.0f);
    EXPECT_FLOAT_EQ(scrollmath::NormalizedPosition({0, 200}, view), 0.0f);
    EXPECT_FLOAT_EQ(scrollmath::NormalizedPosition({-50, 150}, view), 0.5f);
    EXPECT_FLOAT_EQ(scrollmath::ShiftForNormalized({0, 200}, view, 0.25f), -25.0f);
    // A short list is treated as view-sized around its pivot: resting at the top (pivot 1) is no offset.
    AxisBounds shortList = scrollmath::AdjustContentBounds({60, 100}, view, 1.0f);
    // The content is 40 long and lacks 60 to fill the view. With pivot 1 the max end stays at 100
    // and the whole 60 goes to the min end, 60 - 60 = 0.
    EXPECT_FLOAT_EQ(shortList.min, 0.0f);
    EXPECT_FLOAT_EQ(shortList.max, 100.0f);
    EXPECT_EQ(scrollmath::EdgeOffset(shortList, view, true), 0.0f);
}

TEST(ScrollMath, InertiaDecaysToRestAtTheGivenRate) {
    scrollmath::ReleaseParams p;
    scrollmath::AxisMotion m{0.0f, 1000.0f};
    // The velocity decays first and the position then moves by the new one, which is why both come
    // out at 135 after a single step of one second.
    m = scrollmath::StepReleased(m, 0.0f, p, 1.0f);
    EXPECT_NEAR(m.velocity, 135.0f, 0.01f);  // 0.135 of the speed is left after a second
    EXPECT_NEAR(m.position, 135.0f, 0.01f);
    int frames = 0;
    m = {0.0f, 1000.0f};
    float last = -1.0f;
    // The velocity has to become exactly zero for this to end; the frame cap turns a motion that
    // does not settle into a failure instead of a hang.
    while (m.velocity != 0.0f && frames < 10000) {
        m = scrollmath::StepReleased(m, 0.0f, p, 0.02f);
        EXPECT_GE(m.position, last);
        last = m.position;
        ++frames;
    }
    EXPECT_LT(frames, 10000);
    // The integral is about 499, but steps of 0.02 s that use the already decayed velocity add up
    // to about 489, hence the wide tolerance.
    EXPECT_NEAR(m.position, 1000.0f / -std::log(0.135f), 15.0f);  // the integral of the decay
    p.inertia = false;
    // Without inertia a release inside the bounds stops at once: the old velocity is dropped
    // before it can move anything.
    EXPECT_EQ(scrollmath::StepReleased({5.0f, 300.0f}, 0.0f, p, 0.02f).position, 5.0f);
    EXPECT_EQ(scrollmath::StepReleased({5.0f, 300.0f}, 0.0f, p, 0.02f).velocity, 0.0f);
}

TEST(ScrollMath, ElasticSpringReturnsToTheEdgeWithoutOvershoot) {
    scrollmath::ReleaseParams p;
    const AxisBounds view{0, 100};
    // Content [0, 300] dragged 80 past its min edge: position is its shift from the resting place.
    scrollmath::AxisMotion m{80.0f, 0.0f};
    for (int frame = 0; frame < 100; ++frame) {
        // The offset must be taken anew from the current position in each frame, since it is what
        // pulls the content back. At 80 the content spans 80 to 380 and the offset is -80.
        float offset = scrollmath::EdgeOffset({m.position, m.position + 300.0f}, view, true);
        m = scrollmath::StepReleased(m, offset, p, 0.02f);
        EXPECT_GE(m.position, 0.0f) << frame;
    }
    EXPECT_NEAR(m.position, 0.0f, 0.01f);
    EXPECT_EQ(m.velocity, 0.0f);
    // A fling past the edge goes out, turns and comes back.
    m = {0.0f, 2000.0f};
    float furthest = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        float offset = scrollmath::EdgeOffset({m.position, m.position + 300.0f}, view, true);
        m = scrollmath::StepReleased(m, offset, p, 0.02f);
        furthest = std::max(furthest, m.position);
    }
    // The first frame starts on the edge with offset 0 and so coasts about 38 units out before the
    // spring has anything to pull on.
    EXPECT_GT(furthest, 10.0f);
    EXPECT_NEAR(m.position, 0.0f, 0.01f);
}

TEST(ScrollMath, SmoothDampLandsOnTargetOnHugeSteps) {
    float v = 0.0f;
    // A step of 100 s against a smoothing time of 0.1 s must land at the target, not beyond it.
    const float landed = scrollmath::SmoothDamp(0.0f, 10.0f, v, 0.1f, 100.0f);
    EXPECT_LE(landed, 10.0f);
    EXPECT_NEAR(landed, 10.0f, 1e-3f);
    // The velocity is carried from call to call, so it is cleared to keep the first case out of
    // the second. A step of zero time leaves the value where it was.
    v = 0.0f;
    EXPECT_EQ(scrollmath::SmoothDamp(3.0f, 10.0f, v, 0.1f, 0.0f), 3.0f);
}

TEST(ScrollMath, DragVelocityEasesTowardTheFrameSpeed) {
    EXPECT_FLOAT_EQ(scrollmath::DragVelocity(0.0f, 10.0f, 0.02f), 100.0f);  // 0.2 of 500/s
    // The share of the frame's speed stops at the whole of it, so the result is 10 / 0.5 = 20 and
    // does not overshoot.
    EXPECT_FLOAT_EQ(scrollmath::DragVelocity(0.0f, 10.0f, 0.5f), 20.0f);    // long frame: its own speed
    // A frame of no length has no speed to ease toward, so the old velocity is kept.
    EXPECT_FLOAT_EQ(scrollmath::DragVelocity(7.0f, 10.0f, 0.0f), 7.0f);
}

// ---- layout slots ----------------------------------------------------------------------------

TEST(LayoutMath, StackKeepsSizesAndAligns) {
    LayoutAxis axis{.containerSize = 500, .padStart = 10, .padEnd = 20, .spacing = 5};
    std::vector<float> sizes{100, 50, 30};
    EXPECT_FLOAT_EQ(layoutmath::StackedSize(axis, sizes), 10 + 20 + 180 + 10);
    auto slots = layoutmath::StackAlong(axis, sizes);
    // Each slot starts where the last one ended plus the spacing: 10, then 10 + 100 + 5 = 115,
    // then 115 + 50 + 5 = 170. The stack takes 220 of the 500, which leaves the surplus of 280
    // used below.
    EXPECT_EQ(slots, (std::vector<LayoutSlot>{{10, 100}, {115, 50}, {170, 30}}));
    axis.alignment = 1.0f;  // surplus 280 pushes the block to the trailing edge
    EXPECT_FLOAT_EQ(layoutmath::StackAlong(axis, sizes)[0].pos, 290.0f);
    axis.alignment = 0.0f;
    axis.forceExpand = true;  // cells widen by 280/3, children keep their size
    slots = layoutmath::StackAlong(axis, sizes);
    EXPECT_FLOAT_EQ(slots[1].pos, 10 + 100 + 280.0f / 3 + 5);
    EXPECT_FLOAT_EQ(slots[1].size, 50);
    axis.controlSize = true;  // now the children grow
    EXPECT_FLOAT_EQ(layoutmath::StackAlong(axis, sizes)[2].size, 30 + 280.0f / 3);
    EXPECT_TRUE(layoutmath::StackAlong(axis, {}).empty());
    // With no children only the padding of 10 + 20 remains; no spacing is added or taken off.
    EXPECT_FLOAT_EQ(layoutmath::StackedSize(axis, {}), 30.0f);
}

TEST(LayoutMath, CrossAxisPlacement) {
    LayoutAxis axis{.containerSize = 200, .padStart = 10, .padEnd = 30, .alignment = 0.5f};
    // The padding leaves 160; a child of 60 has 100 to spare, and half of that after the leading
    // 10 puts it at 60.
    EXPECT_EQ(layoutmath::PlaceAcross(axis, 60), (LayoutSlot{60, 60}));
    axis.controlSize = axis.forceExpand = true;
    EXPECT_EQ(layoutmath::PlaceAcross(axis, 60), (LayoutSlot{10, 160}));
    // The largest child decides: 90 plus the padding of 40.
    EXPECT_FLOAT_EQ(layoutmath::CrossSize(axis, {60, 90}), 130.0f);
}

TEST(LayoutMath, GridCountsCellsAndFillsRowsOrColumns) {
    layoutmath::GridSpec g;
    g.cellWidth = 100; g.cellHeight = 50; g.spacingX = 10; g.spacingY = 5;
    g.padLeft = g.padTop = 20;
    g.constraint = layoutmath::GridConstraint::FixedColumnCount;
    g.constraintCount = 3;
    auto r = layoutmath::LayoutGrid(g, 7, 1000, 1000);
    EXPECT_EQ(r.columns, 3);
    // Seven cells in three columns need a third, partly filled row.
    EXPECT_EQ(r.rows, 3);
    EXPECT_FLOAT_EQ(r.preferredHeight, 20 + 3 * 50 + 2 * 5);
    EXPECT_FLOAT_EQ(r.preferredWidth, 20 + 3 * 100 + 2 * 10);
    // Cell 4 is in column 1 of row 1: x is 20 + 110 and y is 20 + 55, each cell counted with its
    // spacing.
    EXPECT_EQ(r.x[4], (LayoutSlot{130, 100}));
    EXPECT_EQ(r.y[4], (LayoutSlot{75, 50}));
    g.fillColumnsFirst = true;
    r = layoutmath::LayoutGrid(g, 7, 1000, 1000);
    EXPECT_FLOAT_EQ(r.x[4].pos, 130);  // column 1, row 1 of a 3-row fill
    EXPECT_FLOAT_EQ(r.y[4].pos, 75);
    g.fillColumnsFirst = false;
    g.constraint = layoutmath::GridConstraint::Flexible;  // 4 cells of 110 fit in 470 - 20 padding
    // The last column needs no spacing after it, so the count is (450 + 10) / 110, rounded down to
    // 4; nine cells then take three rows.
    r = layoutmath::LayoutGrid(g, 9, 470, 1000);
    EXPECT_EQ(r.columns, 4);
    EXPECT_EQ(r.rows, 3);
    r = layoutmath::LayoutGrid(g, 2, 470, 1000);  // a short row is only as wide as its cells
    EXPECT_FLOAT_EQ(r.preferredWidth, 20 + 210);
    EXPECT_EQ(layoutmath::LayoutGrid(g, 0, 470, 1000).rows, 0);
}
