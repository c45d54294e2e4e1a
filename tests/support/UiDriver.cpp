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
    GameObject* top = EventSystem::RaycastTop(Canvas::CanvasToScreen(canvasPoint));
    Press(canvasPoint);
    Release();
    return top;
}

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

}  // namespace gatebeat::test
