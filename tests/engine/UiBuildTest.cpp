// The building kit: where its makers put boxes, and what its widgets do when pressed.
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

using namespace engine;
using gatebeat::test::Harness;
using gatebeat::test::UiDriver;

namespace {

// A panel of 600 × 400 in the middle of the canvas: 240..840 × 760..1160.
GameObject* MakePanel() {
    // The centre of the panel falls on (540, 960), and half of 600 × 400 to each side gives the
    // bounds above. The expected boxes in the tests are worked out from these numbers, so a change
    // of size or anchor here shifts them all.
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    return ui::At("Panel", canvas->transform(), ui::anchor::Center, {0, 0}, {600, 400});
}

// A component of its own, so that it can be destroyed while the panel and the buttons on it live
// on.
struct Counter : Behaviour {
    int calls = 0;
    void Hit() { ++calls; }
};

}  // namespace

TEST(UiBuildTest, BoxesStandWhereTheirAnchorsMarginsAndPivotsSay) {
    struct Case {
        const char* name;
        GameObject* (*make)(Transform* panel);
        Rect expected;
    };
    // Rects are x, y, width, height with y going up. Top-right: the corner (840, 1160) moved by
    // (-50, -30) puts the pivot at (790, 1130), and half the size back from there is (740, 1100).
    // Margins: 600 - 10 - 30 leaves a width of 560, and 400 - 20 - 40 a height of 340.
    const Case cases[] = {
        {"top-right corner, pivot at the centre",
         [](Transform* p) { return ui::At("Box", p, ui::anchor::TopRight, {-50, -30}, {100, 60}); }, {740, 1100, 100, 60}},
        {"left edge, pivot at its own left",
         [](Transform* p) { return ui::At("Box", p, ui::anchor::Left, {10, 0}, {100, 60}, ui::anchor::Left); }, {250, 930, 100, 60}},
        {"whole parent", [](Transform* p) { return ui::Fill("Box", p); }, {240, 760, 600, 400}},
        {"margins left, bottom, right, top",
         [](Transform* p) { return ui::Fill("Box", p, 10, 20, 30, 40); }, {250, 780, 560, 340}},
        {"band under the top edge", [](Transform* p) { return ui::TopBand("Box", p, 50, 100); }, {240, 1010, 600, 100}},
    };
    for (const Case& c : cases) {
        GameObject* box = nullptr;
        // Each case gets a fresh harness and canvas; the box is read while that harness is still
        // in scope.
        Harness h([&] { box = c.make(MakePanel()->transform()); });
        EXPECT_EQ(ui::CanvasRect(box->transform()), c.expected) << c.name;
    }
}

TEST(UiBuildTest, LabelsWrapInsideTheirBoxAndLinesRunPastIt) {
    Text* label = nullptr;
    Text* line = nullptr;
    Image* decoration = nullptr;
    Harness h([&] {
        Transform* panel = MakePanel()->transform();
        label = ui::Label(ui::Fill("Label", panel), "two words", 30, TextAnchor::UpperLeft, Color::black);
        // No alignment is passed, so the MiddleCenter expected below is the default of a line.
        line = ui::Line(ui::Fill("Line", panel), "one line", 30);
        decoration = ui::Picture(ui::Fill("Glow", panel), "glow");
    });
    EXPECT_EQ(label->horizontalOverflow, HorizontalWrapMode::Wrap);
    EXPECT_EQ(label->alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(label->color, Color::black);
    EXPECT_EQ(line->horizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_EQ(line->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(line->raycastTarget);  // a caption never swallows its button's press
    EXPECT_FALSE(decoration->raycastTarget);
}

TEST(UiBuildTest, ButtonsCallWhileTheirTargetLivesAndNotAfter) {
    Counter* counter = nullptr;
    Harness h([&] {
        Transform* panel = MakePanel()->transform();
        counter = panel->gameObject()->AddComponent<Counter>();
        ui::MakeButton("Play", panel, ui::anchor::Bottom, {0, 100}, {300, 120}, "button_box", Color::white,
                       "Play", ui::Call(counter, &Counter::Hit), {36, true});
        ui::MakeButton("Plain", panel, ui::anchor::Top, {0, -100}, {300, 120}, {"button_box"}, "", {});
    });
    // From here on, a plain ui followed by a dot is this driver, which hides the namespace of the
    // same name.
    UiDriver ui(h);
    EXPECT_EQ(ui.TextAt("Canvas/Panel/Play/Label"), "Play");
    EXPECT_EQ(ui.SpriteAt("Canvas/Panel/Play"), "button_box");
    const Text* caption = ui.Find("Canvas/Panel/Play/Label")->GetComponent<Text>();
    EXPECT_EQ(caption->fontSize, 36);
    EXPECT_EQ(caption->horizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_EQ(ui.Find("Canvas/Panel/Plain")->transform()->childCount(), 0);  // no caption, no label
    EXPECT_TRUE(ui.Click("Canvas/Panel/Plain"));  // a button with no listener is still pressable
    EXPECT_TRUE(ui.Click("Canvas/Panel/Play"));
    // Both buttons have been pressed by now, so a count of one also shows that Plain does not
    // reach this listener.
    EXPECT_EQ(counter->calls, 1);

    Button* play = ui.Find("Canvas/Panel/Play")->GetComponent<Button>();
    // Only the component goes, not the panel it sits on, so the play pointer stays usable while
    // counter must not be read again.
    Object::Destroy(counter);
    // A frame passes between the destroy and the call, so the listener is invoked once its target
    // is gone.
    h.step(1);
    play->onClick.Invoke();  // the listener outlives its target and does nothing
}
