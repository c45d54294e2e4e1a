/*
 * Works out world placement from local values by walking up the parents, and edits the object
 * tree. Going up, each level applies scale, rotation and then translation; going down undoes them
 * in reverse, and the world setters use that to store only local fields. The tree is held by the
 * GameObjects: a parent's children_ list, or one of the Engine's root lists, owns each object
 * through a unique_ptr. Reordering and reparenting therefore move ownership within or between
 * those lists.
 */
#include "engine/Transform.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <cmath>

namespace engine {
namespace {

// A zero scale can't be undone, so that axis gets 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent_;
    return p ? p->transform() : nullptr;
}

// With localScale (2,2,2), no rotation and localPosition (1,0,0), the point (3,0,0) becomes
// (7,0,0) in the parent's space; the parent then repeats this for its own level.
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = localPosition + localRotation * Vector3::Scale(localScale, p);
    Transform* par = parent();
    return par ? par->TransformPoint(local) : local;
}

// The recursion runs up to the root first, so the outermost level is undone first and this one
// last: (7,0,0) in the parent's space, less position 1 and divided by scale 2, is (3,0,0) again.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* par = parent();
    Vector3 inParent = par ? par->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(localRotation) * (inParent - localPosition);
    return {SafeDivide(unrotated.x, localScale.x), SafeDivide(unrotated.y, localScale.y),
            SafeDivide(unrotated.z, localScale.z)};
}

// Subtracting the image of the origin cancels the translations and leaves rotation and scale,
// whereas TransformDirection applies the rotation alone.
Vector3 Transform::TransformVector(Vector3 v) const {
    return TransformPoint(v) - TransformPoint(Vector3::zero);
}

Vector3 Transform::position() const {
    Transform* par = parent();
    return par ? par->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* par = parent();
    localPosition = par ? par->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Transform* par = parent();
    return par ? par->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* par = parent();
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    localRotation = par ? Quaternion::Inverse(par->rotation()) * world : world;
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

Vector3 Transform::lossyScale() const {
    Transform* par = parent();
    return par ? Vector3::Scale(par->lossyScale(), localScale) : localScale;
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left, as below, turns about the world's.
    if (relativeTo == Space::Self)
        localRotation = localRotation * q;
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        localRotation = localRotation * q;
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // A target at this very position gives no direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    bool any = false;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B/" finds the same object as "A/B". A path with nothing
        // but slashes leaves any false and gives null, not this transform.
        if (part.empty()) continue;
        any = true;
        const Transform* next = nullptr;
        // The first child with the name wins and there is no going back: if it lacks the next
        // part, a later sibling of the same name isn't tried.
        for (const auto& child : current->gameObject()->children_) {
            if (child->name == part) {
                next = child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return any ? const_cast<Transform*>(current) : nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (self->parent_) {
        list = &self->parent_->children_;
    } else if (Engine* e = Engine::Instance()) {
        list = self->inDontDestroyScene_ ? &e->keptRoots_ : &e->sceneRoots_;
    }
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == self) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (self->parent_) {
        list = &self->parent_->children_;
    } else if (Engine* e = Engine::Instance()) {
        list = self->inDontDestroyScene_ ? &e->keptRoots_ : &e->sceneRoots_;
    }
    if (!list) return;
    int from = GetSiblingIndex();
    int last = static_cast<int>(list->size()) - 1;
    int to = index < 0 ? 0 : (index > last ? last : index);
    if (from == to) return;
    // Ownership is taken out first, because erasing a slot that still owned the object would
    // destroy it.
    std::unique_ptr<GameObject> moving = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    // The target index counts in the list after the removal: moving A to 1 in A, B, C leaves B, C
    // and then gives B, A, C.
    list->insert(list->begin() + to, std::move(moving));
}

// An index far beyond the list is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    Engine* e = Engine::Instance();
    if (!e || !self->IsAlive()) return;
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    // Staying under the same parent ends here, so the sibling order doesn't change either.
    if (target == self->parent_) return;
    // IsChildOf is true for the object itself, so this also refuses making it its own parent.
    if (target && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: '" + self->Path() + "' can't become a child of its own descendant '" +
                        target->Path() + "'");
        return;
    }
    if (target && !target->IsAlive()) {
        Debug::LogError("SetParent: '" + self->Path() + "' can't move under a destroyed object");
        return;
    }
    // World values are computed through the current parents, so they must be read before Detach
    // breaks that link.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    // Unparenting keeps the object in the scene it was in (the kept scene stays the kept scene).
    bool kept = root()->gameObject()->inDontDestroyScene_;

    std::unique_ptr<GameObject> owned = e->Detach(self);
    if (!owned) return;
    if (target) {
        self->parent_ = target;
        self->inDontDestroyScene_ = false;
        target->children_.push_back(std::move(owned));
    } else {
        e->AddRoot(std::move(owned), kept);
    }
    if (worldPositionStays) {
        // These setters convert through the new parent, so they must run after the object has been
        // linked to it.
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one;
        localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                      SafeDivide(worldScale.z, parentScale.z)};
    }
    self->SyncSubtree();
}

}  // namespace engine
