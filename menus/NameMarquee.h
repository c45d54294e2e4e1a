// menus/NameMarquee.h — a long song name sliding inside its frame.
//
// While enabled, `content` (the name's rectangle, a child of the frame this component sits on)
// glides from its start to the point where its end shows, rests, and glides back, on unscaled
// time so it keeps moving while a game is paused. Disabled, it stands still; whoever disables it
// puts the name back in place. The frame clips the name with its own mask.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class NameMarquee : public engine::MonoBehaviour {
public:
    engine::Weak<engine::RectTransform> content;
    engine::Weak<engine::Text> label;  // its text's length sets how far the name travels
    float speed = 60.0f;               // canvas units per second
    float rest = 1.0f;                 // seconds at each end

    // How far the name travels for a text of `characters` at `fontSize` in a frame `frameWidth`
    // wide (0 when it fits).
    static float Travel(std::size_t characters, int fontSize, float frameWidth);
    // Offset of the name (0 down to -travel) `t` seconds into the glide.
    static float OffsetAt(float t, float travel, float speed, float rest);

    void OnEnable() override;
    void Update() override;

private:
    float time_ = 0.0f;
};
