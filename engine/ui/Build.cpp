/*
 * Turns short calls into ready UI objects. The placing functions create an object and set its
 * RectTransform, the widget functions add one component to an object they are given, and
 * MakeButton chains the two kinds. They use RectOf's result without a null test, so they depend on
 * CreateUI giving the new object a RectTransform.
 */
#include "engine/ui/Build.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine::ui {

RectTransform* RectOf(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

GameObject* At(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectTransform* rt = RectOf(go);
    // With both anchors on one point the parent's size plays no part, so sizeDelta is the box's
    // own size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

GameObject* Fill(const std::string& name, Transform* parent, float left, float bottom, float right, float top) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectTransform* rt = RectOf(go);
    rt->anchorMin = anchor::BottomLeft;
    rt->anchorMax = anchor::TopRight;
    // The pivot stays at its default centre, so uneven margins have to move the centre by half
    // their difference. In a parent 100 wide with left 30 and right 10, the width is 100 - 40 = 60
    // and the centre moves by +10, giving a box from 30 to 90.
    rt->anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    rt->sizeDelta = {-(left + right), -(bottom + top)};
    return go;
}

GameObject* TopBand(const std::string& name, Transform* parent, float top, float height) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectTransform* rt = RectOf(go);
    rt->anchorMin = anchor::TopLeft;
    rt->anchorMax = anchor::TopRight;
    rt->pivot = anchor::Top;
    // Y grows upward, so a gap of 20 below the parent's top is -20. The pivot on the top edge
    // makes a larger height extend downward.
    rt->anchoredPosition = {0.0f, -top};
    rt->sizeDelta = {0.0f, height};
    return go;
}

Image* Paint(GameObject* go, const std::string& sprite, Color color, bool raycast) {
    auto* image = go->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

Image* Picture(GameObject* go, const std::string& sprite, Color color) { return Paint(go, sprite, color, false); }

Text* Label(GameObject* go, const std::string& text, int size, TextAnchor align, Color color) {
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = align;
    label->color = color;
    return label;
}

Text* Line(GameObject* go, const std::string& text, int size, TextAnchor align, Color color) {
    Text* line = Label(go, text, size, align, color);
    line->horizontalOverflow = HorizontalWrapMode::Overflow;
    return line;
}

Button* Press(GameObject* go, std::function<void()> onClick) {
    auto* button = go->AddComponent<Button>();
    // Calling an empty std::function throws std::bad_function_call, so an empty one is not
    // registered.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const ButtonLook& look, const std::string& caption, std::function<void()> onClick) {
    GameObject* go = At(name, parent, anchor, pos, size);
    // The raycast argument keeps its default of true, so the button's face can be hit even without
    // a caption.
    Paint(go, look.sprite, look.color);
    if (!caption.empty()) {
        GameObject* label = Fill(look.caption.name, go->transform());
        if (look.caption.oneLine)
            Line(label, caption, look.caption.size);
        else
            Label(label, caption, look.caption.size);
    }
    return Press(go, std::move(onClick));
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const std::string& sprite, Color color, const std::string& caption, std::function<void()> onClick,
                   const CaptionLook& captionLook) {
    // Packs the loose arguments into a ButtonLook so that both overloads build through the same
    // code.
    return MakeButton(name, parent, anchor, pos, size, ButtonLook{sprite, color, captionLook}, caption, std::move(onClick));
}

}  // namespace engine::ui
