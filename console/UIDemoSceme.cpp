/*
 * Switches two panels and the console on or off from button clicks, reaching the panels through
 * weak references and looking up the start-up component at each press.
 */
#include "console/UIDemoSceme.h"

#include "startup/GameInitialManager.h"
#include "engine/Debug.h"
#include "engine/Object.h"

void UIDemoSceme::Start() {
    // A panel that is unset or already destroyed gives null and is skipped.
    if (engine::GameObject* panel = adsDemo.get()) panel->SetActive(false);
    if (engine::GameObject* panel = analyticsDemo.get()) panel->SetActive(false);
}

void UIDemoSceme::OnClickAdsScene() {
    if (engine::GameObject* panel = adsDemo.get()) panel->SetActive(true);
}

void UIDemoSceme::OnClickAnalyticScene() {
    if (engine::GameObject* panel = analyticsDemo.get()) panel->SetActive(true);
}

void UIDemoSceme::OnShowHideGM() {
    isShowGM = !isShowGM;
    if (auto* startUp = engine::Object::FindObjectOfType<GameInitialManager>()) startUp->ShowGM(isShowGM);
    else engine::Debug::LogWarning("UIDemoSceme: no start-up component; the console stays as it is");
}
