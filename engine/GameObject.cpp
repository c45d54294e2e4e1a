/*
 * Builds the object tree, attaches components, switches objects on and off and searches the tree.
 * CreateWith gives each node its transform and hands ownership to the parent or the engine; Attach
 * adds later components and registers behaviours with the engine. A change of active flag flows
 * from SetActive through SyncSubtree to Behaviour::Sync. Lookups by name and tag share the
 * ForEachActive walk, except path lookups, which start at the roots.
 */
#include "engine/GameObject.h"

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SafeCall.h"
#include "engine/SceneManager.h"

#include <stdexcept>

namespace engine {
namespace {

Engine& RequireEngine(const std::string& name) {
    Engine* e = Engine::Instance();
    // Objects live in a scene; without an engine there is none to own them.
    if (!e) throw std::logic_error("GameObject '" + name + "' created without a running Engine");
    return *e;
}

// Results are weak because the callers run callbacks on them one by one, and an earlier callback
// may destroy a later behaviour. Callers must test get() just before each use.
std::vector<Weak<Behaviour>> BehavioursOf(const std::vector<GameObject*>& objects) {
    std::vector<Weak<Behaviour>> out;
    for (GameObject* o : objects)
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    return out;
}

}  // namespace

// activeSelf is a reference to activeSelf_, so it shows each change without a copy. Binding it
// before activeSelf_ is initialised is fine, as no value is read.
GameObject::GameObject(std::string n) : name(std::move(n)), activeSelf(activeSelf_) {}

GameObject::~GameObject() = default;

GameObject* GameObject::CreateWith(std::string name, Transform* parent, bool rect) {
    Engine& e = RequireEngine(name);
    if (parent && !parent->IsAlive()) {
        Debug::LogError("GameObject '" + name + "' created under a destroyed parent; it goes to the scene root");
        parent = nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    // The transform goes in before anything else because transform() casts the front component
    // without a check.
    t->gameObject_ = go.get();
    go->components_.push_back(std::move(t));
    go->ComponentsChanged();
    GameObject* raw = go.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->parent_ = p;
        p->children_.push_back(std::move(go));
    } else {
        e.AddRoot(std::move(go), false);
    }
    return raw;
}

GameObject* GameObject::Create(std::string name) { return CreateWith(std::move(name), nullptr, false); }
GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, false);
}
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return CreateWith(std::move(name), parent ? parent->transform() : nullptr, false);
}
GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, true);
}

Transform* GameObject::transform() const { return static_cast<Transform*>(components_.front().get()); }

bool GameObject::activeInHierarchy() const {
    if (!IsAlive()) return false;
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || !IsAlive()) return;
    activeSelf_ = value;
    SyncSubtree();
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (const auto& child : children_) child->CollectSubtree(out);
}

void GameObject::SyncSubtree() {
    // Snapshot first: callbacks may add, move or destroy objects while we walk.
    std::vector<GameObject*> objects;
    CollectSubtree(objects);
    for (const Weak<Behaviour>& b : BehavioursOf(objects))
        if (Behaviour* live = b.get()) live->Sync();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Engine& e = RequireEngine(name);
    if (!IsAlive() || IsDestroying()) {
        Debug::LogError("AddComponent<" + TypeName(*component) + "> on destroyed object '" + Path() + "' ignored");
        return nullptr;
    }
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // Forget remembered lookups before any callback runs; a stored null for this type would
    // otherwise hide the new component from its own Awake.
    ComponentsChanged();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        e.RegisterBehaviour(b);
        // While the engine is holding, the behaviour is queued with it; otherwise Sync runs now,
        // with gameObject_ and components_ already set for the callbacks.
        if (e.holding())
            e.Hold(b);
        else
            b->Sync();
    }
    return raw;
}

// Swaps a plain Transform for a RectTransform in place and returns the existing one if the swap
// was done before. Children are unaffected, since they hang on the GameObject and not on its
// transform.
RectTransform* GameObject::EnsureRectTransform() {
    if (auto* rect = dynamic_cast<RectTransform*>(transform())) return rect;
    Engine& e = RequireEngine(name);
    Transform* old = transform();
    auto rect = std::make_unique<RectTransform>();
    rect->localPosition = old->localPosition;
    rect->localRotation = old->localRotation;
    rect->localScale = old->localScale;
    rect->gameObject_ = this;
    RectTransform* raw = rect.get();
    std::unique_ptr<Component> previous = std::move(components_.front());
    // The new transform takes slot 0 rather than the end, which keeps transform() valid. The old
    // one is marked dead and passed to the engine instead of being destroyed here.
    components_.front() = std::move(rect);
    ComponentsChanged();
    previous->MarkDead();
    e.Bury(std::move(previous));
    return raw;
}

Scene GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    // The flag is kept on roots alone, so the climb to the root must come first.
    if (root->inDontDestroyScene_) return Scene{-1, "DontDestroyOnLoad"};
    return SceneManager::GetActiveScene();
}

std::string GameObject::Path() const {
    if (!parent_) return name;
    return parent_->Path() + "/" + name;
}

std::string GameObject::DebugName() const { return "'" + Path() + "'"; }

void GameObject::ForEachActive(const std::function<bool(GameObject*)>& visit) {
    Engine* e = Engine::Instance();
    if (!e) return;
    // Index-based: a visitor that creates objects must not invalidate the walk.
    std::function<bool(GameObject*)> walk = [&](GameObject* o) {
        // An inactive object hides its whole subtree, yet returns true so that its siblings are
        // still visited. False means stop and is passed up through every level.
        if (!o->activeSelf_) return true;
        if (!visit(o)) return false;
        // The size is read again on each pass, so a child appended by the visitor is visited in
        // the same walk.
        for (std::size_t i = 0; i < o->children_.size(); ++i)
            if (!walk(o->children_[i].get())) return false;
        return true;
    };
    for (auto* roots : {&e->sceneRoots_, &e->keptRoots_})
        for (std::size_t i = 0; i < roots->size(); ++i)
            if (!walk((*roots)[i].get())) return;
}

GameObject* GameObject::Find(std::string_view path) {
    Engine* e = Engine::Instance();
    if (!e || path.empty()) return nullptr;
    if (path.find('/') == std::string_view::npos) {
        GameObject* found = nullptr;
        ForEachActive([&](GameObject* o) {
            if (o->name == path) found = o;
            return found == nullptr;
        });
        return found;
    }
    // "/Menu" has a slash and so comes here, where it matches roots alone, while "Menu" matches at
    // any depth. "/Menu/Panel/Title" splits into root "Menu" and rest "Panel/Title".
    if (path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto* roots : {&e->sceneRoots_, &e->keptRoots_}) {
        for (const auto& root : *roots) {
            if (root->name != rootName) continue;
            GameObject* found = root.get();
            if (!rest.empty()) {
                Transform* t = root->transform()->Find(rest);
                found = t ? t->gameObject() : nullptr;
            }
            // Transform::Find also returns inactive objects, so they are filtered here. On a miss
            // the loop goes on, because several roots may share a name.
            if (found && found->activeInHierarchy()) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    ForEachActive([&](GameObject* o) {
        if (o->tag == t) found = o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    ForEachActive([&](GameObject* o) {
        if (o->tag == t) out.push_back(o);
        return true;
    });
    return out;
}

// The active state is checked once, before the first handler; after that, each behaviour needs to
// be alive and awoken. The list is taken up front, so a component added by a handler misses this
// contact.
void GameObject::SendTriggerEnter(Collider* other) {
    if (!activeInHierarchy()) return;
    for (const Weak<Behaviour>& w : BehavioursOf({this}))
        if (Behaviour* b = w.get(); b && b->awoken_) SafeCall(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
}

void GameObject::SendTriggerExit(Collider* other) {
    if (!activeInHierarchy()) return;
    for (const Weak<Behaviour>& w : BehavioursOf({this}))
        if (Behaviour* b = w.get(); b && b->awoken_) SafeCall(b, "OnTriggerExit", [&] { b->OnTriggerExit(other); });
}

}  // namespace engine
