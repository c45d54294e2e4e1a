// engine/ui/Build.h — the building kit scene builders make their widgets with.
//
// Each maker creates one UI object (GameObject::CreateUI) under `parent`, or adds one widget to an
// object, sets the fields it names and returns what it made, so a builder reads as a list of what
// is on the screen. Nothing here keeps state or runs later: the objects are ordinary ones, and a
// builder changes any field afterwards the usual way. Every field a maker does not name keeps the
// widget's own default (RectTransform: anchors and pivot at the centre; Image: raycast target on;
// Text: wraps inside its box, upper-left).
//
// Places: `At` pins a fixed-size box to an anchor point of the parent (the presets below),
// `Fill` stretches over the parent with margins, `TopBand` spans the parent's width from its top.
// Widgets: `Paint` an image that catches presses, `Picture` one that lets them through, `Label` a
// text that wraps inside its box, `Line` a text that stays on one line and may run past its box,
// `Press` a button with a listener, `MakeButton` a picture with a caption and a listener. `Call` wraps a method of a component into a listener that does nothing
// once the component is gone (buttons may outlive what they call).
#pragma once

#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Weak.h"
#include "engine/ui/Text.h"

namespace engine {

class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;

namespace ui {

// Anchor presets: points of the parent's rectangle, (0, 0) its bottom-left, (1, 1) its top-right.
namespace anchor {
inline constexpr Vector2 BottomLeft{0.0f, 0.0f};
inline constexpr Vector2 Bottom{0.5f, 0.0f};
inline constexpr Vector2 BottomRight{1.0f, 0.0f};
inline constexpr Vector2 Left{0.0f, 0.5f};
inline constexpr Vector2 Center{0.5f, 0.5f};
inline constexpr Vector2 Right{1.0f, 0.5f};
inline constexpr Vector2 TopLeft{0.0f, 1.0f};
inline constexpr Vector2 Top{0.5f, 1.0f};
inline constexpr Vector2 TopRight{1.0f, 1.0f};
}  // namespace anchor

// The object's RectTransform; null for an object made with a plain Transform.
RectTransform* RectOf(GameObject* go);

// A box of `size` whose pivot stands `pos` from the parent's `anchor` point. A null parent makes
// a root object.
GameObject* At(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
               Vector2 pivot = anchor::Center);

// Stretched over the parent, inset by the margins (left, bottom, right, top).
GameObject* Fill(const std::string& name, Transform* parent, float left = 0.0f, float bottom = 0.0f,
                 float right = 0.0f, float top = 0.0f);

// A band across the parent's whole width, `height` tall, its top edge `top` below the parent's.
GameObject* TopBand(const std::string& name, Transform* parent, float top, float height);

// An image on `go`. A raycast target catches presses (a button's face, a dim under a panel).
Image* Paint(GameObject* go, const std::string& sprite, Color color = Color::white, bool raycast = true);

// A decoration: an image that lets presses through to what lies under it.
Image* Picture(GameObject* go, const std::string& sprite, Color color = Color::white);

// A text on `go`, wrapping onto more lines where it is wider than its box.
Text* Label(GameObject* go, const std::string& text, int size, TextAnchor align = TextAnchor::MiddleCenter,
            Color color = Color::white);

// A text on `go` kept on one line: a text wider than its box runs past its sides.
Text* Line(GameObject* go, const std::string& text, int size, TextAnchor align = TextAnchor::MiddleCenter,
           Color color = Color::white);

// A button on `go` whose click calls `onClick` (an empty function adds no listener).
Button* Press(GameObject* go, std::function<void()> onClick);

// How a button's caption is set: its size, whether it stays on one line, and its object's name.
struct CaptionLook {
    int size = 40;
    bool oneLine = false;
    std::string name = "Label";
};

// How MakeButton draws a button: its picture and tint, and its caption.
struct ButtonLook {
    std::string sprite;
    Color color = Color::white;
    CaptionLook caption{};
};

// A picture button of `size` at `pos` from the parent's `anchor`; a caption that is not empty is a
// child filling the button. Returns the button; its object is button->gameObject().
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const ButtonLook& look, const std::string& caption, std::function<void()> onClick);
// The same for a button with a picture and tint of its own.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const std::string& sprite, Color color, const std::string& caption, std::function<void()> onClick,
                   const CaptionLook& captionLook = {});

// A listener that calls `method` on `target` while the target lives, and does nothing after.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    Weak<T> weak(target);
    return [weak, method] {
        if (T* t = weak.get()) (t->*method)();
    };
}

}  // namespace ui
}  // namespace engine
