// console/HUDFPS.h — a frame-rate box on its own, without the console.
//
// Draws (Dear ImGui, OnGUI, only while `render` is on) a small draggable box at `startRect` with
// sFPS + " FPS", tinted by the rate when `updateColor` (green from 30 up, yellow at 10 and below,
// red between), else white. The rate is the average of the frames' unscaled rates, refreshed every
// `frequency` seconds of real time with `nbDecimal` decimals (0..10).
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/ui/Rect.h"

namespace Melvaran::Utils {

class HUDFPS : public engine::MonoBehaviour {
public:
    bool render = false;
    engine::Rect startRect{80.0f, 40.0f, 75.0f, 50.0f};
    bool updateColor = true;
    bool allowDrag = true;
    float frequency = 0.5f;
    int nbDecimal = 1;
    float accum = 0.0f;
    int frames = 0;
    engine::Color color = engine::Color::white;
    std::string sFPS;

    void StepFrameRate();

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    float sinceFrameRate_ = 0.0f;
    engine::Rect placedRect_{-1.0f, -1.0f, -1.0f, -1.0f};
};

}  // namespace Melvaran::Utils
