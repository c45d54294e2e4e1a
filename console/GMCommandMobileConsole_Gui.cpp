// The console's drawing, with Dear ImGui. Positions are the window's pixels (ImGui's display),
// top-left origin, so the layout follows the window whatever its size.
#include "console/GMCommandMobileConsole.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <array>
#include <cstdint>
#include <string>

#include "console/Layout.h"

namespace Tarq::GMConsole {
namespace {

using TarqStudio::Console::Layout;

ImVec4 Vec4(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

// A window name of its own for every console object.
std::string WindowName(const char* title, const void* owner) {
    return std::string(title) + "##" + std::to_string(reinterpret_cast<std::uintptr_t>(owner));
}

// A plain box behind a block of widgets.
void Box(engine::Rect r) {
    ImGui::GetWindowDrawList()->AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height},
                                              ImGui::GetColorU32(ImGuiCol_FrameBg), 4.0f);
}

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

constexpr std::array<std::pair<const char*, LogInfoFilter>, 5> kFilterButtons{{
    {"Verbose", LogInfoFilter::VERBOSE},
    {"Info", LogInfoFilter::INFO},
    {"Warning", LogInfoFilter::WARNING},
    {"Error", LogInfoFilter::ERROR},
    {"Exception", LogInfoFilter::EXCEPTION},
}};

}  // namespace

void GMCommandMobileConsole::OnGUI() {
    if (!render || ImGui::GetCurrentContext() == nullptr) return;
    // The box's label style: white text, centred (ImGui has no styles to copy; this is where the
    // first pass would make it).
    styleMade_ = true;
    if (isshowGM) ShowGMWindow();
    else ShowFPSWindow();
}

void GMCommandMobileConsole::ShowFPSWindow() {
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (!allowDrag) flags |= ImGuiWindowFlags_NoMove;
    // Placed where startRect says when that changed (the first pass, or a move made in code);
    // otherwise ImGui keeps the window where the player dragged it.
    if (!SameRect(startRect, placedRect_)) ImGui::SetNextWindowPos({startRect.x, startRect.y}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({startRect.width, startRect.height}, ImGuiCond_Always);

    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(color.r * 0.25f, color.g * 0.25f, color.b * 0.25f, 0.85f));
    ImGui::PushStyleColor(ImGuiCol_Border, Vec4(color));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {2.0f, 2.0f});
    if (ImGui::Begin(WindowName("GMFps", this).c_str(), nullptr, flags)) {
        const std::string label = " " + sFPS + " FPS\n";
        {
            auto tint = Layout::SetColor(color);
            ImGui::SetCursorPos({2.0f, 2.0f});
            ImGui::TextUnformatted(label.c_str());
        }
        ImGui::SetCursorPos({2.0f, startRect.height - 22.0f});
        if (ImGui::Button("Open GM", {startRect.width - 4.0f, 20.0f})) OnClickOpenGM();
        const ImVec2 at = ImGui::GetWindowPos();
        startRect.x = at.x;
        startRect.y = at.y;
    }
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
    placedRect_ = startRect;
}

void GMCommandMobileConsole::ShowGMWindow() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float W = display.x;
    const float H = display.y;
    ImGui::SetNextWindowPos({0.0f, 0.0f}, ImGuiCond_Always);
    ImGui::SetNextWindowSize(display, ImGuiCond_Always);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoScrollWithMouse;
    if (ImGui::Begin(WindowName("GM Command Tool", this).c_str(), nullptr, flags)) {
        // Escape closes the console, even from inside the command entry (which keeps F1 from
        // reaching the game while it has the keyboard).
        if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) &&
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
            isShowLogOption = false;
            OnClickCloseGM();
        }
        if (!isshowGM) {
            // closed by the key above; the frame-rate box comes with the next pass
        } else if (isShowLogOption) {
            ShowOptionLog();
        } else {
            Box({20.0f, 25.0f, W - 40.0f, 95.0f});

            ImGui::SetCursorScreenPos({30.0f, 30.0f});
            ImGui::TextUnformatted("Show Log Type");
            ImGui::SameLine();
            if (ImGui::Button(LogInfoFilterName(logInfo))) OnClickShowLogType();

            // The separator: a line of underscores, cut at the block's width.
            ImGui::PushClipRect({30.0f, 40.0f}, {W - 30.0f, 60.0f}, true);
            ImGui::SetCursorScreenPos({30.0f, 42.0f});
            ImGui::TextUnformatted(std::string(186, '_').c_str());
            ImGui::PopClipRect();

            ImGui::SetCursorScreenPos({30.0f, 70.0f});
            ImGui::SetNextItemWidth(W - 60.0f);
            if (focusEntry_) {
                ImGui::SetKeyboardFocusHere();
                focusEntry_ = false;
            }
            if (ImGui::InputText("##gmCommandText", &gmCommandText, ImGuiInputTextFlags_EnterReturnsTrue)) {
                Command();
                ImGui::SetKeyboardFocusHere(-1);  // stay in the entry for the next line
            }
            ImGui::SetCursorScreenPos({70.0f, 95.0f});
            if (ImGui::Button("Excecute Command", {W - 140.0f, 22.0f})) Command();

            Box({20.0f, 125.0f, W - 40.0f, H - 200.0f});
            {
                ImGui::SetCursorScreenPos({20.0f, 125.0f});
                TarqStudio::Console::ScrollOptions options;
                options.size = {W - 40.0f, H - 200.0f};
                options.id = "##logview";
                ImGui::PushStyleColor(ImGuiCol_ScrollbarGrab, Vec4(engine::Color::red));
                auto scroll = Layout::ScrollView(scrollPosition, options);
                FillToScreen();
                scroll.Dispose();
                ImGui::PopStyleColor();
            }

            Box({20.0f, H - 70.0f, W - 40.0f, 55.0f});
            const float spacing = ImGui::GetStyle().ItemSpacing.x;
            const float buttonWidth = (W - 80.0f - 2.0f * spacing) / 3.0f;
            ImGui::SetCursorScreenPos({40.0f, H - 60.0f});
            if (ImGui::Button("Clear Logs", {buttonWidth, 35.0f})) OnClickClearLogs();
            ImGui::SameLine();
            if (ImGui::Button(isShowLogFull ? "Show Logs Normal" : "Show Logs Full  ", {buttonWidth, 35.0f})) OnClickShowLogsFull();
            ImGui::SameLine();
            if (ImGui::Button("Close GM", {buttonWidth, 35.0f})) OnClickCloseGM();
        }
    }
    ImGui::End();
}

void GMCommandMobileConsole::FillToScreen() {
    const LogView view = CurrentLogView();
    ImGui::PushTextWrapPos(0.0f);
    for (const LogLine& line : view.entries) {
        auto tint = Layout::SetColor(line.tint);
        ImGui::TextUnformatted(line.text.data(), line.text.data() + line.text.size());
    }
    ImGui::PopTextWrapPos();
    if (view.previousPage) {
        if (ImGui::Button("Previous Page")) OnClickPreviousPage();
        if (view.nextPage) ImGui::SameLine();
    }
    if (view.nextPage && ImGui::Button("Next Page")) OnClickNextPage();
}

void GMCommandMobileConsole::ShowOptionLog() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float W = display.x;
    const float H = display.y;
    Box({80.0f, 100.0f, W - 160.0f, H - 200.0f});
    auto area = Layout::Area({100.0f, 100.0f, W - 200.0f, H - 200.0f}, "##logoption");
    ImGui::TextUnformatted("Show Log option:");
    for (const auto& [caption, filter] : kFilterButtons)
        if (ImGui::Button(caption, {W - 200.0f, 30.0f})) OnLogFilterChange(filter);
}

}  // namespace Tarq::GMConsole
