// HomeRewards: the song gift panel, the gems-for-an-advertisement button and the dormant stamina
// timer of the home screen.
#include "menus/HomeRewards.h"

#include <chrono>

#include "data/Data.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "menus/HomeRules.h"
#include "menus/MenuMessages.h"
#include "menus/MenuRoutines.h"
#include "services/AnalyticService.h"
#include "services/RewardedVideo.h"

namespace {

// A part whose handle is empty or whose object is gone is skipped, so callers need no checks of
// their own.
void Show(const engine::Weak<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void LogButton(const char* name) {
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(Data::button_click, AnalyticParams{{"name", std::string(name)}}, ANALYTIC_MODULE::CLOUD);
}

// The wall clock and not a steady one: TimeoutGame stores the value as text and TimeInGame
// compares it, perhaps in a later run of the program.
long long NowUtcSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void HomeRewards::ShowMessage(const std::string& text) const {
    if (hooks.showMessage) hooks.showMessage(text);
}

void HomeRewards::GemsChanged() const {
    if (hooks.gemsChanged) hooks.gemsChanged();
}

void HomeRewards::ResumeMusic() const {
    if (hooks.resumeMusic) hooks.resumeMusic();
}

// ---- Song gift -------------------------------------------------------------------------------

void HomeRewards::SelectThanhSong(engine::Behaviour* row, int songIndex, std::function<void()> openedGift) {
    // Keeps the index and not the record itself; OpenGift looks the record up and checks the
    // range, so an index outside the list only makes the tap do nothing.
    ThanhSongSelect.songIndex = songIndex;
    ThanhSongSelect.row = row;
    ThanhSongSelect.OpenedGift = std::move(openedGift);
}

void HomeRewards::ShowGiftPanel() {
    Show(PanelGift, true);
    if (GiftAnim) GiftAnim->Play("Appear", 0.0f);
    Show(GuideGift, true);
    // These three stay hidden until ShowValue ends, so neither the double nor the close button can
    // be pressed before the gems are added.
    Show(GetGem, false);
    Show(X2Gift, false);
    Show(Close, false);
}

void HomeRewards::OpenGift() {
    database* data = database::Instance;
    if (data == nullptr) return;
    const int index = ThanhSongSelect.songIndex;
    auto& progress = data->dataConfig.dataSong;
    if (index < 0 || static_cast<std::size_t>(index) >= progress.size()) return;
    DataSongBase& record = progress[static_cast<std::size_t>(index)];
    // Lets a gift through once: the first tap moves the state on to OpenedGift, so further taps on
    // the box return here.
    if (record.GiftState != Data::StateGiftSong::OpenGift) return;

    if (GiftAnim) GiftAnim->Play("Open");
    Show(GuideGift, false);
    // The record changes here even when the row has scrolled away and been reused.
    record.GiftState = Data::StateGiftSong::OpenedGift;
    // The record is already changed, so a row that redraws itself from it finds the gift opened.
    // The callback belongs to the row and is not called once the row is gone.
    if (ThanhSongSelect.row && ThanhSongSelect.OpenedGift) ThanhSongSelect.OpenedGift();

    // Must be set before the count-up starts, since GrantGift pays nothing while it is false.
    giftPending_ = true;
    // Not on the home controller: a scroll of the song list stops its routines.
    MenuRoutines* runner = routines_ ? routines_->get() : nullptr;
    if (runner != nullptr && runner->gameObject()->activeInHierarchy()) {
        runner->StartCoroutine(ShowValue());
    } else {
        engine::Debug::LogWarning("ControllMenu: no routine runner for the gift; the count-up runs on the menu");
        host_->StartCoroutine(ShowValue());
    }
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(Data::Gift_Song,
                            AnalyticParams{{"song_id", record.nameSong},
                                           {"type", std::string("currency")},
                                           {"value", static_cast<int32_t>(kGiftGems)}},
                            ANALYTIC_MODULE::CLOUD);
}

// Waits 0.25 s before the burst and 0.35 s more before the amount, 0.6 s in all, which is the
// length of the box's "Open" state in HomeScene.cpp. Each wait hands control back to the engine,
// so the host may be destroyed meanwhile; the handle is tested after each one before a field is
// touched.
engine::Coroutine HomeRewards::ShowValue() {
    // The rewards live as long as their host; the host's handle says whether they still do.
    engine::Weak<engine::MonoBehaviour> alive(host_);
    HomeRewards* self = this;
    co_await engine::WaitForSeconds(0.25f);
    if (!alive) co_return;
    if (self->Fire) self->Fire->Play();
    co_await engine::WaitForSeconds(0.35f);
    if (!alive) co_return;
    if (self->ValueGift) self->ValueGift->text = std::to_string(kGiftGems);
    // Paid before the double is offered, so ClaimComplete has to add only the second half: 100
    // here, 100 there, 200 in all.
    self->GrantGift();
    Show(self->GetGem, true);
    Show(self->X2Gift, true);
    Show(self->Close, true);
}

void HomeRewards::GrantGift() {
    if (!giftPending_) return;
    // Cleared before paying, so whichever of ShowValue and SaveOpenedGift comes first adds the
    // gems and the later call finds nothing to do.
    giftPending_ = false;
    if (database* data = database::Instance) data->dataConfig.diamond += kGiftGems;
    GemsChanged();
}

void HomeRewards::SaveOpenedGift() {
    if (!giftPending_) return;
    // The gift is already marked opened in the progress that is being saved; its gems go with it.
    GrantGift();
    if (database* data = database::Instance) data->SaveAll();
}

void HomeRewards::ExitGift() { Show(PanelGift, false); }

void HomeRewards::ClaimX2() {
    LogButton("Watch ads to receive x2 gift");
    // Only a watched callback of this request reads it, so setting it while offline changes nothing.
    claimPending_ = true;
    // The advertisement answers later, when the home screen may be gone; its two result callbacks
    // test the host before they use the rewards.
    engine::Weak<engine::MonoBehaviour> alive(host_);
    Melvaran::Utils::RewardedVideo::Show({Melvaran::Utils::RewardType::Ruby, "home", "x2diamond",
                                          [alive, this] {
                                              if (alive) ClaimComplete();
                                          },
                                          [alive, this] {
                                              if (alive) ClaimFail();
                                          }},
                                         [this] { ShowMessage(menumessages::kInternetError); });
}

void HomeRewards::ClaimComplete() {
    // Comes before the check so that the music also returns on a repeated answer, which earns
    // nothing.
    ResumeMusic();
    // One double per gift, however many answers the advertisement gives.
    if (!claimPending_) return;
    claimPending_ = false;
    // Shows the total, 200, while the balance grows by 100 only, GrantGift having added the first
    // 100.
    if (ValueGift) ValueGift->text = std::to_string(2 * kGiftGems);
    if (database* data = database::Instance) data->dataConfig.diamond += kGiftGems;
    GemsChanged();
    Show(X2Gift, false);
}

void HomeRewards::ClaimFail() {
    // The request stays pending and the button visible, so the player can try the double again.
    ResumeMusic();
    ShowMessage(menumessages::kClaimFail);
}

// ---- Gems for an advertisement -----------------------------------------------------------------

void HomeRewards::clickReward() {
    if (hooks.clickSound) hooks.clickSound();
    LogButton("Watch ads to receive gem");
    engine::Weak<engine::MonoBehaviour> alive(host_);
    Melvaran::Utils::RewardedVideo::Show({Melvaran::Utils::RewardType::Ruby, "home", "getdiamond",
                                          [alive, this] {
                                              if (alive) HandlediamondComplete();
                                          },
                                          [alive, this] {
                                              if (alive) HandlediamondFail();
                                          }},
                                         [this] { ShowMessage(menumessages::kInternetError); });
}

void HomeRewards::HandlediamondComplete() {
    ResumeMusic();
    engine::Time::timeScale = 1.0f;
    if (database* data = database::Instance) data->dataConfig.diamond += kRewardGems;
    GemsChanged();
}

void HomeRewards::HandlediamondFail() {
    ResumeMusic();
    ShowMessage(menumessages::kWatchAdsFailed);
}

// ---- Dormant stamina timer -------------------------------------------------------------------

void HomeRewards::CounterTimeStamina() {
    host_->Invoke("runtime", 1.0f, [this] { runtime(); });
}

void HomeRewards::runtime() {
    // Returning here also skips the Invoke below, which ends the chain of ticks; setting RunTime
    // again is not enough, CounterTimeStamina must be called too.
    if (!RunTime) return;
    database* data = database::Instance;
    // Refill and countdown share one tick: from 0 the value goes to 300 and at once to 299, so the
    // text passes from "00 : 00" to "04 : 59" and a point comes every 300 ticks.
    if (timecurrent <= 0) {
        timecurrent = 300;
        if (data) data->dataConfig.stamina += 1;
    }
    timecurrent -= 1;
    if (txtTimeStamina) txtTimeStamina->text = homerules::StaminaCountdown(timecurrent);
    host_->Invoke("runtime", 1.0f, [this] { runtime(); });
}

void HomeRewards::TimeoutGame() {
    engine::PlayerPrefs::SetString(Data::KeyTimeOut, homerules::IsoUtc(NowUtcSeconds()));
}

void HomeRewards::TimeInGame() {
    database* data = database::Instance;
    if (data == nullptr || !engine::PlayerPrefs::HasKey(Data::KeyTimeOut)) return;
    const auto left = homerules::ParseIsoUtc(engine::PlayerPrefs::GetString(Data::KeyTimeOut));
    if (!left) {
        engine::Debug::LogWarning("ControllMenu: the stored time away is unreadable; no stamina refill");
        return;
    }
    const long long away = NowUtcSeconds() - *left;  // a clock set back counts as no time away
    data->dataConfig.stamina = homerules::StaminaAfterAway(data->dataConfig.stamina, away < 0 ? 0 : away);
}
