// console/Layout.h — disposable scopes for the immediate-mode GUI (Dear ImGui), and colour helpers.
//
//     {
//         auto area = Layout::Area({20, 125, w - 40, h - 200});
//         auto tint = Layout::SetColor(engine::Color::red);
//         ImGui::TextUnformatted("inside the area, in red");
//     }   // both closed here, innermost first
//
// Each scope opens its group when made and closes it once: on Dispose() or when it goes out of
// scope, whichever comes first (a second Dispose does nothing). Scopes only make sense inside an
// OnGUI pass, where a Dear ImGui frame is open.
//   AlignToCenter  centres what it holds in the available width
//   Area           a child region at a rectangle in screen pixels (top-left origin)
//   GUIEnabled     widgets inside are enabled or greyed out
//   Horizontal     a group; place its items side by side with ImGui::SameLine()
//   Vertical       a group; items go one below the other
//   SetColor       tints texts, frames, buttons and scroll bars
//   ScrollView     a scrolled child region; reads its scroll position from the caller's variable
//                  when the caller changed it, and writes the position back when closed
#pragma once

#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/Rect.h"

namespace TarqStudio::Console {

// Colour with one channel replaced.
struct ColorUtil {
    static engine::Color A(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
    static engine::Color R(engine::Color c, float r) { return {r, c.g, c.b, c.a}; }
    static engine::Color G(engine::Color c, float g) { return {c.r, g, c.b, c.a}; }
    static engine::Color B(engine::Color c, float b) { return {c.r, c.g, b, c.a}; }
};

class LayoutScope {
public:
    LayoutScope() = default;
    explicit LayoutScope(std::function<void()> close) : close_(std::move(close)) {}
    LayoutScope(LayoutScope&& other) noexcept : close_(std::move(other.close_)) { other.close_ = nullptr; }
    LayoutScope& operator=(LayoutScope&& other) noexcept;
    LayoutScope(const LayoutScope&) = delete;
    LayoutScope& operator=(const LayoutScope&) = delete;
    ~LayoutScope() { Dispose(); }

    void Dispose();
    bool disposed() const { return !close_; }

private:
    std::function<void()> close_;
};

// What a scroll view may ask for beyond its size (0: the rest of the space).
struct ScrollOptions {
    engine::Vector2 size{0.0f, 0.0f};
    bool alwaysShowHorizontal = false;
    bool alwaysShowVertical = false;
    bool background = false;  // draw the frame background behind the content
    std::string id = "##scroll";
};

struct GroupOptions {
    float width = 0.0f;  // 0: as wide as its items
};

class Layout {
public:
    static LayoutScope AlignToCenter();
    static LayoutScope Area(engine::Rect rect, const std::string& id = "##area");
    static LayoutScope GUIEnabled(bool enabled);
    static LayoutScope Horizontal(GroupOptions options = {});
    static LayoutScope Vertical(GroupOptions options = {});
    static LayoutScope SetColor(engine::Color tint);
    static LayoutScope ScrollView(engine::Vector2& position, ScrollOptions options = {});
};

}  // namespace TarqStudio::Console
