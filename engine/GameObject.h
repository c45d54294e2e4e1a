// engine/GameObject.h — a node of the scene tree: a name, a tag, an active flag, components.
//
// Contract:
// - Every GameObject has a Transform (its first component); parent and children go through it.
// - Ownership: the scene owns its root objects, an object owns its children and its components.
//   GameObject::Create returns a pointer owned by the scene or by the parent; keep it as Weak<T>
//   if it may be destroyed while you hold it.
// - activeInHierarchy() = active itself and every parent. SetActive runs OnEnable/OnDisable (and a
//   first Awake) of every affected behaviour synchronously, inside the call, parents first.
//   Going inactive in the hierarchy also stops the routines of those behaviours.
// - AddComponent<T>() on an object active in the hierarchy runs Awake and then OnEnable inside
//   the call (except while a prefab factory or a scene builder runs: then they run when it
//   returns). Start runs later, before the component's first Update.
// - Lookups: GameObject::Find("Root/Child") and Find("Name") see active objects only;
//   Transform::Find("A/B") walks the children by name and sees inactive ones too.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Transform;
class RectTransform;
class Behaviour;
class Collider;
struct Scene;

class GameObject final : public Object {
public:
    // A new active, empty object (just a Transform) at the root of the active scene or under
    // `parent`. A RectTransform instead of a Transform with CreateUI.
    static GameObject* Create(std::string name);
    static GameObject* Create(std::string name, Transform* parent);
    static GameObject* Create(std::string name, GameObject* parent);
    static GameObject* Create(std::string name, std::nullptr_t) { return Create(std::move(name)); }
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);

    // "Name" finds the first active object of that name anywhere; "A/B/C" (optionally with a
    // leading "/") is a path from a root object. Active objects only.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Calls `visit` for every object active in the hierarchy, scene by scene, parents before
    // children; stops when it returns false.
    static void ForEachActive(const std::function<bool(GameObject*)>& visit);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    // Read-only view of the object's own flag; change it with SetActive.
    const bool& activeSelf;

    void SetActive(bool value);
    bool activeInHierarchy() const;
    bool CompareTag(std::string_view t) const { return tag == t; }
    Transform* transform() const;
    Scene scene() const;
    // "Root/Child/This", for logs and tests.
    std::string Path() const;
    std::string DebugName() const override;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // The first component that is a T, or null. Answers are remembered per type until a
    // component is added or removed, so asking every frame costs a short scan, not a cast.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; objects inactive in the hierarchy are
    // skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers a trigger contact to every behaviour of this object (enabled or not, as long as the
    // object is active), each call guarded so an exception is logged and the rest still run. The
    // physics step calls these.
    void SendTriggerEnter(Collider* other);
    void SendTriggerExit(Collider* other);

private:
    friend class Engine;
    friend class Transform;
    friend class Object;

    explicit GameObject(std::string name);
    static GameObject* CreateWith(std::string name, Transform* parent, bool rect);
    Component* Attach(std::unique_ptr<Component> component);
    RectTransform* EnsureRectTransform();
    // Brings every behaviour of the subtree in line with its active state (Awake/OnEnable/OnDisable).
    void SyncSubtree();
    void CollectSubtree(std::vector<GameObject*>& out);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    template <class T>
    T* FindInChildren(bool includeInactive) const;

    bool activeSelf_ = true;
    bool inDontDestroyScene_ = false;  // roots only
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    std::vector<std::unique_ptr<GameObject>> children_;
    // GetComponent<T>'s answers by type, null ones too: layouts, the event system and the
    // renderer ask every object for the same few types every frame, and a failed dynamic_cast
    // compares type names. Emptied whenever components_ changes.
    mutable std::vector<std::pair<const std::type_info*, const void*>> lookups_;
    void ComponentsChanged() { lookups_.clear(); }
};

// ---- templates -------------------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    if constexpr (std::is_same_v<T, RectTransform>) {
        return EnsureRectTransform();
    } else {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a Component");
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        return Attach(std::move(component)) ? raw : nullptr;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const auto& [known, found] : lookups_)
        if (known == type) return static_cast<T*>(const_cast<void*>(found));
    T* result = nullptr;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) {
            result = t;
            break;
        }
    lookups_.emplace_back(type, static_cast<const void*>(result));
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->FindInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

template <class T>
T* Object::Instantiate(const Prefab& prefab, Transform* parent) {
    GameObject* root = Instantiate(prefab, parent);
    return root ? root->GetComponent<T>() : nullptr;
}

template <class T>
T* Object::FindObjectOfType() {
    T* found = nullptr;
    GameObject::ForEachActive([&](GameObject* o) {
        found = o->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
    std::vector<T*> out;
    GameObject::ForEachActive([&](GameObject* o) {
        for (T* t : o->GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace engine

#include "engine/Transform.h"
