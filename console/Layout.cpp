#include "console/Layout.h"

#include <imgui.h>

#include <array>
#include <cmath>

namespace TarqStudio::Console {
namespace {

ImVec4 Vec4(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

ImVec4 Times(const ImVec4& v, engine::Color c) { return {v.x * c.r, v.y * c.g, v.z * c.b, v.w * c.a}; }

}  // namespace

LayoutScope& LayoutScope::operator=(LayoutScope&& other) noexcept {
    if (this != &other) {
        Dispose();
        close_ = std::move(other.close_);
        other.close_ = nullptr;
    }
    return *this;
}

void LayoutScope::Dispose() {
    if (!close_) return;
    std::function<void()> close = std::move(close_);
    close_ = nullptr;
    close();
}

LayoutScope Layout::AlignToCenter() {
    // Flexible space on both sides: a three-column table whose middle column fits its content.
    if (!ImGui::BeginTable("##center", 3, ImGuiTableFlags_SizingStretchSame)) return LayoutScope();
    ImGui::TableSetupColumn("##left", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("##middle", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn("##right", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(1);
    return LayoutScope([] { ImGui::EndTable(); });
}

LayoutScope Layout::Area(engine::Rect rect, const std::string& id) {
    ImGui::SetCursorScreenPos({rect.x, rect.y});
    ImGui::BeginChild(id.c_str(), {rect.width, rect.height}, false, ImGuiWindowFlags_NoBackground);
    return LayoutScope([] { ImGui::EndChild(); });
}

LayoutScope Layout::GUIEnabled(bool enabled) {
    ImGui::BeginDisabled(!enabled);
    return LayoutScope([] { ImGui::EndDisabled(); });
}

LayoutScope Layout::Horizontal(GroupOptions options) {
    ImGui::BeginGroup();
    if (options.width > 0.0f) ImGui::PushItemWidth(options.width);
    const bool pushed = options.width > 0.0f;
    return LayoutScope([pushed] {
        if (pushed) ImGui::PopItemWidth();
        ImGui::EndGroup();
    });
}

LayoutScope Layout::Vertical(GroupOptions options) { return Horizontal(options); }

LayoutScope Layout::SetColor(engine::Color tint) {
    static constexpr std::array<ImGuiCol, 9> kTinted{
        ImGuiCol_Text,          ImGuiCol_Button,      ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive,        ImGuiCol_FrameBg,
        ImGuiCol_ScrollbarGrab, ImGuiCol_ScrollbarGrabHovered, ImGuiCol_Border, ImGuiCol_SliderGrab};
    const ImGuiStyle& style = ImGui::GetStyle();
    for (ImGuiCol col : kTinted) {
        // Text takes the tint itself (a white text turns the tint's colour), the rest is multiplied.
        ImGui::PushStyleColor(col, col == ImGuiCol_Text ? Vec4(tint) : Times(style.Colors[col], tint));
    }
    return LayoutScope([] { ImGui::PopStyleColor(static_cast<int>(kTinted.size())); });
}

LayoutScope Layout::ScrollView(engine::Vector2& position, ScrollOptions options) {
    ImGuiWindowFlags flags = ImGuiWindowFlags_HorizontalScrollbar;
    if (options.alwaysShowHorizontal) flags |= ImGuiWindowFlags_AlwaysHorizontalScrollbar;
    if (options.alwaysShowVertical) flags |= ImGuiWindowFlags_AlwaysVerticalScrollbar;
    if (!options.background) flags |= ImGuiWindowFlags_NoBackground;
    ImGui::BeginChild(options.id.c_str(), {options.size.x, options.size.y}, options.background, flags);

    // The scroll the view last wrote back is kept with the view; a different value in the
    // caller's variable means the caller moved it (a page change), so it is applied.
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID keyX = ImGui::GetID("##written-x");
    const ImGuiID keyY = ImGui::GetID("##written-y");
    // A scroll asked for now shows from the next frame on; until then the caller keeps the value
    // it asked for.
    const bool setX = storage->GetFloat(keyX, 0.0f) != position.x;
    const bool setY = storage->GetFloat(keyY, 0.0f) != position.y;
    if (setX) ImGui::SetScrollX(position.x);
    if (setY) ImGui::SetScrollY(position.y);

    engine::Vector2* target = &position;
    const engine::Vector2 asked = position;
    return LayoutScope([target, storage, keyX, keyY, setX, setY, asked] {
        target->x = setX ? asked.x : ImGui::GetScrollX();
        target->y = setY ? asked.y : ImGui::GetScrollY();
        storage->SetFloat(keyX, target->x);
        storage->SetFloat(keyY, target->y);
        ImGui::EndChild();
    });
}

}  // namespace TarqStudio::Console
