/*
 * Moves a name back and forth in its frame: Update adds up unscaled time, Travel estimates the
 * overhang from the character count, and OffsetAt turns both into a position.
 */
#include "menus/NameMarquee.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "menus/SongRowLook.h"

namespace {
// An average glyph of the interface font is a little over half its size wide.
constexpr float kGlyphWidth = 0.55f;
}  // namespace

float NameMarquee::Travel(std::size_t characters, int fontSize, float frameWidth) {
    const float width = static_cast<float>(characters) * static_cast<float>(fontSize) * kGlyphWidth;
    // 20 characters at size 40 count as 440 wide; a frame of 300 leaves 140 to travel.
    return width > frameWidth ? width - frameWidth : 0.0f;
}

float NameMarquee::OffsetAt(float t, float travel, float speed, float rest) {
    if (!(travel > 0.0f) || !(speed > 0.0f)) return 0.0f;
    const float glide = travel / speed;
    // With travel 120, speed 60 and rest 1 the cycle is 6 s: t = 2 gives -60, t = 3.5 gives -120,
    // and t = 5 gives -60 on the way back.
    const float cycle = 2.0f * (rest + glide);
    float p = std::fmod(std::max(t, 0.0f), cycle);
    if (p < rest) return 0.0f;
    p -= rest;
    if (p < glide) return -p * speed;
    p -= glide;
    if (p < rest) return -travel;
    p -= rest;
    return -travel + p * speed;
}

void NameMarquee::OnEnable() { time_ = 0.0f; }

void NameMarquee::Update() {
    engine::RectTransform* rt = content.get();
    if (rt == nullptr) return;
    time_ += engine::Time::unscaledDeltaTime;
    const float frame = engine::ui::RectSize(transform()).x;
    const std::size_t chars = label ? songrow::CharacterCount(label->text) : 0;
    const int size = label ? label->fontSize : 0;
    rt->anchoredPosition.x = OffsetAt(time_, Travel(chars, size, frame), speed, rest);
}
