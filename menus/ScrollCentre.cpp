/*
 * Measures the card, its list and the view in canvas space, converts the distances to the
 * content's own units and moves the content so that the card lands mid-view. A missing piece, or a
 * zero canvas scale on the axis in use, leaves the content where it is.
 */
#include "menus/ScrollCentre.h"

#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiGeometry.h"
#include "menus/ShopRules.h"

namespace shopscroll {

void CenterToItem(engine::RectTransform* item, engine::ScrollRect* scroll, bool horizontal) {
    if (item == nullptr || scroll == nullptr) return;
    engine::RectTransform* content = scroll->content.get();
    engine::RectTransform* view = scroll->viewRect();
    if (content == nullptr || view == nullptr) return;
    // Cards placed by a layout group this frame are measured where they will be drawn.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Rect contentRect = engine::ui::CanvasRect(content);
    const engine::Rect viewRect = engine::ui::CanvasRect(view);
    const engine::Rect itemRect = engine::ui::CanvasRect(item);
    const engine::Vector2 scale = engine::ui::CanvasScale(content);
    scroll->StopMovement();
    if (horizontal) {
        if (scale.x == 0.0f) return;
        // Dividing by the scale gives content units: a card at 500, 100 wide, in a list starting
        // at 50 with scale 2, gives (500 + 50 - 50) / 2 = 250.
        const float fromStart = (itemRect.x + itemRect.width * 0.5f - contentRect.x) / scale.x;
        const float offset = shoprules::CenteredScroll(fromStart, viewRect.width / scale.x, contentRect.width / scale.x);
        content->anchoredPosition = {-offset, content->anchoredPosition.y};
    } else {
        if (scale.y == 0.0f) return;
        // Canvas y grows upward, so a vertical list starts at its top edge, and the content moves
        // up by a positive offset.
        const float top = contentRect.y + contentRect.height;
        const float fromStart = (top - (itemRect.y + itemRect.height * 0.5f)) / scale.y;
        const float offset = shoprules::CenteredScroll(fromStart, viewRect.height / scale.y, contentRect.height / scale.y);
        content->anchoredPosition = {content->anchoredPosition.x, offset};
    }
}

}  // namespace shopscroll
