// engine/Component.h — something attached to a GameObject.
//
// A component belongs to exactly one GameObject for its whole life (AddComponent creates it,
// Destroy removes it). gameObject() and transform() are valid from the moment AddComponent
// attaches it — not inside the constructor, so set-up that needs the object goes in Awake.
#pragma once

#include "engine/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    std::string DebugName() const override;

    // Shortcuts to the same calls on gameObject() (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine

#include "engine/GameObject.h"
