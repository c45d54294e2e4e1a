/*
 * Plays the player's finger and eyes in a test: it finds objects by path, injects touches at
 * canvas points and reads back what the UI shows. Each press, move or release is followed by one
 * harness step, so a tap takes two. Code that measures rectangles first forces a canvas update,
 * since layout may lag behind the latest changes. Lookups through Require fail the test for a
 * missing object but let it run on, so callers also handle null.
 */
#include "tests/support/UiDriver.h"

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace gatebeat::test {

GameObject* UiDriver::Find(std::string_view path) const { return harness_.find(path); }

GameObject* UiDriver::Require(std::string_view path) const {
    GameObject* go = Find(path);
    if (!go) ADD_FAILURE() << "UiDriver: no object at \"" << path << "\"";
    return go;
}

void UiDriver::Inject(int phase, Vector2 canvasPoint) {
    // Release has no point of its own and ends the touch here.
    last_ = canvasPoint;
    Input::InjectTouch(finger_, static_cast<TouchPhase>(phase), Canvas::CanvasToScreen(canvasPoint));
}

void UiDriver::Press(Vector2 canvasPoint) {
    Inject(static_cast<int>(TouchPhase::Began), canvasPoint);
    harness_.step();
}

void UiDriver::MoveTo(Vector2 canvasPoint) {
    Inject(static_cast<int>(TouchPhase::Moved), canvasPoint);
    harness_.step();
}

void UiDriver::Release() {
    Inject(static_cast<int>(TouchPhase::Ended), last_);
    harness_.step();
}

GameObject* UiDriver::Tap(Vector2 canvasPoint) {
    Canvas::ForceUpdateCanvases();
    // Looked up before the touch, since handling it may change what is on top.
    GameObject* top = EventSystem::RaycastTop(Canvas::CanvasToScreen(canvasPoint));
    Press(canvasPoint);
    Release();
    return top;
}

// Sends the touch to the centre even when something covers the object, as a real finger would. The
// result says whether the object or a child was on top there and usable; both are read before the
// press, which may itself hide or disable the object.
bool UiDriver::Click(std::string_view path) {
    GameObject* go = Require(path);
    if (!go) return false;
    Canvas::ForceUpdateCanvases();
    const Vector2 centre = ui::CanvasRect(go->transform()).center();
    GameObject* top = EventSystem::RaycastTop(Canvas::CanvasToScreen(centre));
    const bool landed = top && top->transform()->IsChildOf(go->transform());
    bool usable = go->activeInHierarchy();
    if (auto* s = go->GetComponent<Selectable>()) usable = usable && s->IsInteractable();
    Press(centre);
    Release();
    return landed && usable;
}

// from and to are offsets from the object's centre, which is measured once so that the path stays
// fixed if the object moves along. With centre x 100, from 0, to 40 and 4 steps, the moves go to
// 110, 120, 130 and 140. Without release the finger stays down for a later Release().
void UiDriver::Drag(std::string_view path, Vector2 from, Vector2 to, int steps, bool release) {
    GameObject* go = Require(path);
    if (!go) return;
    Canvas::ForceUpdateCanvases();
    const Vector2 centre = ui::CanvasRect(go->transform()).center();
    Press(centre + from);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) MoveTo(centre + Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps));
    if (release) Release();
}

void UiDriver::Wheel(std::string_view path, float notches) {
    GameObject* go = Require(path);
    if (!go) return;
    Canvas::ForceUpdateCanvases();
    // Pointer and wheel are injected before the same step, so the scroll is handled with the
    // pointer over the object.
    Input::InjectMouseMove(Canvas::CanvasToScreen(ui::CanvasRect(go->transform()).center()));
    Input::InjectWheel({0.0f, notches});
    harness_.step();
}

namespace {
Text* textOf(GameObject* go) {
    if (!go) return nullptr;
    if (Text* t = go->GetComponent<Text>()) return t;
    return go->GetComponentInChildren<Text>(true);
}
}  // namespace

std::string UiDriver::TextAt(std::string_view path) const {
    Text* t = textOf(Require(path));
    return t ? t->text : std::string();
}

std::string UiDriver::DisplayTextAt(std::string_view path) const {
    Text* t = textOf(Require(path));
    return t ? t->DisplayText() : std::string();
}

// Uses Find, so a missing object is just not visible and fails nothing.
bool UiDriver::IsVisible(std::string_view path) const {
    GameObject* go = Find(path);
    if (!go || !go->activeInHierarchy()) return false;
    if (!ui::RootCanvas(go)) {
        // Not UI: a world object is visible when active. Under a disabled canvas it is not.
        for (Transform* t = go->transform(); t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && !c->enabled) return false;
        return true;
    }
    if (ui::GroupAlpha(go) <= 0.0f) return false;
    auto* g = go->GetComponent<Graphic>();
    if (!g) return true;
    if (!g->IsDrawn() || g->DrawnAlpha() <= 0.0f) return false;
    Canvas::ForceUpdateCanvases();
    const Rect r = ui::CanvasRect(go->transform());
    // Only an object wholly outside its mask is hidden; a partly clipped one still counts as
    // visible.
    if (auto clip = ui::MaskClip(go); clip && !clip->Overlaps(r)) return false;
    return true;
}

bool UiDriver::IsInteractable(std::string_view path) const {
    GameObject* go = Require(path);
    if (!go) return false;
    auto* s = go->GetComponent<Selectable>();
    return s && s->IsInteractable();
}

std::string UiDriver::SpriteAt(std::string_view path) const {
    GameObject* go = Require(path);
    auto* img = go ? go->GetComponent<Image>() : nullptr;
    return img ? img->sprite : std::string();
}

Color UiDriver::ColorAt(std::string_view path) const {
    GameObject* go = Require(path);
    auto* g = go ? go->GetComponent<Graphic>() : nullptr;
    return g ? g->color : Color::clear;
}

float UiDriver::FillAt(std::string_view path) const {
    GameObject* go = Require(path);
    auto* img = go ? go->GetComponent<Image>() : nullptr;
    return img ? img->fillAmount.value() : 0.0f;
}

Rect UiDriver::RectAt(std::string_view path) const {
    GameObject* go = Require(path);
    if (!go) return {};
    Canvas::ForceUpdateCanvases();
    return ui::CanvasRect(go->transform());
}

namespace {

struct Drawn {
    std::string path;
    Rect rect;
    bool text = false;
};

// The part of a text's box its letters cover, by the text's alignment.
Rect InkedArea(const Text& t, const Rect& box) {
    const std::string shown = t.DisplayText();
    std::size_t chars = 0;
    for (unsigned char c : shown) chars += (c & 0xC0) != 0x80;  // UTF-8 lead bytes only
    const float size = static_cast<float>(t.fontSize);
    // An estimate of 0.6 font sizes a character on one line, never wider than the box. Ten
    // characters at size 20 give 120 by 23; in a box 200 wide with AnchorX 0.5 they start 40 in.
    const float w = std::min(box.width, static_cast<float>(chars) * size * 0.6f);
    const float h = std::min(box.height, size * 1.15f);
    const float x = box.x + (box.width - w) * AnchorX(t.alignment);
    // Rect y grows upwards while the anchor counts from the top, so the fraction is turned round.
    const float y = box.y + (box.height - h) * (1.0f - AnchorYFromTop(t.alignment));
    return {x, y, w, h};
}

// Parents are listed before children. An inactive or fully faded object ends its whole branch,
// while one whose own graphic is not drawn still has its children searched.
void Collect(GameObject* go, const std::string& path, std::vector<Drawn>& out) {
    if (!go->activeSelf || ui::GroupAlpha(go) <= 0.0f) return;
    if (auto* g = go->GetComponent<Graphic>(); g && g->IsDrawn() && g->DrawnAlpha() > 0.0f) {
        const Rect box = ui::CanvasRect(go->transform());
        if (auto* t = dynamic_cast<Text*>(g)) {
            if (!t->DisplayText().empty()) out.push_back({path, InkedArea(*t, box), true});
        } else {
            out.push_back({path, box, false});
        }
    }
    Transform* tr = go->transform();
    for (int i = 0; i < tr->childCount(); ++i) {
        GameObject* child = tr->GetChild(i)->gameObject();
        Collect(child, path.empty() ? child->name : path + "/" + child->name, out);
    }
}

// Half a unit of slack keeps rounding from counting as sticking out.
bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
}

}  // namespace

std::vector<std::string> UiDriver::OverlappingTexts(std::string_view path) const {
    std::vector<std::string> found;
    GameObject* root = Require(path);
    if (!root || !root->activeInHierarchy()) return found;
    Canvas::ForceUpdateCanvases();
    std::vector<Drawn> drawn;
    Collect(root, "", drawn);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].text) continue;
        for (std::size_t j = 0; j < drawn.size(); ++j) {
            // Two texts are compared once, from the earlier one; a text meets the other graphics
            // whatever their order.
            if (i == j || (drawn[j].text && j < i)) continue;
            const Rect& a = drawn[i].rect;
            const Rect& b = drawn[j].rect;
            if (!a.Overlaps(b)) continue;
            // A text from x 10 to 130 on an image from 0 to 120 is not held, so it is reported.
            if (!drawn[j].text && Holds(b, a)) continue;  // a background behind the whole text
            found.push_back(drawn[i].path + " | " + drawn[j].path);
        }
    }
    return found;
}

}  // namespace gatebeat::test
