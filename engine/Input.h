// engine/Input.h — touches, the mouse, keys and typed text, one consistent picture per frame.
//
// Backends (SDL, headless scripts) and tests feed raw events through the Inject* calls at any time;
// Input::NewFrame(), called once at the start of each frame before any game code runs, turns the
// events queued since the last frame into this frame's state. Everything game code reads is then
// fixed for the whole frame.
//
// Rules:
//   - The mouse acts as touch 0: button 0 down/up/drag is finger 0 Began/Moved/Ended, and a real
//     finger 0 drives GetMouseButton*(0) and mousePosition, so game code may read either.
//   - A touch shows each phase for at least one frame: a press and release injected within the
//     same frame give Began this frame and Ended the next, so a quick tap is never lost. Moves in
//     one frame add up into one Moved with the summed delta. A frame with no event for a held
//     finger reports it Stationary. Ended/Canceled touches are gone the frame after.
//   - Keys likewise: down and up within one frame give GetKeyDown this frame, GetKeyUp the next.
//     A repeated down for a held key is ignored.
//   - Positions are screen pixels, origin at the bottom-left, y up.
// Frame hook: the first Inject* call, read or canvas of a running Engine adds the frame service
// "input", which calls NewFrame() and then EventSystem::Process(), so widgets have seen the
// frame's touches before any Update. A new Engine starts with no touches, keys or queued events.
// Main thread only (the backends pump their events there).
#pragma once

#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};  // moved since the last frame
    Vector2 rawPosition{};    // where the finger came down
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode {
    None, Escape, Return, KeypadEnter, Backspace, Delete, Tab, Space,
    LeftArrow, RightArrow, UpArrow, DownArrow, Home, End, PageUp, PageDown,
    BackQuote, LeftShift, RightShift, LeftControl, RightControl,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

class Input {
public:
    // ---- what game code reads (fixed for the frame) ----
    static int touchCount();
    static Touch GetTouch(int index);  // index 0..touchCount()-1, in order of first contact
    static const std::vector<Touch>& touches();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();  // wheel this frame; y > 0 is away from the user
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static const std::string& inputString();  // UTF-8 text typed this frame

    // ---- what backends and tests feed ----
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);  // fingerId >= 0
    static void InjectMouseButton(int button, bool down, Vector2 position);
    static void InjectMouseMove(Vector2 position);
    static void InjectWheel(Vector2 delta);
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(std::string_view utf8);

    // Applies the queued events: the start of a new frame (the "input" service calls it).
    static void NewFrame();
    // Adds the "input" frame service to the running Engine if it has none yet.
    static void EnsureFrameService();
    // Forgets every touch, key, button and queued event (a new engine, a test's set-up).
    static void Reset();
};

}  // namespace engine
