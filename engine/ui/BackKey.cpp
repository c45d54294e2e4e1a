#include "engine/ui/BackKey.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

int handledFrame = -1;  // the frame whose press has been given to a pop-up
bool taken = false;

// Active BackKeys under `t`, depth first, later siblings after earlier ones (so: bottom first).
void InDrawOrder(Transform* t, std::vector<BackKey*>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf) return;
    for (BackKey* key : go->GetComponents<BackKey>())
        if (key->enabled) out.push_back(key);
    for (int i = 0; i < t->childCount(); ++i) InDrawOrder(t->GetChild(i), out);
}

BackKey* TopMost() {
    std::vector<BackKey*> order;
    // Keys outside every canvas first (lowest), then each root canvas's tree, bottom canvas first.
    for (BackKey* key : BackKey::all())
        if (key->enabled && key->gameObject()->activeInHierarchy() && !key->GetComponentInParent<Canvas>())
            order.push_back(key);
    for (Canvas* canvas : Canvas::RootCanvasesInOrder()) InDrawOrder(canvas->transform(), order);
    return order.empty() ? nullptr : order.back();
}

}  // namespace

BackKey* BackKey::Closes(GameObject* popup, std::function<void()> action) {
    if (!popup) return nullptr;
    BackKey* key = popup->GetComponent<BackKey>();
    if (!key) key = popup->AddComponent<BackKey>();
    key->onBack = std::move(action);
    return key;
}

BackKey* BackKey::Presses(GameObject* popup, Button* button) {
    return Closes(popup, [weak = Weak<Button>(button)] {
        if (weak && weak->IsInteractable()) weak->onClick.Invoke();
    });
}

// Gives this frame's new press of back to the top-most pop-up, once, whoever asks first (a
// BackKey's Update, or a reader of PressTaken earlier in the frame).
void BackKey::Resolve() {
    if (!Input::GetKey(KeyCode::Escape)) {
        taken = false;
        return;
    }
    if (!Input::GetKeyDown(KeyCode::Escape) || handledFrame == Time::frameCount) return;
    handledFrame = Time::frameCount;
    taken = false;
    BackKey* top = TopMost();
    if (!top || top->enabledFrame_ == Time::frameCount || !top->onBack) return;
    taken = true;
    const std::function<void()> action = top->onBack;  // the action may remove its own key
    action();
}

bool BackKey::PressTaken() {
    Resolve();
    return taken;
}

void BackKey::OnEnable() {
    enabledFrame_ = Time::frameCount;
    // Decided once a frame, after the frame's input and before any Update reads the key, also
    // on frames with no pop-up open (so a release is never missed).
    Engine* engine = Engine::Instance();
    if (engine && !engine->HasService("backkey")) {
        handledFrame = -1;  // a new engine counts its frames from the start again
        taken = false;
        Input::EnsureFrameService();
        Engine::AddFrameService("backkey", &BackKey::Resolve);
    }
}

void BackKey::Update() { Resolve(); }

}  // namespace engine
