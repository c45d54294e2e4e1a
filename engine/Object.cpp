/*
 * Forwards the static lifetime calls to the running Engine and keeps the token that tells holders
 * whether an object still exists. The null checks come before the Engine lookup, so a null object
 * is ignored without an error even when no Engine runs.
 */
#include "engine/Object.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

int nextInstanceId = 1;

Engine* RequireEngine(const char* what) {
    Engine* e = Engine::Instance();
    if (!e) Debug::LogError(std::string(what) + " needs a running Engine");
    return e;
}

}  // namespace

// Both pointers share one bool, and token_ is its read-only view. Members initialise in
// declaration order, so alive_ must stay declared before token_.
Object::Object() : alive_(std::make_shared<bool>(true)), token_(alive_), instanceId_(nextInstanceId++) {}

// The bool outlives the object while a copy of the token is held, so the holder reads false rather
// than freed memory.
Object::~Object() { *alive_ = false; }

void Object::Destroy(Object* obj) { Destroy(obj, 0.0f); }

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    if (Engine* e = RequireEngine("Destroy")) e->RequestDestroy(obj, delaySeconds);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (Engine* e = RequireEngine("DestroyImmediate")) e->DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    Engine* e = RequireEngine("DontDestroyOnLoad");
    if (!e) return;
    // A component stands for the GameObject it sits on; an object of neither kind is ignored.
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (go) e->MoveToDontDestroy(go);
}

GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) {
    Engine* e = RequireEngine("Instantiate");
    if (!e) return nullptr;
    return e->RunPrefab(prefab, parent);
}

}  // namespace engine
