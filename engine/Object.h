// engine/Object.h — the base of everything that lives in a scene (GameObject and Component).
//
// Contract:
// - Every Object has a life token. It reads true until the object is destroyed; Weak<T> (Weak.h)
//   holds the token, which is how anything kept across frames learns that its target is gone.
// - Destroy() is deferred: the object stays usable until the end of the frame, then its
//   behaviours get OnDisable and OnDestroy and the object is gone. DestroyImmediate() does the same
//   at once; its memory is still released only at the end of the frame, so a callback that
//   destroys its own object can finish safely.
// - Instantiate(prefab, parent) builds a tree with a factory function; Awake and OnEnable of
//   everything the factory made run after it returns, in creation order, so the factory can wire
//   fields first (the way a saved prefab arrives complete).
// - Static helpers need a running Engine (engine/Engine.h); without one they log an error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A template ("prefab"): builds an object tree under `parent` (may be null) and returns its root.
using Prefab = std::function<GameObject*(Transform* parent)>;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    // False once the object has been destroyed (it may still be in memory until the frame ends).
    bool IsAlive() const { return *alive_; }
    // True from the Destroy() call on.
    bool IsDestroyRequested() const { return destroyRequested_ || !*alive_; }
    // True while its (or its object's) OnDisable/OnDestroy run on the way out.
    bool IsDestroying() const { return destroying_; }
    const std::shared_ptr<const bool>& LifeToken() const { return token_; }
    // Name used in logs: the object's path and, for components, its type.
    virtual std::string DebugName() const = 0;

    static void Destroy(Object* obj);
    // Destroys after `delaySeconds` of scaled time (then at the end of that frame).
    static void Destroy(Object* obj, float delaySeconds);
    static void DestroyImmediate(Object* obj);
    // Keeps the object's root (and so the object) alive across scene loads.
    static void DontDestroyOnLoad(Object* obj);

    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Instantiates and returns the root's component T (null if the root has none).
    template <class T>
    static T* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    // First component of type T on an object active in the hierarchy (scene order), or null.
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

protected:
    Object();

private:
    friend class Engine;
    friend class GameObject;
    void MarkDead() { *alive_ = false; }

    std::shared_ptr<bool> alive_;
    std::shared_ptr<const bool> token_;
    int instanceId_ = 0;
    bool destroyRequested_ = false;
    bool destroying_ = false;  // its OnDisable/OnDestroy are running
};

// Free forms, for code that is not inside a component.
inline void Destroy(Object* obj) { Object::Destroy(obj); }
inline void Destroy(Object* obj, float delaySeconds) { Object::Destroy(obj, delaySeconds); }
inline void DestroyImmediate(Object* obj) { Object::DestroyImmediate(obj); }
inline void DontDestroyOnLoad(Object* obj) { Object::DontDestroyOnLoad(obj); }
inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return Object::Instantiate(prefab, parent);
}

}  // namespace engine
