// engine/render/Material.h — how a surface looks: a colour, a texture id and texture offsets.
//
// Plain value: a renderer owns its own copy, so tinting one gate leaves the others alone.
// "_MainTex" is the main texture; other property names keep their own offsets.
#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

struct Material {
    std::string name;
    Color color = Color::white;
    std::string texture;  // an id the backend knows, or empty for a flat colour
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1.0f, 1.0f};

    void SetTextureOffset(std::string_view property, Vector2 offset) {
        if (property == "_MainTex") mainTextureOffset = offset;
        else otherOffsets_[std::string(property)] = offset;
    }
    Vector2 GetTextureOffset(std::string_view property) const {
        if (property == "_MainTex") return mainTextureOffset;
        auto it = otherOffsets_.find(std::string(property));
        return it == otherOffsets_.end() ? Vector2() : it->second;
    }

private:
    std::map<std::string, Vector2> otherOffsets_;
};

}  // namespace engine
