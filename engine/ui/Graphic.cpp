/*
 * Answers, from its own fields and the canvas, groups and masks above it, whether a graphic is
 * drawn, how opaque it is and whether a touch stops at it.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return ui::RootCanvas(gameObject()); }

Rect Graphic::CanvasRect() const { return ui::CanvasRect(transform()); }

// The colour alpha is clamped before the group factor: 1.5 under a group at 0.5 gives 0.5, not
// 0.75.
float Graphic::DrawnAlpha() const { return Mathf::Clamp01(color.a) * ui::GroupAlpha(gameObject()); }

bool Graphic::IsDrawn() const { return isActiveAndEnabled() && canvas() != nullptr; }

std::optional<Rect> Graphic::ClipRect() const { return ui::MaskClip(gameObject()); }

// DrawnAlpha is not consulted, so a colour alpha of 0 does not by itself let touches through.
bool Graphic::IsRaycastHit(Vector2 canvasPoint) const {
    if (!raycastTarget || !IsDrawn()) return false;
    if (!CanvasRect().Contains(canvasPoint)) return false;
    if (auto clip = ClipRect(); clip && !clip->Contains(canvasPoint)) return false;
    return ui::GroupsBlockRaycasts(gameObject());
}

}  // namespace engine
