/*
 * Creates the objects of the start-up scene and connects them to the data store. The splash canvas
 * with its progress bar, percentage text and two hidden notices comes first, and the store
 * receives pointers to them. The cloud services object follows, then one lasting object that
 * carries the settings reader, attribution, the user-property counters and the ad front.
 * GameInitialManager later finds these services through their static instances, not through
 * references set here.
 */
#include "startup/StartUpScene.h"

#include "startup/GameInitialManager.h"
#include "data/database.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Paths.h"
#include "engine/RectTransform.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdHelper.h"
#include "services/AttributionService.h"
#include "services/CloudServicesManager.h"
#include "services/UserPropertiesTracker.h"

namespace {

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;
namespace anchor = engine::ui::anchor;

// A hidden notice: a dimmed screen with one message box.
GameObject* Notice(const char* name, GameObject* canvas, const char* message) {
    GameObject* notice = ui::Fill(name, canvas->transform());
    ui::Paint(notice, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    GameObject* box = ui::At("Box", notice->transform(), anchor::Center, {0.0f, 0.0f}, {860.0f, 360.0f});
    ui::Paint(box, "", engine::Color(0.12f, 0.12f, 0.16f, 1.0f));
    // The text area is smaller than the 860 by 360 box, leaving 40 units free at each side and 30
    // above and below.
    ui::Label(ui::At("Message", box->transform(), anchor::Center, {0.0f, 0.0f}, {780.0f, 300.0f}), message, 44);
    // Hidden only once it is complete; the caller gets the notice itself, so activating that one
    // object shows the dimmed screen and the box together.
    notice->SetActive(false);
    return notice;
}

}  // namespace

void AddStartUpObjects(database& store) {
    GameObject* canvas = GameObject::CreateUI("Splash");
    canvas->AddComponent<engine::Canvas>();
    ui::Paint(ui::Fill("Background", canvas->transform()), "", engine::Color(0.05f, 0.05f, 0.09f, 1.0f));
    ui::Label(ui::At("Title", canvas->transform(), anchor::Center, {0.0f, 300.0f}, {900.0f, 200.0f}), "gatebeat", 120);

    GameObject* track = ui::At("Bar", canvas->transform(), anchor::Center, {0.0f, -600.0f}, {800.0f, 24.0f});
    ui::Paint(track, "", engine::Color(1.0f, 1.0f, 1.0f, 0.2f));
    // The bar is a child of the track and has the same size, so the faint track shows where the
    // bar is not yet filled. A fillAmount of 0.25 covers the left 200 of 800 units.
    engine::Image* bar = ui::Paint(ui::At("processing", track->transform(), anchor::Center, {0.0f, 0.0f}, {800.0f, 24.0f}), "");
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = engine::Image::Left;
    bar->fillAmount = 0.0f;
    engine::Text* number = ui::Label(ui::At("Number", canvas->transform(), anchor::Center, {0.0f, -520.0f}, {400.0f, 80.0f}), "", 48);
    number->richText = true;

    store.processing = bar;
    store.Number = number;
    store.Warning = Notice("Warning", canvas, "No internet connection.\nThe songs on this device are used.");
    store.ErrorData = Notice("ErrorData", canvas, "The song list cannot be read.\nPlease restart the game.");

    CloudServicesManager::AddToScene();

    // The start-up object stays for the whole process: the settings are read later by other
    // screens, and the attribution SDK answers its conversion data to this object by name.
    GameObject* startUp = GameObject::Create(AttributionService::kConversionDataObject);
    // Without this the object would go with the start-up scene, and the manager would take its
    // event handlers off in OnDisable.
    engine::DontDestroyOnLoad(startUp);
    auto* manager = startUp->AddComponent<GameInitialManager>();
    // Must be set before the manager's Start runs, because Start reads the text once and otherwise
    // marks the settings as unusable.
    manager->settingJson = engine::Resources::LoadText(GameInitialManager::kSettingsAsset);
    startUp->AddComponent<AttributionService>();
    // The ad front and the user-property counters it bumps live as long as the start-up object.
    startUp->AddComponent<UserPropertiesTracker>();
    // Needed by the time the manager's delayed start runs; without an ad front there, it logs a
    // warning and leaves advertisements off.
    startUp->AddComponent<Melvaran::Utils::AdHelper>();
}
