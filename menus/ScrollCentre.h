// menus/ScrollCentre.h — brings a card to the middle of its scroll view.
//
// The shop's ball list (vertical) and the mode panel's picker (horizontal) centre the browsed ball
// with this: the content is moved so the card's centre meets the view's, held within the list so
// the view never shows past either end. The content is expected anchored at its start (the top of
// a vertical list, the left of a horizontal one), as the shop's lists are built.
#pragma once

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace shopscroll {

void CenterToItem(engine::RectTransform* item, engine::ScrollRect* scroll, bool horizontal);

}  // namespace shopscroll
