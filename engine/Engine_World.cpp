// The scene world of the Engine: root objects, held Awakes, destruction and scene loading.
#include "engine/Engine.h"

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Duration.h"
#include "engine/GameObject.h"
#include "engine/SafeCall.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Manages how objects enter the world, wake, die and get replaced by a new scene. Prefab factories
// and scene builders run under a HoldAwake, and when the outermost one ends, the held behaviours
// wake in creation order. Destroy requests queue up until ProcessDestroys, which passes them
// through DestroyNow to the object or component routine. Those run the callbacks, mark things dead
// and move ownership to graveyard_, which Step empties at the end of the frame. Since a callback
// may destroy anything, lists that are walked while callbacks run hold weak references.
void CollectBehaviours(GameObject* root, std::vector<Weak<Behaviour>>& out) {
    for (const auto& c : root->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    for (int i = 0; i < root->transform()->childCount(); ++i) CollectBehaviours(root->transform()->GetChild(i)->gameObject(), out);
}

}  // namespace

// ---- roots -----------------------------------------------------------------------------------

void Engine::AddRoot(std::unique_ptr<GameObject> root, bool dontDestroyOnLoad) {
    root->parent_ = nullptr;
    // Detach chooses the root list by this flag, so it must agree with the vector the object is
    // put into.
    root->inDontDestroyScene_ = dontDestroyOnLoad;
    (dontDestroyOnLoad ? keptRoots_ : sceneRoots_).push_back(std::move(root));
}

// Takes the object out of whichever vector owns it: the parent's children or one of the root
// lists. The caller must store the result, because dropping it frees the object at once. Null
// means the owner's list did not contain it.
std::unique_ptr<GameObject> Engine::Detach(GameObject* go) {
    std::vector<std::unique_ptr<GameObject>>* list =
        go->parent_ ? &go->parent_->children_ : (go->inDontDestroyScene_ ? &keptRoots_ : &sceneRoots_);
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == go; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    go->parent_ = nullptr;
    go->inDontDestroyScene_ = false;
    return owned;
}

void Engine::MoveToDontDestroy(GameObject* go) {
    GameObject* root = go;
    while (root->parent_) root = root->parent_;
    // Keeping works on whole trees: called on C in A/B/C, it moves A with everything below it.
    if (root != go)
        Debug::LogWarning("DontDestroyOnLoad works on root objects; keeping the root '" + root->name + "' of '" +
                          go->Path() + "'");
    if (root->inDontDestroyScene_) return;
    std::unique_ptr<GameObject> owned = Detach(root);
    if (owned) AddRoot(std::move(owned), true);
}

// ---- held Awakes -----------------------------------------------------------------------------

void Engine::Hold(Behaviour* b) {
    b->held_ = true;
    held_.emplace_back(b);
}

Engine::HoldAwake::~HoldAwake() {
    // Holds nest: a prefab made inside a scene builder stays asleep until the builder's own hold
    // ends. The depth is already 0 when ReleaseHeld runs, so holding() is false during the Awakes.
    if (--engine_.holdDepth_ == 0) engine_.ReleaseHeld();
}

void Engine::ReleaseHeld() {
    std::vector<Weak<Behaviour>> held;
    // Swapped out first, because an Awake may run another prefab that fills held_ and releases it
    // while this batch is still being walked.
    held.swap(held_);
    // All flags are cleared before the first Sync, so an Awake that touches a later behaviour of
    // the batch does not find it still held.
    for (const Weak<Behaviour>& w : held)
        if (Behaviour* b = w.get()) b->held_ = false;
    // Creation order, each with its Awake and then its OnEnable.
    for (const Weak<Behaviour>& w : held)
        if (Behaviour* b = w.get()) b->Sync();
}

GameObject* Engine::RunPrefab(const std::function<GameObject*(Transform*)>& prefab, Transform* parent) {
    if (!prefab) {
        Debug::LogError("Instantiate called with an empty prefab");
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        // The inner scope ends the hold after the parent is set, so Awake already sees the final
        // parent.
        HoldAwake hold(*this);
        SafeCall(parent, "a prefab factory", [&] { root = prefab(parent); });
        if (root && root->IsAlive() && parent && root->transform()->parent() != parent)
            root->transform()->SetParent(parent, false);
    }
    // Checked again because the Awakes that ran when the hold ended may have destroyed the root.
    return root && root->IsAlive() ? root : nullptr;
}

// ---- destruction -----------------------------------------------------------------------------

void Engine::RequestDestroy(Object* obj, float delaySeconds) {
    if (!obj->IsAlive() || obj->destroyRequested_) return;
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Destroying the Transform of " + obj->DebugName() + " is not allowed; destroy the GameObject");
        return;
    }
    // A delay counts scaled time, so it stands still at timeScale 0: 0.5 s asked at 2,000,000,000
    // ns is due at 2,500,000,000. destroyRequested_ stays false here, so an immediate Destroy can
    // still come first. Zero, negative and non-finite delays go straight to the queue.
    if (delaySeconds > 0.0f && std::isfinite(delaySeconds)) {
        timedDestroys_.push_back({Weak<Object>(obj), scaledNs_ + DurationNanos(delaySeconds)});
        return;
    }
    obj->destroyRequested_ = true;
    pendingDestroys_.emplace_back(obj);
}

void Engine::DestroyNow(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the Transform of " + c->DebugName() + " is not allowed; destroy the GameObject");
            return;
        }
        DestroyComponentNow(c);
    }
}

void Engine::DestroyObjectNow(GameObject* go) {
    if (!go->IsAlive() || go->destroying_) return;
    std::vector<GameObject*> objects;
    go->CollectSubtree(objects);
    // Marking the whole subtree before any callback makes a callback's attempt to destroy one of
    // these objects again return early.
    for (GameObject* o : objects) {
        o->destroying_ = true;
        o->destroyRequested_ = true;
    }
    std::vector<Weak<Behaviour>> behaviours;
    CollectBehaviours(go, behaviours);
    // Every OnDisable in the tree runs before the first OnDestroy. live_ is cleared before the
    // call, so no stage calls the behaviour any more and OnDisable is not repeated.
    for (const auto& w : behaviours) {
        Behaviour* b = w.get();
        if (!b) continue;
        b->destroyRequested_ = true;
        if (b->live_) {
            b->live_ = false;
            SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
        }
    }
    for (const auto& w : behaviours) {
        Behaviour* b = w.get();
        if (!b) continue;
        routines_.KillAllOf(b);
        invokes_.CancelAllOf(b);
        // A behaviour whose Awake never ran gets no OnDestroy.
        if (b->awoken_) SafeCall(b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    if (!go->IsAlive()) return;  // a callback destroyed it on its own already
    std::unique_ptr<GameObject> owned = Detach(go);
    // Everything under it now, including what the callbacks added, is gone for good.
    objects.clear();
    go->CollectSubtree(objects);
    for (GameObject* o : objects) {
        for (const auto& c : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                // Done a second time, because an OnDestroy may have started new routines or
                // delayed calls after the first cleanup.
                routines_.KillAllOf(b);
                invokes_.CancelAllOf(b);
                UnregisterBehaviour(b);
            }
            c->MarkDead();
        }
        o->MarkDead();
    }
    // Buried rather than freed, since the code that asked for this may be running inside one of
    // these objects.
    if (owned) Bury(std::move(owned));
}

void Engine::DestroyComponentNow(Component* c) {
    if (!c->IsAlive() || c->destroying_) return;
    c->destroying_ = true;
    c->destroyRequested_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->live_) {
            b->live_ = false;
            SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
        }
        routines_.KillAllOf(b);
        invokes_.CancelAllOf(b);
        if (b->awoken_) SafeCall(b, "OnDestroy", [&] { b->OnDestroy(); });
        // Repeated to drop whatever OnDestroy itself started.
        routines_.KillAllOf(b);
        invokes_.CancelAllOf(b);
        UnregisterBehaviour(b);
    }
    // OnDestroy may have destroyed the whole GameObject, which then already owns the cleanup of
    // this component.
    if (!c->IsAlive()) return;
    GameObject* go = c->gameObject();
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    c->MarkDead();
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    go->ComponentsChanged();
    Bury(std::move(owned));
}

void Engine::ProcessDestroys() {
    // Runs before the queue below, so a timer that is due destroys its target in this same frame.
    // Entries whose target is already gone are dropped.
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (!it->target) {
            it = timedDestroys_.erase(it);
        } else if (it->dueNs <= scaledNs_) {
            Object* o = it->target.get();
            it = timedDestroys_.erase(it);
            RequestDestroy(o, 0.0f);
        } else {
            ++it;
        }
    }
    // OnDestroy may ask for more destroys; those run in this frame too, up to a point, so two
    // objects that destroy each other cannot loop forever.
    for (int round = 0; round < 16 && !pendingDestroys_.empty(); ++round) {
        std::vector<Weak<Object>> batch;
        // Requests made by callbacks land in the emptied vector and form the next round. Whatever
        // remains after 16 rounds waits for the next frame.
        batch.swap(pendingDestroys_);
        for (const auto& w : batch)
            if (Object* o = w.get()) DestroyNow(o);
    }
}

// ---- scenes ----------------------------------------------------------------------------------

const Engine::SceneEntry* Engine::FindScene(int buildIndex) const {
    // The returned pointer refers into scenes_ and is good only until RegisterScene changes that
    // vector.
    for (const SceneEntry& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

const Engine::SceneEntry* Engine::FindScene(std::string_view name) const {
    for (const SceneEntry& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

void Engine::RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder) {
    // Either match removes an entry, so index and name both stay unique: registering (1, "B") over
    // (1, "A") and (2, "B") leaves only the new one.
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [&](const SceneEntry& s) { return s.buildIndex == buildIndex || s.name == name; }),
                  scenes_.end());
    scenes_.push_back({buildIndex, std::move(name), std::move(builder)});
}

void Engine::RequestSceneLoad(const SceneEntry& entry) {
    // There is one slot, so the last request made before the load wins.
    pendingScene_ = entry;
}

bool Engine::LoadSceneNow(int buildIndex) {
    const SceneEntry* entry = FindScene(buildIndex);
    if (!entry) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not registered");
        return false;
    }
    // Copied because the scene's builder may call RegisterScene, which would invalidate the
    // pointer during the load.
    SceneEntry copy = *entry;
    LoadSceneEntry(copy);
    return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
    const SceneEntry* entry = FindScene(name);
    if (!entry) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        return false;
    }
    SceneEntry copy = *entry;
    LoadSceneEntry(copy);
    return true;
}

void Engine::LoadSceneEntry(const SceneEntry& entry) {
    std::vector<Weak<GameObject>> old;
    // Only scene roots are destroyed; objects in keptRoots_ survive the change.
    for (const auto& r : sceneRoots_) old.emplace_back(r.get());
    for (const auto& w : old)
        if (GameObject* go = w.get()) DestroyObjectNow(go);
    // Set before the builder runs, so the new objects' Awakes already see the new active scene.
    activeScene_ = Scene{entry.buildIndex, entry.name};
    if (entry.builder) {
        // This hold ends before the listeners are called, so they find the scene's objects awake.
        // Their Starts wait for the next pending-start pass.
        HoldAwake hold(*this);
        SafeCall(nullptr, "the builder of scene '" + entry.name + "'", entry.builder);
    }
    // A copy, so a listener may add or remove listeners while the list is walked.
    std::vector<SceneListener> listeners = sceneListeners_;
    for (const SceneListener& l : listeners)
        SafeCall(nullptr, "scene-loaded listener '" + l.key + "'", [&] { l.fn(activeScene_); });
}

}  // namespace engine
