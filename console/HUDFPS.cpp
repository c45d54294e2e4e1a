/*
 * Measures the frame rate in Update and draws it in OnGUI, with sFPS and color as the link between
 * them. StepFrameRate alone writes those two, then clears the sums for the next interval.
 * startRect goes both ways: code may set it to move the box, and a drag is written back into it.
 */
#include "console/HUDFPS.h"

#include <imgui.h>

#include <cstdint>

#include "console/FrameRate.h"
#include "engine/Time.h"

namespace Melvaran::Utils {

// Runs with no frames counted yet, so that text and colour are set before the first interval ends.
void HUDFPS::Start() { StepFrameRate(); }

void HUDFPS::Update() {
    const float dt = engine::Time::unscaledDeltaTime;
    frames += 1;
    // Sums rates, not times: frames of 10 ms and 20 ms count as 100 and 50 and average 75, though
    // two frames in 30 ms is about 67 per second.
    accum += Tarq::GMConsole::InstantFrameRate(dt);
    sinceFrameRate_ += dt;
    if (sinceFrameRate_ >= frequency) StepFrameRate();
}

void HUDFPS::StepFrameRate() {
    const float rate = Tarq::GMConsole::AverageFrameRate(accum, frames);
    sFPS = Tarq::GMConsole::FrameRateText(rate, nbDecimal);
    color = Tarq::GMConsole::FrameRateColor(rate);
    accum = 0.0f;
    frames = 0;
    sinceFrameRate_ = 0.0f;
}

void HUDFPS::OnGUI() {
    if (!render || ImGui::GetCurrentContext() == nullptr) return;
    const engine::Color tint = updateColor ? color : engine::Color::white;
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs;
    if (allowDrag) flags &= ~ImGuiWindowFlags_NoInputs;
    else flags |= ImGuiWindowFlags_NoMove;
    // Position is forced only when startRect changed since the last pass; forcing it every time
    // would undo a drag.
    const bool moved = placedRect_.x != startRect.x || placedRect_.y != startRect.y;
    if (moved) ImGui::SetNextWindowPos({startRect.x, startRect.y}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({startRect.width, startRect.height}, ImGuiCond_Always);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(tint.r * 0.25f, tint.g * 0.25f, tint.b * 0.25f, 0.85f));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 1.0f, 1.0f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(tint.r, tint.g, tint.b, tint.a));
    // The address gives each instance its own window ID, so two boxes don't merge into one.
    const std::string name = "##HUDFPS" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    if (ImGui::Begin(name.c_str(), nullptr, flags)) {
        // White text, centred in the box.
        const std::string label = sFPS + " FPS\n";
        const ImVec2 size = ImGui::CalcTextSize(label.c_str());
        ImGui::SetCursorPos({(startRect.width - size.x) * 0.5f, (startRect.height - size.y) * 0.5f});
        ImGui::TextUnformatted(label.c_str());
        const ImVec2 at = ImGui::GetWindowPos();
        startRect.x = at.x;
        startRect.y = at.y;
    }
    // Dear ImGui wants End even when Begin returned false.
    ImGui::End();
    ImGui::PopStyleColor(3);
    placedRect_ = startRect;
}

}  // namespace Melvaran::Utils
