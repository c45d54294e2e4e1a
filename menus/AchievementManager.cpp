/*
 * Turns the achievement table into panel rows, keeps the notification dot and gem balance current,
 * and flies gems to the counter. Awake builds the rows once and keeps weak references to them;
 * after that Recount walks the list to refresh each row, and checknoti reads the flags the rows
 * hold. LaunchGem borrows a gem from QuePoint, and the gem's arrival callback updates the counter
 * and hands it back.
 */
#include "menus/AchievementManager.h"

#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "menus/AchievementRules.h"
#include "menus/achievedItem.h"
#include "play/AchievementTable.h"

namespace {

// Without a database the size is 0, so an "all songs" goal has nothing to divide by and
// ProgressFill falls back to the unlocked flag.
int CatalogSize() {
    const database* store = database::Instance;
    return store != nullptr ? static_cast<int>(store->dataBaseSong.data.size()) : 0;
}

// A point of the canvas in the space the flying gems move in: the gem layer sits at the canvas's
// origin with no turn or scale, so a canvas point is its own local and world position there.
engine::Vector3 CanvasPoint(const engine::Transform* t) {
    const engine::Vector2 p = engine::ui::CanvasPivot(t);
    return {p.x, p.y, 0.0f};
}

}  // namespace

void AchievementManager::CanClamp(bool value) {
    canclamp = value;
    if (notificationdot) notificationdot->SetActive(value);
}

void AchievementManager::InitAchiev() {
    if (built_) return;
    // Set before the template check, so a missing template is logged once and later calls return
    // at the top.
    built_ = true;
    if (!achievementItemPrefab) {
        engine::Debug::LogError("AchievementManager: no row template; the panel stays empty");
        return;
    }
    const std::vector<achievementrules::RowSpec> rows = achievementrules::BuildRows(
        achievements::AchievementTable::Current(), CatalogSize(), static_cast<int>(avatalogo.size()));
    for (const achievementrules::RowSpec& spec : rows) {
        achievedItem* item = engine::Object::Instantiate<achievedItem>(achievementItemPrefab, scrollViewContent.get());
        if (item == nullptr) continue;
        item->gameObject()->name = "Row" + std::to_string(spec.id);  // rows are found by number
        item->id = spec.id;
        item->description = spec.description;
        item->pointtofinish = spec.pointtofinish;
        item->rewardvalue = spec.rewardvalue;
        // BuildRows was given this list's size and has already turned a bad index into 0. The
        // empty check is still needed, because index 0 does not exist in an empty list.
        if (item->Logo && !avatalogo.empty()) item->Logo->sprite = avatalogo[static_cast<std::size_t>(spec.icon)];
        item->RefreshView();
        achievementItems.emplace_back(item);
    }
}

void AchievementManager::checknoti() {
    for (const engine::Weak<achievedItem>& item : achievementItems)
        if (item && item->unlocked && item->shownoti) {
            CanClamp(true);
            return;
        }
}

void AchievementManager::checkunlockAchieved() {
    for (const engine::Weak<achievedItem>& item : achievementItems)
        if (item) item->RefreshView();
}

void AchievementManager::Recount() {
    numquestclaim = 0;
    if (notiText) notiText->text = std::to_string(numquestclaim);
    checkunlockAchieved();
    checknoti();
}

void AchievementManager::changetextdiamon() {
    if (diamonanim) {
        // Stopped first, so a gem that lands while the animation is still running starts it over.
        diamonanim->Stop();
        diamonanim->Play();
    }
    if (diamontxt && database::Instance != nullptr) diamontxt->text = std::to_string(database::Instance->dataConfig.diamond);
}

void AchievementManager::AddQuePoint(PointContr2* point) { QuePoint.Return(point); }

void AchievementManager::LaunchGem(engine::Transform* from) {
    if (!PosGem || from == nullptr) return;
    PointContr2* gem = QuePoint.Take();
    if (gem == nullptr) {
        changetextdiamon();  // no template: the counter still shows the new balance
        return;
    }
    // The callback may run after the panel or the gem is gone, so it holds weak handles. A
    // destroyed panel ends it early; a destroyed gem still updates the counter but is not queued.
    engine::Weak<AchievementManager> self(this);
    engine::Weak<PointContr2> weakGem(gem);
    gem->onArrived = [self, weakGem] {
        if (!self) return;
        self->changetextdiamon();
        if (weakGem) self->AddQuePoint(weakGem.get());
    };
    gem->SetUpTarget(CanvasPoint(PosGem.get()), CanvasPoint(from));
}

void AchievementManager::PlaySound() {
    if (adsource && adsource->clip && adsource->isActiveAndEnabled()) adsource->Play();
}

void AchievementManager::ShowPanel() {
    if (panel) panel->SetActive(true);
    Recount();
    changetextdiamon();
}

void AchievementManager::HidePanel() {
    if (panel) panel->SetActive(false);
}

void AchievementManager::Awake() {
    instance = this;
    if (!adsource && diamonanim) adsource = diamonanim->gameObject()->GetComponent<engine::AudioSource>();
    // Rows must exist before checknoti, which looks for a claimable one in achievementItems.
    InitAchiev();
    checknoti();
}

void AchievementManager::OnEnable() {
    Recount();
    // Written directly, because changetextdiamon would also play the counter's animation.
    if (diamontxt && database::Instance != nullptr) diamontxt->text = std::to_string(database::Instance->dataConfig.diamond);
}

void AchievementManager::OnDestroy() {
    // Another manager may have taken `instance` in its own Awake by now; that one must stay
    // registered.
    if (instance == this) instance = nullptr;
}
