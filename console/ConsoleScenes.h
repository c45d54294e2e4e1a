// console/ConsoleScenes.h — where the console lives: its object in the start-up scene, the
// developer switch, and the developer screens it can open.
//
//     AddDeveloperConsole();     // from the start-up scene's builder
//     RegisterConsoleScenes();   // with the game's scenes
//
// The console object ("GMCommand") is hidden by the start-up component like on a phone; the
// developer switch ("DeveloperSwitch", kept across scene loads) shows it: F1 opens the full console
// (and closes it again), and with DeveloperSwitch::showAtStart (the app's --console) the
// frame-rate box is there from the first frame.
//
// The developer screens: "UIDemo" (the services demo: the advertisement demo panel of
// AdsManagerDemo, the banner test AdsBannerControl, the analytics demo panel, and a console
// switch) and "ConsoleTest" (GlobalCallFunc's three test buttons on a TestFunction, numbered cells,
// and a "Pitchmix" sound test, A changes it). Each is one canvas root on top of everything, so the
// console commands "demoscene" and "testscene" open it over the running game, and its Close button
// takes it away again with the game as it was. They are also registered as scenes of their own.
#pragma once

namespace engine {
class GameObject;
}

namespace Tarq::GMConsole {

inline constexpr const char* kDemoSceneName = "UIDemo";
inline constexpr const char* kTestSceneName = "ConsoleTest";
inline constexpr int kDemoSceneIndex = 90;
inline constexpr int kTestSceneIndex = 91;
// Above the game's canvases.
inline constexpr int kDeveloperScreenOrder = 100;

// The console object with its drawing on, and the developer switch. Returns the console object.
engine::GameObject* AddDeveloperConsole();

// Builds the named screen over the current scene; false when it is open already or unknown.
bool OpenDeveloperScreen(const char* name);
void RegisterConsoleScenes();
void BuildDemoScene();
void BuildTestScene();

}  // namespace Tarq::GMConsole
