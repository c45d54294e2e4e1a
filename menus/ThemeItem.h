// menus/ThemeItem.h — one card of the theme shop.
//
// A tap previews the theme (background and name) and makes an owned theme current at once; a
// locked theme shows the page's unlock button instead. Marks: Lock (not owned), Selected (the
// current theme), Select (the theme being previewed).
// Main thread only.
#pragma once

#include <string>

#include "data/DataTheme.h"
#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ThemeItem : public engine::MonoBehaviour {
public:
    int Id = 0;
    int Price = 0;  // the definition's price (the page's unlock button charges its own)
    engine::Weak<engine::Image> ProfileIm;
    std::string tname;
    engine::Weak<engine::GameObject> Lock;
    engine::Weak<engine::GameObject> Selected;
    engine::Weak<engine::GameObject> Select;
    engine::Weak<engine::Text> label;  // shows tname

    int price() const { return Price; }

    // Fills the card from theme ownership record `record` and its definition. A record naming no
    // theme definition is logged and leaves the card as it was.
    void LoadState(const DataTheme& record);
    // A tap on the card.
    void Selectitem();
    // Makes the theme current: stored, and the menu restyled.
    void ItemSelected();
    // Buys the theme for its own price (no button of the game calls it).
    void unlock();
    void Unselected();
    void Unselect();

    bool Owned() const;
};
