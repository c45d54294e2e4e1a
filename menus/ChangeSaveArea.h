// menus/ChangeSaveArea.h — keeps a panel inside the screen's safe area (clear of notches).
//
// Start applies the safe area; every frame after that, a safe area that changed (a turn of the
// device) is applied again. Applying sets SafeAreaRect's anchors to the safe area's share of the
// canvas (ScreenRules.h); without a SafeAreaRect nothing is applied.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Weak.h"
#include "engine/ui/Rect.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class ChangeSaveArea : public engine::MonoBehaviour {
public:
    engine::Weak<engine::RectTransform> SafeAreaRect;
    engine::Rect lastSafeArea{};
    engine::Weak<engine::Canvas> canvas;

    void ApplySafeArea();

    void Awake() override;
    void Start() override;
    void Update() override;
};
