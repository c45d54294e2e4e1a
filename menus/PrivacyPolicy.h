// menus/PrivacyPolicy.h — the privacy link: opens the privacy-policy page, and grows a little
// while the pointer is over it (Enter: 1; Exit: 0.9). With a finger that is the press effect: the
// pointer enters with the press and leaves with the release.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class Transform;
}

class PrivacyPolicy : public engine::MonoBehaviour {
public:
    static constexpr float kOverScale = 1.0f;
    static constexpr float kAwayScale = 0.9f;

    engine::Weak<engine::Transform> Policytxt;

    void Policy();
    void Enter();
    void Exit();
};
