// menus/ControllPanelShop.h — the shop panel's page switcher.
//
// `shopObj` are the shop's pages (page 0 is the gem page); exactly one is shown after swapShop.
// The stamina purchase is complete but dormant: no screen of the game shows stamina.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
}

class ControllPanelShop : public engine::MonoBehaviour {
public:
    std::vector<engine::Weak<engine::GameObject>> shopObj;

    // Shows page `id` and hides the others; opening the gem page (0) is logged. An id outside the
    // pages hides them all.
    void swapShop(int id);
    // Hides the shop panel's own object.
    void outShop();
    void buyGem(int) {}
    void buyBall(int) {}
    void showDemo(int) {}
    // Stamina for gems: 1 -> 5 gems for 1, 2 -> 10 for 2, 3 -> 25 for 5, 4 -> 50 for 12; too few
    // gems shows "Out of gems"; any other index does nothing.
    void buyStamina(int index);
};
