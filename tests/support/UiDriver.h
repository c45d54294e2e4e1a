// tests/support/UiDriver.h — drives the UI of a Harness the way a finger would.
//
//     Harness h(buildHome);
//     UiDriver ui(h);
//     EXPECT_TRUE(ui.Click("Home/GiftPanel/X2Gift"));
//     ui.Drag("Home/SongList", {0, -400}, {0, 400}, 8);   // swipe up over the list
//     EXPECT_EQ(ui.DisplayTextAt("Home/Gems"), "120");
//
// Paths are those of Harness::find ("Root/Child/Leaf"; inactive objects are found too).
// Every gesture goes through Input and the event system with real frames: a Click is a press
// frame and a release frame; a Drag is a press frame, one frame per step and a release frame.
// Points are canvas units (1080 × 1920, origin bottom-left); drag points are offsets from the
// widget's centre. Geometry is read after Canvas::ForceUpdateCanvases(), as the renderer sees it.
#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/Rect.h"
#include "tests/support/Harness.h"

#include <string>
#include <string_view>
#include <vector>

namespace gatebeat::test {

class UiDriver {
public:
    explicit UiDriver(Harness& harness, int finger = 0) : harness_(harness), finger_(finger) {}

    engine::GameObject* Find(std::string_view path) const;

    // Presses and releases at the centre of `path`. The gesture is made whenever the object
    // exists (so a test can show that an inactive or disabled button ignores it); returns true
    // only when the object is active, interactable (if it is a widget) and the press landed on it
    // or on something inside it, not on something covering it.
    bool Click(std::string_view path);
    // The same at a canvas point; returns the object the press landed on (null: nothing).
    engine::GameObject* Tap(engine::Vector2 canvasPoint);
    void Press(engine::Vector2 canvasPoint);
    void MoveTo(engine::Vector2 canvasPoint);
    void Release();

    // Press at centre + from, move in `steps` equal frames to centre + to, then release (unless
    // release is false: the finger stays down at `to`).
    void Drag(std::string_view path, engine::Vector2 from, engine::Vector2 to, int steps = 10, bool release = true);
    // Turns the wheel over the widget's centre (notches > 0: away from the user) for one frame.
    void Wheel(std::string_view path, float notches);

    // Text of the Text on the object, or else of the first Text below it ("" when none).
    std::string TextAt(std::string_view path) const;
    // The same with markup removed, as a reader sees it.
    std::string DisplayTextAt(std::string_view path) const;
    // Active in the hierarchy, and for UI: under an enabled canvas, not faded out by canvas groups,
    // its graphic (if any) enabled with alpha above 0, not entirely clipped away by masks.
    bool IsVisible(std::string_view path) const;
    bool IsInteractable(std::string_view path) const;
    std::string SpriteAt(std::string_view path) const;
    engine::Color ColorAt(std::string_view path) const;
    float FillAt(std::string_view path) const;
    engine::Rect RectAt(std::string_view path) const;

    // Visible texts under `path` (its whole subtree) that a reader would see run into each other:
    // two texts whose inked areas overlap, or a text partly covered by a visible picture that does
    // not hold it whole (an icon drawn over a caption). One "A | B" line per pair, by path from
    // `path`. A text's inked area is estimated from its characters and font size inside its box
    // (DejaVu Sans runs about 0.6 em a character), aligned as the text is.
    std::vector<std::string> OverlappingTexts(std::string_view path) const;

private:
    void Inject(int phase, engine::Vector2 canvasPoint);
    engine::GameObject* Require(std::string_view path) const;

    Harness& harness_;
    int finger_;
    engine::Vector2 last_{};
};

}  // namespace gatebeat::test
