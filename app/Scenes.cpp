#include "app/Scenes.h"

#include "console/ConsoleScenes.h"
#include "data/SFXControl.h"
#include "startup/StartUpScene.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "menus/HomeScene.h"
#include "menus/ShopScene.h"
#include "play/GamePlayScene.h"
#include "play/PlayShapes.h"
#include "songs/authoring/SampleScene.h"

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene(0, "StartUp", &BuildStartUpScene);
    engine::SceneManager::RegisterScene(1, "Menu", &BuildMenuScene);
    engine::SceneManager::RegisterScene(2, "GamePlay", &BuildGamePlayScene);
    // The play's gate frames, rings, ball and gems, drawn by the backend.
    playshapes::RegisterPlayShapes();
    // The result screen's suggested-song card is the menus' card.
    shopscene::RegisterSuggestCard();
    // The developer screens the console opens.
    Tarq::GMConsole::RegisterConsoleScenes();
    // The note sample screen, opened from the console's test screen.
    RegisterSampleScene();
}

void BuildStartUpScene() {
    engine::GameObject* store = engine::GameObject::Create("database");
    SFXControl* sfx = store->AddComponent<SFXControl>();
    sfx->SFXaudio = store->AddComponent<engine::AudioSource>();
    sfx->LoadBuiltInClips();
    database* data = store->AddComponent<database>();
    data->sfxcontrol = sfx;
    AddStartUpObjects(*data);
    // The developer console, hidden by start-up; F1 or --console shows it.
    Tarq::GMConsole::AddDeveloperConsole();
}

void BuildMenuScene() { BuildHomeScene(); }
