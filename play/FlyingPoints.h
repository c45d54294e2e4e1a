// play/FlyingPoints.h — the layer the in-play flying sprites cross, with their pools.
//
// Sits on the camera's sprite layer ("ParentPoint"). LaunchGem sends a picked-up gem from `start`
// (local to the layer) to the gem counter's marker; LaunchCombo sends a combo reward to the combo
// marker. Both take an idle sprite from their pool, or make one from the template; an arrived
// sprite goes back by itself (PointPool.h). The play controller's gem pickup and combo checkpoint
// call these.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "play/PointContr3.h"
#include "play/PointControl.h"
#include "play/PointPool.h"

namespace engine {
class Transform;
}

class FlyingPoints : public engine::MonoBehaviour {
public:
    static inline FlyingPoints* Instance = nullptr;

    engine::Weak<engine::Transform> PosGem;       // where gems fly (the run's gem counter)
    engine::Weak<engine::Transform> ComboTarget;  // where combo rewards fly
    PointPool<PointControl> gems;
    PointPool<PointContr3> combos;

    PointControl* LaunchGem(engine::Vector3 start);
    PointContr3* LaunchCombo(engine::Vector3 start);

    void Awake() override;
    void OnDestroy() override;
};
