// menus/OutGems.h — the close button of the one-line message pop-up.
//
// Closing the pop-up hides it; when it said "Out of gems", the reward panel (gems for a rewarded
// video) opens in its place.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class OutGems : public engine::MonoBehaviour {
public:
    static constexpr const char* kRewardPanel = "PanelReward";

    engine::Weak<engine::Text> txt;           // the pop-up's text
    engine::Weak<engine::GameObject> panel;   // the pop-up

    void showpopup();
};
