// app/Scenes.h — the game's scenes, registered with the running engine (with the play's own
// shapes, play/PlayShapes.h, that the backend draws).
//
//   0 "StartUp"   the player data store (`database`) with its sound effects; the services join it
//   1 "Menu"      the home screen under its root "Vornell" (menus/HomeScene.h)
//   "GamePlay"    play (index 2), built by BuildGamePlayScene in play/GamePlayScene.h
#pragma once

void RegisterGameScenes();
void BuildStartUpScene();
void BuildMenuScene();
