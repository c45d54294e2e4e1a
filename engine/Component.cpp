/*
 * Answers tag, transform and naming queries through the owning object, with fallbacks while none
 * is attached: a null transform, kNoTag, or the bare type name.
 */
#include "engine/Component.h"

#include "engine/SafeCall.h"

namespace engine {
namespace {
// A lasting object, because tag() returns a reference to it.
const std::string kNoTag = "Untagged";
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag : kNoTag; }

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

std::string Component::DebugName() const {
    std::string type = TypeName(*this);
    if (!gameObject_) return type;
    return "'" + gameObject_->Path() + "' (" + type + ")";
}

}  // namespace engine
