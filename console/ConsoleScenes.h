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
// The screens, opened with the console commands "demoscene" and "testscene" ("menuscene" goes
// back to the menu):
//   "UIDemo"       the services demo: an advertisement panel (interstitial, rewarded, banner
//                  through the ad front), the analytics demo panel, and a console switch
//   "ConsoleTest"  GlobalCallFunc's three test buttons on a TestFunction, numbered cells, and a
//                  "Pitchmix" sound test (A changes it)
#pragma once

namespace engine {
class GameObject;
}

namespace Tarq::GMConsole {

inline constexpr const char* kDemoSceneName = "UIDemo";
inline constexpr const char* kTestSceneName = "ConsoleTest";
inline constexpr int kDemoSceneIndex = 90;
inline constexpr int kTestSceneIndex = 91;
inline constexpr int kMenuSceneIndex = 1;

// The console object with its drawing on, and the developer switch. Returns the console object.
engine::GameObject* AddDeveloperConsole();

void RegisterConsoleScenes();
void BuildDemoScene();
void BuildTestScene();

}  // namespace Tarq::GMConsole
