/*
 * Keeps the name-to-maker map behind registration and lookup, created on first use.
 */
#include "engine/render/ShapeMakers.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, ShapeMaker, std::less<>>& Makers() {
    static std::map<std::string, ShapeMaker, std::less<>> makers;
    return makers;
}

}  // namespace

void ShapeMakers::Register(std::string name, ShapeMaker maker) {
    if (maker) Makers()[std::move(name)] = std::move(maker);
    else Makers().erase(name);
}

const ShapeMaker* ShapeMakers::Find(std::string_view name) {
    // The pointer stays valid while the name remains registered, since map nodes do not move.
    const auto it = Makers().find(name);
    return it == Makers().end() ? nullptr : &it->second;
}

}  // namespace engine
