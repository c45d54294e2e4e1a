// menus/CategoryItem.h — one category tab of the song list.
//
// A tab shows its caption, an underline and an outline while it is the selected filter; a tap
// asks the home screen to switch to its category (ControllMenu::HandStateCate), which does nothing
// when that category is already shown.
#pragma once

#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Text;
class Behaviour;
}  // namespace engine

class CategoryItem : public engine::MonoBehaviour {
public:
    engine::Weak<engine::GameObject> Line;       // the underline of the selected tab
    engine::Weak<engine::Text> Cate_Name;        // the caption; its colour marks the selection
    engine::Weak<engine::Behaviour> SelectLine;  // the outline, enabled on the selected tab
    Data::TypeCategory Category = Data::TypeCategory::ALL;

    // The selected (true) or unselected look.
    void CateState(bool state);
    // The tab's tap: switch the filter, then the click sound.
    void ClickButton();
};
