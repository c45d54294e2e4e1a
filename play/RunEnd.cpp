// How a run ends: the wall hit's report and the revive offer (free or for a rewarded
// advertisement), losing, winning with the song gift box, the interstitial decisions and the
// hand-over to the result panel. The revive itself moves the whole run back; the play controller
// runs it.
//
// Advertisement callbacks can arrive late (a reward after its request already failed, a revive
// reward after the run was left): every handler checks that the run still waits for it.
#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/MenuHub.h"
#include "data/RunSession.h"
#include "play/UnlockedSongs.h"
#include "platform/device/Vibration.h"
#include "play/AchievementTable.h"
#include "play/RunEnd.h"
#include "services/AdHelper.h"
#include "services/AdPacing.h"
#include "services/AnalyticService.h"
#include "services/RewardedVideo.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::PlayerPrefs;
using engine::Time;
using Melvaran::Utils::AdHelper;
using Melvaran::Utils::ClickShowAdsType;
using Melvaran::Utils::RewardedVideo;
using Melvaran::Utils::RewardType;
using S = Data::StateGame;

namespace {

// Shared by the two rewarded requests, the revive and the gift's doubling, so both report a
// missing connection in the same words.
constexpr const char* kInternetError = "Internet connection error!";

// Accepts null, so the methods below can switch a widget without first asking whether this display
// has it.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Without an analytics service the event is dropped and the run goes on. The parameters are taken
// by value and moved on, so a caller that is finished with its set can hand it over without a
// copy.
void LogCloud(const std::string& name, std::optional<AnalyticParams> params) {
    if (AnalyticService* service = AnalyticService::Instance()) service->LogEvent(name, std::move(params), ANALYTIC_MODULE::CLOUD);
}

// Puts a short message on a label and plays its animation. Stop comes before Play so that a second
// message, arriving while the first still animates, starts the animation over. With no label the
// message goes to the log instead of being lost.
void Message(engine::Text* text, engine::Animation* anim, const std::string& message) {
    if (text) text->text = message;
    if (anim) {
        anim->Stop();
        anim->Play();
    }
    if (!text) engine::Debug::Log(message);
}

// The ad front, or null. Without it a rewarded request fails and an interstitial is not had: the
// callers' failure paths run, so the game behaves as with no advertisement available.
AdHelper* Ads() { return AdHelper::instance; }

// Cuts off the fraction, so 12.9 gives 12. Infinity and NaN give 0, because converting them to int
// is undefined in C++.
int WholeSeconds(float seconds) { return std::isfinite(seconds) ? static_cast<int>(seconds) : 0; }

}  // namespace

// ---- Reset -------------------------------------------------------------------------------------

void RunEnd::ResetEnd() {
    // Puts back all that an earlier run may have left: revive counts, the fatal door, the
    // once-only flags and the widgets. The number of revives is worked out again from the
    // abilities, so a changed bonusrevive counts from the next reset.
    freerevivecount = 0;
    reviveevent = 0;
    RebornTime = scoring::RevivesPerRun(run_.Abilities().bonusrevive);
    TimeReborn = scoring::kReviveCountdown;
    DoorDie = nullptr;
    resultSet_ = false;
    giftOpening_ = false;
    claimX2Done_ = false;
    // The opening routine clears giftOpening_ only after its two waits. Stopped in between, it
    // never gets there, so the flag has to be cleared along with it, or OpenGift would refuse
    // every later gift.
    if (giftRoutine_) host_.StopCoroutine(giftRoutine_);
    giftRoutine_ = {};
    Show(RebornPn, false);
    Show(ResultGame, false);
    Show(TimeRb_im, false);
    Show(WallGardient, true);
    // GateWins holds the gate's materials: entry 0 is the look during the run, entry 1 the one
    // DropWallWin puts on.
    if (GateWin && !GateWins.empty()) GateWin->material.name = GateWins[0];

    // The gift displays.
    Show(rewardgiftpanel, false);
    Show(songGift, false);
    Show(ballwglow, false);
    if (Themeicon) Themeicon->gameObject()->SetActive(false);
    if (Trailicon) Trailicon->gameObject()->SetActive(false);
    // GiftSong and GiftBall hide the box to make room for their reward, so it has to be switched
    // on again here.
    if (GiftAnim) GiftAnim->gameObject()->SetActive(true);
    bool giftSong = false;
    // The gift mark is shown under the same conditions that GiveGift checks at the win: a song
    // from the list rather than the player's own, a valid index and the state Unlock. Change one
    // and the other must follow, or the mark promises a gift that does not come.
    if (const database* db = database::Instance; db && !db->dataConfig.IsSelectMySong) {
        const int index = db->dataConfig.lastSongPlay;
        const auto& songs = db->dataConfig.dataSong;
        giftSong = index >= 0 && index < static_cast<int>(songs.size()) &&
                   songs[static_cast<std::size_t>(index)].GiftState == Data::StateGiftSong::Unlock;
    }
    Show(WaytoGift, giftSong);
    Show(LineGift, false);
    Show(PanelGift, false);
}

// ---- Wall hit and the revive offer ----------------------------------------------------------------

void RunEnd::DropWall() {
    // Reports the crash. A tutorial run sends its own event with fewer fields and returns early;
    // other runs add the door, its note time and whether a revive is left.
    const Figures f = run_.RunFigures();
    AnalyticParams params = RunIsTutorial() ? run_.TutorialContext() : run_.RunContext();
    params.Set("progress", f.progress);
    params.Set("score", f.score);
    params.Set("playtime", WholeSeconds(f.playtime));
    if (RunIsTutorial()) {
        params.Set("currency", f.currency);
        params.Set("challenge", std::string("Nothing"));
        params.Set("obstacle", std::string("Crashed into the thorn"));
        params.Set("beat", f.beat);
        LogCloud(Data::tutorial_fail, std::move(params));
        return;
    }
    const DoorItem* door = DoorDie;
    params.Set("note_midi", door ? door->Id : 0);
    // The door's Id doubles as its index into the notes. With no door, or an Id outside the list,
    // the note time stays 0 and the event is still sent.
    const int id = door ? door->Id : -1;
    const float noteTime = id >= 0 && id < static_cast<int>(run_.Notes().size()) ? run_.Notes()[static_cast<std::size_t>(id)] : 0.0f;
    params.Set("playtime_midi", WholeSeconds(noteTime));
    params.Set("currency", f.currency);
    params.Set("type_currency", std::string("Gem"));
    params.Set("challenge", std::string("Nothing"));
    params.Set("obstacle", std::string("Crashed into the thorn"));
    // Uses the same limit as EnterContinue, so "Yes" goes with the pop-up and "No" with the game
    // over. It has to be read before TakeRevive lowers RebornTime.
    params.Set("abletocontinue", std::string(RebornTime >= 1 ? "Yes" : "No"));
    LogCloud(Data::song_fail, std::move(params));
}

// Picks what follows the crash. With no revive left the game is over after 1 second; otherwise the
// offer opens after 1.5 seconds. The countdown is refilled here, before the pop-up reads it.
void RunEnd::EnterContinue() {
    TimeReborn = scoring::kReviveCountdown;
    Show(TimeRb_im, true);
    if (RebornTime < 1)
        host_.Invoke("GameOver", 1.0f, [this] { run_.GameOver(); });
    else
        host_.Invoke("ShowPopupReborn", 1.5f, [this] { ShowPopupReborn(); });
}

// Runs from a delayed call, so the run may have left the Continue state in the meantime; the offer
// then does not open. The decline button starts hidden, and RebornCountdown brings it in.
void RunEnd::ShowPopupReborn() {
    if (run_.State() != S::Continue) return;
    Show(RebornPn, true);
    Show(QuitCotinue, false);
    // Each offer starts clean: a message from an earlier offer does not stand on this one.
    if (Errortxt) Errortxt->text.clear();
    if (Error) Error->Stop();
    // The same test decides again in CNPlaybyVideo when the button is pressed. Both must use the
    // same inputs, or the face shown would not match what the press does.
    const bool free = scoring::IsFreeRevive(freerevivecount, run_.Abilities().freerevive);
    if (buttonrevive) buttonrevive->sprite = free ? freeimg : watchadsimg;
    Show(freeface, free);
    Show(adsface, !free);
    run_.FadeGrades();
    if (LineReborn) LineReborn->fillAmount = 1.0f;
    if (Reborntimetxt) Reborntimetxt->text = std::to_string(WholeSeconds(TimeReborn));
    LogCloud(Data::continue_impression,
             AnalyticParams{{"item_source", database::Instance ? database::Instance->Source : std::string()}});
}

// Counts only while the pop-up is open and time is left. For example, 3.02 seconds less a frame of
// 0.03 gives 2.99: the bar stands at about 0.6, the number reads 2 and the decline button appears.
// Reaching zero changes no run state here; the offer stays open.
void RunEnd::RebornCountdown() {
    if (!RebornPn || !RebornPn->activeSelf || !(TimeReborn > 0.0f)) return;
    TimeReborn = std::max(0.0f, TimeReborn - Time::deltaTime);
    if (LineReborn) LineReborn->fillAmount = TimeReborn / 5.0f;
    if (Reborntimetxt) Reborntimetxt->text = std::to_string(WholeSeconds(TimeReborn));
    if (TimeReborn < 3.0f) Show(QuitCotinue, true);
}

// Answers the revive button. A free revive happens at once and is counted in freerevivecount;
// otherwise the revive waits for the advertisement's reward. The check at the top ignores presses
// once the offer is closed.
void RunEnd::CNPlaybyVideo() {
    if (run_.State() != S::Continue || !RebornPn || !RebornPn->activeSelf) return;
    if (scoring::IsFreeRevive(freerevivecount, run_.Abilities().freerevive)) {
        run_.Revive();
        freerevivecount += 1;
        return;
    }
    // The callbacks may come after the host is destroyed. The weak reference is tested before this
    // is touched, which relies on the host living no longer than this object.
    engine::Weak<engine::MonoBehaviour> self = &host_;
    RewardedVideo::Show({RewardType::Continue, "continue_game", "continue",
                         [self, this] {
                             if (self) HandleRebornComplete();
                         },
                         [self, this] {
                             if (self) HandleRebornFail();
                         }},
                        [this] { Message(Errortxt, Error, kInternetError); });
}

void RunEnd::HandleRebornComplete() {
    // A reward that comes after the run moved on (declined, lost, left) revives nothing.
    if (run_.State() != S::Continue || !RebornPn || !RebornPn->activeSelf) return;
    // The figures are read and the event is sent before Revive, because the revive moves the run
    // back and the report must describe the run as it crashed.
    const Figures f = run_.RunFigures();
    if (RunIsTutorial()) {
        AnalyticParams params = run_.TutorialContext();
        params.Set("type_song", std::string(f.customSong ? "local_song" : "song_list"));
        params.Set("progress", f.progress);
        params.Set("score", f.score);
        params.Set("playtime", WholeSeconds(f.playtime));
        params.Set("currency", f.currency);
        params.Set("beat", f.beat);
        LogCloud(Data::tutorial_revive, std::move(params));
    } else {
        const AnalyticParams context = run_.RunContext();
        AnalyticParams params;
        // Copies the context entry by entry so that type_song is set straight after song_id. If
        // the context has no song_id, type_song is not sent either.
        for (const auto& [key, value] : context) {
            params.Set(key, value);
            if (key == "song_id") params.Set("type_song", std::string(f.customSong ? "local_song" : "song_list"));
        }
        LogCloud(Data::song_revive, std::move(params));
    }
    run_.Revive();
}

// Leaves the pop-up and the state as they are, so the player can press revive again or decline.
void RunEnd::HandleRebornFail() {
    if (run_.State() != S::Continue) return;
    Message(Errortxt, Error, "Unsuccessful!");
}

// Declines the offer. The figures and context are taken before the state changes to Lose. After
// that change the check at the top makes a second press do nothing, so the cancel event goes out
// once per offer.
void RunEnd::Exit() {
    if (run_.State() != S::Continue) return;
    const Figures f = run_.RunFigures();
    const AnalyticParams context = run_.RunContext();
    AnalyticParams params;
    for (const auto& [key, value] : context) {
        params.Set(key, value);
        if (key == "song_id") params.Set("type_song", std::string(f.customSong ? "local_song" : "song_list"));
    }
    LogCloud(Data::continue_cancel, std::move(params));
    Show(RebornPn, false);
    run_.SetState(S::Lose);
    TimeReborn = scoring::kReviveCountdown;
    if (database* db = database::Instance)
        if (db->sfxcontrol) db->Sfxplay(db->sfxcontrol->Clicknothank);
}

// Spends one revive, free or paid, and resets the door that ended the run. The door is returned
// for the caller's use and may be null. DoorDie is not cleared here, so later reports can still
// name that door.
DoorItem* RunEnd::TakeRevive() {
    DoorItem* fatal = DoorDie;
    if (fatal) fatal->ResetForCountinue(true);
    RebornTime -= 1;
    return fatal;
}

// Takes the offer off the screen without changing the run's state or sending an event, unlike
// Exit, and refills the countdown for the next offer.
void RunEnd::CloseOffer() {
    Show(RebornPn, false);
    Show(TimeRb_im, false);
    TimeReborn = scoring::kReviveCountdown;
}

// Achievements 8 and 9 follow the same lifetime total of revives, so one bumped counter feeds
// both. Progress is set on both before either is tested for unlocking.
void RunEnd::revivecheck() {
    reviveevent += 1;
    const int total = achievements::BumpCounter(Data::totalrevive);
    for (int i : {8, 9}) achievements::SetProgress(i, total);
    for (int i : {8, 9}) achievements::UnlockWhenReached(i, total);
}

// ---- Interstitials -------------------------------------------------------------------------------

void RunEnd::intersads(int value) {
    _interads = value;
    AdPacing::LogInterstitialMilestone(value);
}

// Runs when an interstitial is over, and also when it failed or there was none. Without a database
// the time scale is put back to 1 directly, so the game does not stay paused.
void RunEnd::SuccessAds() {
    if (database* db = database::Instance)
        AdPacing::AfterInterstitial(*db);
    else
        Time::timeScale = 1.0f;
}

// Success and failure share one continuation, and with no ad front it runs at once, so SuccessAds
// is reached whether or not an advertisement was shown.
void RunEnd::AskInterstitial() {
    engine::Weak<engine::MonoBehaviour> self = &host_;
    const auto done = [self, this] {
        if (self) SuccessAds();
    };
    if (AdHelper* ads = Ads())
        ads->ShowInterstitial(done, done, ClickShowAdsType::IntertitialAds);
    else
        done();
}

namespace {

// Without a database the default timers are used, so the decisions below can still be made.
AdPacing::Timers PacingTimers() {
    return database::Instance ? AdPacing::TimersOf(*database::Instance) : AdPacing::Timers{};
}

}  // namespace

// Closes the offer, opens the result panel, then counts the loss. The count is raised and stored
// before the decision, whether or not an interstitial follows, and stays at the largest int
// instead of wrapping.
void RunEnd::EnterLose() {
    const Figures f = run_.RunFigures();
    engine::RenderSettings::fog = false;
    Show(RebornPn, false);
    Show(ResultGame, true);
    intersads(scoring::SaturatingAdd(PlayerPrefs::GetInt(Data::interadsCount, 0), 1));
    PlayerPrefs::SetInt(Data::interadsCount, _interads);

    // The decision carries separate flags for showing an interstitial and for each result event,
    // so each is tested on its own below. An event can be sent without an advertisement.
    const scoring::InterstitialDecision d = scoring::LoseDecision(RunIsTutorial(), RunIsEndless(), PacingTimers(),
                                                                  f.playtime, AdPacing::StoredTimeShowAds());
    if (d.tutorialResult) {
        AnalyticParams params = run_.TutorialContext();
        params.Set("progress", f.progress);
        params.Set("score", f.score);
        params.Set("playtime", WholeSeconds(f.playtime));
        params.Set("currency", f.currency);
        params.Set("beat", f.beat);
        LogCloud(Data::tutorial_result, std::move(params));
    }
    if (d.show) AskInterstitial();
    if (d.songResult) {
        AnalyticParams params = run_.RunContext();
        params.Set("progress", f.progress);
        params.Set("score", f.score);
        params.Set("playtime", WholeSeconds(f.playtime));
        // With no fatal door, as when the run was not lost at one, note_midi is the text "null"
        // and the note time is 0. DropWall sends a plain number for note_midi, while here it is
        // text.
        const DoorItem* door = DoorDie;
        if (door)
            params.Set("note_midi", std::to_string(door->Id));
        else
            params.Set("note_midi", std::string("null"));
        const int id = door ? door->Id : -1;
        const float noteTime = id >= 0 && id < static_cast<int>(run_.Notes().size()) ? run_.Notes()[static_cast<std::size_t>(id)] : 0.0f;
        params.Set("playtime_midi", WholeSeconds(noteTime));
        params.Set("currency", f.currency);
        params.Set("type_currency", std::string("Gem"));
        LogCloud(Data::song_result, std::move(params));
    }
}

// ---- Win, the end wall and the gift ------------------------------------------------------------

void RunEnd::EnterWin() {
    if (ConfettiEf) ConfettiEf->Play();
    GiveGift();
    if (RunIsTutorial())
        LogCloud(Data::tutorial_end, run_.TutorialContext());
    else
        LogCloud(Data::song_end, run_.RunContext());
}

// The look of breaking through the end wall. The material and the hidden WallGardient last until
// ResetEnd restores them.
void RunEnd::DropWallWin() {
    platform::Vibrate();
    if (GlowGate) GlowGate->Play();
    if (GateWin && GateWins.size() > 1) GateWin->material.name = GateWins[1];
    Show(WallGardient, false);
    if (WallWinEf) WallWinEf->Play();
}

// Chooses between the gift and the result panel. Moving the record from Unlock to OpenGift at once
// means a second win on the same song goes straight to the result. On the gift path no result is
// scheduled here; ExitGift brings it.
void RunEnd::GiveGift() {
    database* db = database::Instance;
    DataSongBase* record = nullptr;
    if (db && !db->dataConfig.IsSelectMySong) {
        const int index = db->dataConfig.lastSongPlay;
        auto& songs = db->dataConfig.dataSong;
        if (index >= 0 && index < static_cast<int>(songs.size())) record = &songs[static_cast<std::size_t>(index)];
    }
    if (record && record->GiftState == Data::StateGiftSong::Unlock) {
        Show(LineGift, true);
        record->GiftState = Data::StateGiftSong::OpenGift;
        host_.Invoke("ShowGift", 1.0f, [this] { ShowGift(); });
        return;
    }
    host_.Invoke("SetResultGame", 3.0f, [this] { SetResultGame(); });
}

// Close and the doubling button stay hidden until a reward has been given, so the panel first
// offers nothing but the box to open.
void RunEnd::ShowGift() {
    if (GiftAnim) GiftAnim->Play("Appear", 0.0f);
    Show(GuideGift, true);
    Show(GetGem, false);
    Show(X2Gift, false);
    Show(Close, false);
    Show(PanelGift, true);
}

// Opens the box once. The song's state must be OpenGift and becomes OpenedGift before the routine
// starts, so a second press is turned away by the state as well as by giftOpening_.
void RunEnd::OpenGift() {
    database* db = database::Instance;
    if (!db || db->dataConfig.IsSelectMySong || giftOpening_) return;
    const int index = db->dataConfig.lastSongPlay;
    auto& songs = db->dataConfig.dataSong;
    if (index < 0 || index >= static_cast<int>(songs.size())) return;
    DataSongBase& record = songs[static_cast<std::size_t>(index)];
    if (record.GiftState != Data::StateGiftSong::OpenGift) return;
    if (GiftAnim) GiftAnim->Play("Open");
    Show(GuideGift, false);
    record.GiftState = Data::StateGiftSong::OpenedGift;
    if (AnalyticService* service = AnalyticService::Instance())
        service->LogEvent(Data::Gift_Song,
                          AnalyticParams{{"song_id", record.nameSong}, {"type", std::string("currency")}, {"value", int32_t{100}}},
                          ANALYTIC_MODULE::CLOUD);
    giftOpening_ = true;
    giftRoutine_ = host_.StartCoroutine(OpenGiftRoutine());
}

// Waits 0.25 seconds before the fire and 0.35 more before the reward, 0.6 in all, to fit the
// opening animation started by OpenGift.
engine::Coroutine RunEnd::OpenGiftRoutine() {
    co_await engine::WaitForSeconds(0.25f);
    if (Fire) Fire->Play();
    co_await engine::WaitForSeconds(0.35f);
    giftOpening_ = false;
    checkrewardvalue();
}

// Pays the gems at once and keeps the amount in revGift, which ClaimComplete adds a second time.
// The balance must change before MenuGemsChanged tells the displays.
void RunEnd::GiftGems(int gems) {
    revGift = gems;
    if (ValueGift) ValueGift->text = std::to_string(gems);
    if (database* db = database::Instance) db->dataConfig.diamond = scoring::SaturatingAdd(db->dataConfig.diamond, gems);
    MenuGemsChanged();
    Show(GetGem, true);
    Show(X2Gift, true);
    Show(Close, true);
}

// Unlocks one locked song, or returns false with the display untouched so that the caller can give
// gems. Index 4 goes first, then the lowest locked index: with 2, 4 and 7 locked, successive gifts
// are 4, 2 and 7.
bool RunEnd::GiftSong() {
    database* db = database::Instance;
    if (!db) return false;
    auto& songs = db->dataConfig.dataSong;
    // The shorter of the two lists sets the limit, because the chosen index is used in both the
    // saved records and the song catalogue.
    const int catalog = std::min(static_cast<int>(songs.size()), static_cast<int>(db->dataBaseSong.data.size()));
    int chosen = -1;
    if (catalog > 4 && !songs[4].unlock) chosen = 4;
    for (int i = 0; chosen < 0 && i < catalog; ++i)
        if (!songs[static_cast<std::size_t>(i)].unlock) chosen = i;
    if (chosen < 0) return false;
    Show(rewardgiftpanel, true);
    Show(songGift, true);
    if (GiftAnim) GiftAnim->gameObject()->SetActive(false);
    DataSongBase& record = songs[static_cast<std::size_t>(chosen)];
    record.unlock = true;
    // The new song gets a gift of its own, which GiveGift hands over when it is first won.
    record.GiftState = Data::StateGiftSong::Unlock;
    unlockedsongs::CountUnlockedSong();  // the one counter of unlocked songs and its achievements
    if (nameSongGift) nameSongGift->text = db->dataBaseSong.data[static_cast<std::size_t>(chosen)].Name_Song;
    Show(Close, true);
    return true;
}

// Works like GiftSong for balls, with index 1 going first. The icon comes from baseNV and the
// ownership from dataNV, so the search stops at the shorter list. A false return leaves the
// display unchanged.
bool RunEnd::GiftBall() {
    database* db = database::Instance;
    if (!db) return false;
    auto& owned = db->dataConfig.dataNV;
    const int balls = std::min(static_cast<int>(owned.size()), static_cast<int>(db->baseNV.size()));
    if (PlayerPrefs::GetInt(Data::totalballunlock, 0) == balls - 2) return false;
    int chosen = -1;
    if (balls > 1 && !owned[1].Unlock) chosen = 1;
    for (int i = 0; chosen < 0 && i < balls; ++i)
        if (!owned[static_cast<std::size_t>(i)].Unlock) chosen = i;
    if (chosen < 0) return false;
    Show(rewardgiftpanel, true);
    Show(ballwglow, true);
    if (GiftAnim) GiftAnim->gameObject()->SetActive(false);
    owned[static_cast<std::size_t>(chosen)].Unlock = true;
    db->unlockball = chosen;
    if (BallIcon) BallIcon->sprite = db->baseNV[static_cast<std::size_t>(chosen)].Spcharacter;
    PlayerPrefs::SetInt(Data::totalballunlock, scoring::SaturatingAdd(PlayerPrefs::GetInt(Data::totalballunlock, 0), 1));
    Show(Close, true);
    return true;
}

// Counts the gift first and gives that count to the draw. Songs and balls can run out, and their
// false result leads to the fixed gem gift, so an opened box does not stay empty.
void RunEnd::checkrewardvalue() {
    const int giftTime = achievements::BumpCounter(Data::gifttime);
    const scoring::GiftDraw draw = scoring::DrawGift(giftTime);
    switch (draw.kind) {
        case scoring::GiftKind::Gems: GiftGems(draw.gems); return;
        // Nothing left to give in that kind: the player still gets something.
        case scoring::GiftKind::Song:
            if (!GiftSong()) GiftGems(scoring::kFallbackGiftGems);
            return;
        case scoring::GiftKind::Ball:
            if (!GiftBall()) GiftGems(scoring::kFallbackGiftGems);
            return;
    }
}

// The press is logged before the request, so it counts even if no advertisement plays. The gems
// are added only in ClaimComplete.
void RunEnd::ClaimX2() {
    if (AnalyticService* service = AnalyticService::Instance())
        service->LogEvent(Data::button_click, AnalyticParams{{"name", std::string("Watch ads to receive x2 gift")}},
                          ANALYTIC_MODULE::CLOUD);
    engine::Weak<engine::MonoBehaviour> self = &host_;
    RewardedVideo::Show({RewardType::Ruby, "result_game", "x2diamond",
                         [self, this] {
                             if (self) ClaimComplete();
                         },
                         [self, this] {
                             if (self) ClaimFail();
                         }},
                        [this] { Message(Messatxt, Messa, kInternetError); });
}

void RunEnd::ClaimComplete() {
    // One doubling per gift, and only while its panel is still up.
    if (claimX2Done_ || !PanelGift || !PanelGift->activeSelf) return;
    claimX2Done_ = true;
    // The first share was already paid by GiftGems, so the label shows twice the gift but the
    // balance gains it only once more. With 200 gems and a gift of 50, the balance went to 250 and
    // now reaches 300, while the label reads 100.
    if (ValueGift) ValueGift->text = std::to_string(scoring::SaturatingAdd(revGift, revGift));
    if (database* db = database::Instance) {
        db->dataConfig.diamond = scoring::SaturatingAdd(db->dataConfig.diamond, revGift);
    }
    MenuGemsChanged();
    Show(X2Gift, false);
}

// The doubling button stays, so the player can try again while the panel is open.
void RunEnd::ClaimFail() { Message(Messatxt, Messa, "Claim Fail!"); }

// Closing the panel also ends the chance to double, since ClaimComplete requires it to be active.
// If the result was already set, this only closes the panel.
void RunEnd::ExitGift() {
    SetResultGame();
    Show(PanelGift, false);
}

// ---- Hand-over to the result panel -----------------------------------------------------------------

void RunEnd::SetResultGame() {
    // Once per run, whichever of the delayed call, the win animation or the gift's exit comes first.
    if (resultSet_) return;
    // Set before anything else, so a call that comes in during the steps below returns at once.
    // The delayed call from GiveGift, if still waiting, is then dropped.
    resultSet_ = true;
    host_.CancelInvoke("SetResultGame");

    const Figures f = run_.RunFigures();
    const scoring::InterstitialDecision d = scoring::ResultDecision(RunIsTutorial(), f.stars, PacingTimers(), f.playtime,
                                                                    AdPacing::StoredTimeShowAds());
    if (d.show) AskInterstitial();
    // Counting is decided apart from showing, so the stored count can rise without an
    // advertisement. EnterLose, by contrast, counts every time.
    if (d.count) {
        intersads(scoring::SaturatingAdd(PlayerPrefs::GetInt(Data::interadsCount, 0), 1));
        PlayerPrefs::SetInt(Data::interadsCount, _interads);
    }
    if (d.tutorialResult) {
        AnalyticParams params = run_.TutorialContext();
        params.Set("progress", f.progress);
        params.Set("score", f.score);
        params.Set("playtime", WholeSeconds(f.playtime));
        params.Set("currency", f.currency);
        params.Set("beat", f.beat);
        LogCloud(Data::tutorial_result, std::move(params));
    }
    if (d.songResult) {
        AnalyticParams params = run_.RunContext();
        params.Set("progress", f.progress);
        params.Set("score", f.score);
        params.Set("playtime", WholeSeconds(f.playtime));
        const DoorItem* door = DoorDie;
        const int id = door ? door->Id : -1;
        params.Set("note_midi", door ? std::to_string(id) : std::string("null"));
        // Both note fields are sent as text here, with "null" when there is no door. A door whose
        // Id lies outside the notes still reports its Id but has "null" as its time.
        if (door && id >= 0 && id < static_cast<int>(run_.Notes().size()))
            params.Set("playtime_midi", std::to_string(WholeSeconds(run_.Notes()[static_cast<std::size_t>(id)])));
        else
            params.Set("playtime_midi", std::string("null"));
        params.Set("currency", f.currency);
        params.Set("type_currency", std::string("Gem"));
        LogCloud(Data::song_result, std::move(params));
    }
    engine::RenderSettings::fog = false;
    // Comes last because the panel's component sets itself up when shown; by then the interstitial
    // has been requested and the result event sent.
    Show(ResultGame, true);
}
