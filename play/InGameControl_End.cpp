// How a run ends: a wall hit and the revive offer (free or for a rewarded advertisement), the
// revive itself, losing, winning with the song gift box, the interstitial decisions and the
// hand-over to the result panel.
//
// Advertisement callbacks can arrive late (a reward after its request already failed, a revive
// reward after the run was left): every handler checks that the run still waits for it.
#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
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
#include "play/InGameControl.h"
#include "play/PlayerControl.h"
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

constexpr const char* kInternetError = "Internet connection error!";

// A null object is skipped, so callers can toggle scene objects that are not assigned without
// testing each one first.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Takes the parameters by value and moves them on, so callers hand theirs over with std::move.
// With no analytic service the event is dropped silently.
void LogCloud(const std::string& name, std::optional<AnalyticParams> params) {
    if (AnalyticService* service = AnalyticService::Instance()) service->LogEvent(name, std::move(params), ANALYTIC_MODULE::CLOUD);
}

// Stop comes before Play so that a repeated message starts its animation from the beginning
// instead of continuing the one under way. With no text object the message goes to the debug log.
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

// Cuts the fraction off: 12.9 gives 12. Infinity and NaN give 0, because converting them to int is
// undefined in C++.
int WholeSeconds(float seconds) { return std::isfinite(seconds) ? static_cast<int>(seconds) : 0; }

}  // namespace

// ---- Reset -------------------------------------------------------------------------------------

void InGameControl::ResetEnd() {
    // Both counters belong to one run: free revives used so far, and revives of either kind, which
    // revivecheck counts.
    freerevivecount = 0;
    reviveevent = 0;
    // Despite its name, RebornTime is the number of revives left, not a time. TimeReborn on the
    // next line is the countdown in seconds.
    RebornTime = scoring::RevivesPerRun(Abilities().bonusrevive);
    TimeReborn = scoring::kReviveCountdown;
    DoorDie = nullptr;
    resultSet_ = false;
    giftOpening_ = false;
    claimX2Done_ = false;
    // A gift routine still waiting from the previous run would go on to checkrewardvalue and hand
    // its reward out during the new run, so it is stopped here.
    if (giftRoutine_) StopCoroutine(giftRoutine_);
    giftRoutine_ = {};
    Show(RebornPn, false);
    Show(ResultGame, false);
    Show(TimeRb_im, false);
    Show(WallGardient, true);
    // Entry 0 is the look of the gate before the end; DropWallWin switches to entry 1, and this
    // line takes that back.
    if (GateWin && !GateWins.empty()) GateWin->material.name = GateWins[0];

    // The gift displays.
    Show(rewardgiftpanel, false);
    Show(songGift, false);
    Show(ballwglow, false);
    if (Themeicon) Themeicon->gameObject()->SetActive(false);
    if (Trailicon) Trailicon->gameObject()->SetActive(false);
    // GiftSong and GiftBall switch the box off to make room for their own display, so it has to be
    // switched on again for the next gift.
    if (GiftAnim) GiftAnim->gameObject()->SetActive(true);
    // The hint for a waiting gift needs a catalogue song whose record is in state Unlock. The
    // player's own songs are left out, and lastSongPlay is range checked before it is used as an
    // index.
    bool giftSong = false;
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

void InGameControl::DropWall() {
    // Reports the hit and shakes the camera, but starts no revive or loss itself; EnterContinue
    // does that. A tutorial run logs its own event and returns before the note fields are built.
    platform::Vibrate();
    StartCoroutine(Shake(0.1f, 1.0f));
    AnalyticParams params = IsTutorialRun() ? TutorialContext() : RunContext();
    params.Set("progress", ProgressGame());
    params.Set("score", _score);
    params.Set("playtime", WholeSeconds(_timeRun));
    if (IsTutorialRun()) {
        params.Set("currency", GemTotal ? GemTotal->text : std::to_string(totalGem));
        params.Set("challenge", std::string("Nothing"));
        params.Set("obstacle", std::string("Crashed into the thorn"));
        params.Set("beat", NodePass);
        LogCloud(Data::tutorial_fail, std::move(params));
        return;
    }
    const DoorItem* door = DoorDie;
    params.Set("note_midi", door ? door->Id : 0);
    // A door's Id doubles as the index into Notes(). Without a door, -1 fails the range check and
    // the note time stays 0, while note_midi above is sent as 0.
    const int id = door ? door->Id : -1;
    const float noteTime = id >= 0 && id < static_cast<int>(Notes().size()) ? Notes()[static_cast<std::size_t>(id)] : 0.0f;
    params.Set("playtime_midi", WholeSeconds(noteTime));
    params.Set("currency", GemTotal ? GemTotal->text : std::to_string(totalGem));
    params.Set("type_currency", std::string("Gem"));
    params.Set("challenge", std::string("Nothing"));
    params.Set("obstacle", std::string("Crashed into the thorn"));
    // RebornTime is read as it stands at the hit; CountinueGame takes one off later, when a revive
    // really happens.
    params.Set("abletocontinue", std::string(RebornTime >= 1 ? "Yes" : "No"));
    LogCloud(Data::song_fail, std::move(params));
}

// Jolts the camera sideways and up or down, once a frame, until the duration has passed. With
// magnitude 1 each offset lies within 0.4 units of the starting position.
engine::Coroutine InGameControl::Shake(float duration, float magnitude) {
    engine::Transform* cam = CamPlayer;
    if (!cam) co_return;
    const engine::Vector3 origin = cam->localPosition;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // The camera can go away while the coroutine waits for the next frame, so the member is
        // tested again before the local pointer is used.
        if (!CamPlayer) co_return;
        // Each offset is added to the saved origin, not to the current position; otherwise the
        // random steps would add up and the camera would drift.
        cam->localPosition = origin + engine::Vector3{engine::Random::Range(-0.4f, 0.4f) * magnitude,
                                                     engine::Random::Range(-0.4f, 0.4f) * magnitude, 0.0f};
        elapsed += Time::deltaTime;
        co_await engine::NextFrame();
    }
    if (CamPlayer) cam->localPosition = origin;
}

// Freezes the run after a hit and picks what follows: with no revive left GameOver comes after 1
// second, otherwise the offer opens after 1.5 seconds. The strings given to Invoke are the keys
// CountinueGame uses to cancel these calls, so both places must keep the same spelling.
void InGameControl::EnterContinue() {
    if (Player) Player->FallWall();
    if (AdSource) AdSource->Pause();
    TimeReborn = scoring::kReviveCountdown;
    Show(TimeRb_im, true);
    if (RebornTime < 1)
        Invoke("GameOver", 1.0f, [this] { GameOver(); });
    else
        Invoke("ShowPopupReborn", 1.5f, [this] { ShowPopupReborn(); });
}

void InGameControl::ShowPopupReborn() {
    // This is a delayed call, and the run may have left the Continue state during the wait; the
    // offer must not open over another state.
    if (_IsState != S::Continue) return;
    Show(RebornPn, true);
    // The quit button starts hidden; RebornCountdown brings it in when less than 3 seconds remain.
    Show(QuitCotinue, false);
    // Each offer starts clean: a message from an earlier offer does not stand on this one.
    if (Errortxt) Errortxt->text.clear();
    if (Error) Error->Stop();
    // CNPlaybyVideo tests the same condition when the button is pressed. The two must stay alike,
    // or the button would promise a free revive and then ask for a video, or the reverse.
    const bool free = scoring::IsFreeRevive(freerevivecount, Abilities().freerevive);
    if (buttonrevive) buttonrevive->sprite = free ? freeimg : watchadsimg;
    Show(freeface, free);
    Show(adsface, !free);
    if (greatobj) greatobj->color = fadecolor;
    if (pefectobj) pefectobj->color = fadecolor;
    if (combotext) combotext->color = fadecolor;
    if (LineReborn) LineReborn->fillAmount = 1.0f;
    if (Reborntimetxt) Reborntimetxt->text = std::to_string(WholeSeconds(TimeReborn));
    LogCloud(Data::continue_impression,
             AnalyticParams{{"item_source", database::Instance ? database::Instance->Source : std::string()}});
}

// Meant to run once a frame, as it subtracts deltaTime, and idle unless the offer is open. At zero
// the countdown just stops: nothing here declines the offer or changes the state.
void InGameControl::RebornCountdown() {
    if (!RebornPn || !RebornPn->activeSelf || !(TimeReborn > 0.0f)) return;
    TimeReborn = std::max(0.0f, TimeReborn - Time::deltaTime);
    // The divisor has to match scoring::kReviveCountdown for the bar to start full. With 2.5
    // seconds left the bar is at 0.5.
    if (LineReborn) LineReborn->fillAmount = TimeReborn / 5.0f;
    if (Reborntimetxt) Reborntimetxt->text = std::to_string(WholeSeconds(TimeReborn));
    if (TimeReborn < 3.0f) Show(QuitCotinue, true);
}

// The revive button. A free revive is carried out at once; otherwise a rewarded video is requested
// and HandleRebornComplete does the same steps when the reward arrives. A second press after a
// free revive does nothing, since CountinueGame has moved the state on.
void InGameControl::CNPlaybyVideo() {
    if (_IsState != S::Continue || !RebornPn || !RebornPn->activeSelf) return;
    if (scoring::IsFreeRevive(freerevivecount, Abilities().freerevive)) {
        CountinueGame();
        revivecheck();
        isfever(savefev);
        // Cleared once it has been handed to isfever, so a later revive does not bring back the
        // fever of an earlier hit.
        savefev = false;
        // Counted here and not in HandleRebornComplete, so revives earned by video do not use up
        // the free allowance.
        freerevivecount += 1;
        return;
    }
    // The weak handle lets the reward and failure handlers find out that this control has been
    // destroyed before the answer came.
    engine::Weak<InGameControl> self = this;
    RewardedVideo::Show({RewardType::Continue, "continue_game", "continue",
                         [self] {
                             if (self) self->HandleRebornComplete();
                         },
                         [self] {
                             if (self) self->HandleRebornFail();
                         }},
                        [this] { Message(Errortxt, Error, kInternetError); });
}

void InGameControl::HandleRebornComplete() {
    // A reward that comes after the run moved on (declined, lost, left) revives nothing.
    if (_IsState != S::Continue || !RebornPn || !RebornPn->activeSelf) return;
    // The event is built and sent before CountinueGame, because that call winds the run back and
    // the report should hold the time and progress of the hit.
    if (IsTutorialRun()) {
        AnalyticParams params = TutorialContext();
        params.Set("type_song", std::string(IsCustomSong ? "local_song" : "song_list"));
        params.Set("progress", ProgressGame());
        params.Set("score", _score);
        params.Set("playtime", WholeSeconds(_timeRun));
        params.Set("currency", GemTotal ? GemTotal->text : std::to_string(totalGem));
        params.Set("beat", NodePass);
        LogCloud(Data::tutorial_revive, std::move(params));
    } else {
        const AnalyticParams context = RunContext();
        AnalyticParams params;
        // Copies the run context so that type_song can be set directly after song_id. A context
        // without song_id gets no type_song either.
        for (const auto& [key, value] : context) {
            params.Set(key, value);
            if (key == "song_id") params.Set("type_song", std::string(IsCustomSong ? "local_song" : "song_list"));
        }
        LogCloud(Data::song_revive, std::move(params));
    }
    CountinueGame();
    revivecheck();
    isfever(savefev);
    savefev = false;
}

// Leaves the state, the panel and the number of revives as they are, so the player can press again
// or decline.
void InGameControl::HandleRebornFail() {
    if (_IsState != S::Continue) return;
    Message(Errortxt, Error, "Unsuccessful!");
}

// The player declines the offer. The context is read before the state changes to Lose, so the
// event describes the run as it stood during the offer.
void InGameControl::Exit() {
    if (_IsState != S::Continue) return;
    const AnalyticParams context = RunContext();
    AnalyticParams params;
    for (const auto& [key, value] : context) {
        params.Set(key, value);
        if (key == "song_id") params.Set("type_song", std::string(IsCustomSong ? "local_song" : "song_list"));
    }
    LogCloud(Data::continue_cancel, std::move(params));
    Show(RebornPn, false);
    IsState(S::Lose);
    TimeReborn = scoring::kReviveCountdown;
    if (database* db = database::Instance)
        if (db->sfxcontrol) db->Sfxplay(db->sfxcontrol->Clicknothank);
}

// Performs the revive for both the free and the video path. It needs the Continue state and leaves
// it at once, so a second call returns early and one hit cannot cost two revives.
void InGameControl::CountinueGame() {
    if (_IsState != S::Continue) return;
    // Either call may still be pending from EnterContinue; left alone, it could end the revived
    // run or open the offer again.
    CancelInvoke("GameOver");
    CancelInvoke("ShowPopupReborn");
    // Goes back to the speed held by the session, not simply to 1, so a run played at another
    // speed keeps it after the revive.
    Time::timeScale = RunSession::Current ? RunSession::Current->timeScaleHold : 1.0f;
    IsState(S::Stop);
    // Half a second back, or to the start when less than that has been played.
    const float back = _timeRun - scoring::StepBack(_timeRun);
    // MoveRunBack takes the amount to rewind, not the target time. At 10.0 seconds StepBack gives
    // 9.5 and the amount is 0.5; at 0.3 seconds it gives 0 and the amount is 0.3.
    MoveRunBack(back);
    if (DoorDie) DoorDie->ResetForCountinue(true);
    // The one place that spends a revive. EnterContinue looks at what is left on the next hit:
    // starting from 1, this leaves 0 and the next hit leads to GameOver.
    RebornTime -= 1;
    if (Player) {
        engine::Transform* ball = Player->transform();
        const engine::Vector3 e = ball->localEulerAngles();
        // Only the z angle is set, to half a turn; x and y keep their values.
        ball->SetLocalEulerAngles(engine::Vector3{e.x, e.y, 180.0f});
        Player->ContinueGame();
    }
    RetireBefore(DoorDie);
    Show(RebornPn, false);
    Show(TimeRb_im, false);
    perfectcount = 0;
    TimeReborn = scoring::kReviveCountdown;
}

// Follows CountinueGame on both revive paths. ResetEnd clears reviveevent for each run but leaves
// the totalrevive counter alone, and that counter feeds achievements 8 and 9.
void InGameControl::revivecheck() {
    reviveevent += 1;
    const int total = achievements::BumpCounter(Data::totalrevive);
    for (int i : {8, 9}) achievements::SetProgress(i, total);
    for (int i : {8, 9}) achievements::UnlockWhenReached(i, total);
}

// ---- Interstitials -------------------------------------------------------------------------------

void InGameControl::intersads(int value) {
    // Keeps the new count in the member and reports it. Storing it in PlayerPrefs is left to the
    // callers, which do so right after.
    _interads = value;
    AdPacing::LogInterstitialMilestone(value);
}

// Serves as both callbacks of an interstitial request and also runs when there is no ad front.
// Without a database the time scale is put back to 1 here, so the game does not stay halted.
void InGameControl::SuccessAds() {
    if (database* db = database::Instance)
        AdPacing::AfterInterstitial(*db);
    else
        Time::timeScale = 1.0f;
}

namespace {

// Asks for an interstitial and makes sure SuccessAds still follows when none can be requested. The
// weak handle covers a control destroyed while the advertisement is on screen.
void AskInterstitial(InGameControl* ctrl) {
    engine::Weak<InGameControl> self = ctrl;
    const auto done = [self] {
        if (self) self->SuccessAds();
    };
    if (AdHelper* ads = Ads())
        ads->ShowInterstitial(done, done, ClickShowAdsType::IntertitialAds);
    else
        done();
}

AdPacing::Timers PacingTimers() {
    return database::Instance ? AdPacing::TimersOf(*database::Instance) : AdPacing::Timers{};
}

}  // namespace

void InGameControl::EnterLose() {
    engine::RenderSettings::fog = false;
    Show(RebornPn, false);
    Show(ResultGame, true);
    // Each loss counts, tutorial runs included, whereas SetResultGame counts only when its
    // decision says so. The saturating add keeps a very large stored count from overflowing.
    intersads(scoring::SaturatingAdd(PlayerPrefs::GetInt(Data::interadsCount, 0), 1));
    PlayerPrefs::SetInt(Data::interadsCount, _interads);

    // The decision carries separate flags for the advertisement and for the two result events, so
    // each is tested on its own below.
    const scoring::InterstitialDecision d = scoring::LoseDecision(IsTutorialRun(), IsEndlessRun(), PacingTimers(),
                                                                  _timeRun, AdPacing::StoredTimeShowAds());
    if (d.tutorialResult) {
        AnalyticParams params = TutorialContext();
        params.Set("progress", ProgressGame());
        params.Set("score", _score);
        params.Set("playtime", WholeSeconds(_timeRun));
        params.Set("currency", GemTotal ? GemTotal->text : std::to_string(totalGem));
        params.Set("beat", NodePass);
        LogCloud(Data::tutorial_result, std::move(params));
    }
    if (d.show) AskInterstitial(this);
    if (d.songResult) {
        AnalyticParams params = RunContext();
        params.Set("progress", ProgressGame());
        params.Set("score", _score);
        params.Set("playtime", WholeSeconds(_timeRun));
        const DoorItem* door = DoorDie;
        // Here note_midi is text, either the door's Id or "null", while DropWall sends a number.
        // playtime_midi stays a number and is 0 without a matching note.
        if (door)
            params.Set("note_midi", std::to_string(door->Id));
        else
            params.Set("note_midi", std::string("null"));
        const int id = door ? door->Id : -1;
        const float noteTime = id >= 0 && id < static_cast<int>(Notes().size()) ? Notes()[static_cast<std::size_t>(id)] : 0.0f;
        params.Set("playtime_midi", WholeSeconds(noteTime));
        params.Set("currency", GemTotal ? GemTotal->text : std::to_string(totalGem));
        params.Set("type_currency", std::string("Gem"));
        LogCloud(Data::song_result, std::move(params));
    }
}

// ---- Win, the end wall and the gift ------------------------------------------------------------

void InGameControl::EnterWin() {
    if (ConfettiEf) ConfettiEf->Play();
    // This also arranges the way to the result panel, directly or through the gift box.
    GiveGift();
    if (IsTutorialRun())
        LogCloud(Data::tutorial_end, TutorialContext());
    else
        LogCloud(Data::song_end, RunContext());
}

// The gate's win look: material entry 1 and no wall gradient. ResetEnd undoes both for the next
// run.
void InGameControl::DropWallWin() {
    platform::Vibrate();
    if (GlowGate) GlowGate->Play();
    if (GateWin && GateWins.size() > 1) GateWin->material.name = GateWins[1];
    Show(WallGardient, false);
    if (WallWinEf) WallWinEf->Play();
}

// Chooses between two ways to the result. A song with a waiting gift opens the gift panel after 1
// second, and the result then follows from ExitGift; without a gift, SetResultGame is called after
// 3 seconds.
void InGameControl::GiveGift() {
    database* db = database::Instance;
    DataSongBase* record = nullptr;
    if (db && !db->dataConfig.IsSelectMySong) {
        const int index = db->dataConfig.lastSongPlay;
        auto& songs = db->dataConfig.dataSong;
        if (index >= 0 && index < static_cast<int>(songs.size())) record = &songs[static_cast<std::size_t>(index)];
    }
    if (record && record->GiftState == Data::StateGiftSong::Unlock) {
        Show(LineGift, true);
        // The record moves from Unlock to OpenGift here and to OpenedGift in OpenGift. As this
        // method looks for Unlock, a later win of the same song does not offer the gift again.
        record->GiftState = Data::StateGiftSong::OpenGift;
        Invoke("ShowGift", 1.0f, [this] { ShowGift(); });
        return;
    }
    Invoke("SetResultGame", 3.0f, [this] { SetResultGame(); });
}

// Shows the closed box with its guide. The buttons stay hidden until the reward is known: gems
// bring back all three, a song or ball only Close.
void InGameControl::ShowGift() {
    if (GiftAnim) GiftAnim->Play("Appear", 0.0f);
    Show(GuideGift, true);
    Show(GetGem, false);
    Show(X2Gift, false);
    Show(Close, false);
    Show(PanelGift, true);
}

void InGameControl::OpenGift() {
    database* db = database::Instance;
    if (!db || db->dataConfig.IsSelectMySong || giftOpening_) return;
    const int index = db->dataConfig.lastSongPlay;
    auto& songs = db->dataConfig.dataSong;
    if (index < 0 || index >= static_cast<int>(songs.size())) return;
    DataSongBase& record = songs[static_cast<std::size_t>(index)];
    if (record.GiftState != Data::StateGiftSong::OpenGift) return;
    if (GiftAnim) GiftAnim->Play("Open");
    Show(GuideGift, false);
    // Set before the opening animation has run, so another press finds a state other than OpenGift
    // and cannot draw a second reward.
    record.GiftState = Data::StateGiftSong::OpenedGift;
    if (AnalyticService* service = AnalyticService::Instance())
        service->LogEvent(Data::Gift_Song,
                          AnalyticParams{{"song_id", record.nameSong}, {"type", std::string("currency")}, {"value", int32_t{100}}},
                          ANALYTIC_MODULE::CLOUD);
    giftOpening_ = true;
    giftRoutine_ = StartCoroutine(OpenGiftRoutine());
}

// Times the reward to the animation: the fire plays at 0.25 seconds and the reward is drawn at
// 0.6. ResetEnd can stop the routine in between, and then no reward is drawn.
engine::Coroutine InGameControl::OpenGiftRoutine() {
    co_await engine::WaitForSeconds(0.25f);
    if (Fire) Fire->Play();
    co_await engine::WaitForSeconds(0.35f);
    giftOpening_ = false;
    checkrewardvalue();
}

void InGameControl::GiftGems(int gems) {
    // Remembered for ClaimComplete, which adds the same amount once more. The gems are credited
    // right here, so closing the panel without the video loses nothing.
    revGift = gems;
    if (ValueGift) ValueGift->text = std::to_string(gems);
    if (database* db = database::Instance) db->dataConfig.diamond = scoring::SaturatingAdd(db->dataConfig.diamond, gems);
    MenuGemsChanged();
    Show(GetGem, true);
    Show(X2Gift, true);
    Show(Close, true);
}

// Unlocks one locked song, or returns false before touching the display so the caller can give
// gems instead.
bool InGameControl::GiftSong() {
    database* db = database::Instance;
    if (!db) return false;
    auto& songs = db->dataConfig.dataSong;
    // The index is used in both the saved records and the catalogue, so it must fit the shorter
    // list.
    const int catalog = std::min(static_cast<int>(songs.size()), static_cast<int>(db->dataBaseSong.data.size()));
    int chosen = -1;
    // Song 4 goes first if it is still locked. After that the lowest locked index wins: with 0 to
    // 2 and 4 open, song 3 is given.
    if (catalog > 4 && !songs[4].unlock) chosen = 4;
    for (int i = 0; chosen < 0 && i < catalog; ++i)
        if (!songs[static_cast<std::size_t>(i)].unlock) chosen = i;
    if (chosen < 0) return false;
    Show(rewardgiftpanel, true);
    Show(songGift, true);
    if (GiftAnim) GiftAnim->gameObject()->SetActive(false);
    DataSongBase& record = songs[static_cast<std::size_t>(chosen)];
    record.unlock = true;
    // The new song gets a gift of its own: GiveGift will find this state when the song is won.
    record.GiftState = Data::StateGiftSong::Unlock;
    unlockedsongs::CountUnlockedSong();  // the one counter of unlocked songs and its achievements
    if (nameSongGift) nameSongGift->text = db->dataBaseSong.data[static_cast<std::size_t>(chosen)].Name_Song;
    Show(Close, true);
    return true;
}

bool InGameControl::GiftBall() {
    database* db = database::Instance;
    if (!db) return false;
    auto& owned = db->dataConfig.dataNV;
    const int balls = std::min(static_cast<int>(owned.size()), static_cast<int>(db->baseNV.size()));
    // Leaves early on the stored counter, before looking at the list: with 10 balls, a count of 8
    // returns false.
    if (PlayerPrefs::GetInt(Data::totalballunlock, 0) == balls - 2) return false;
    int chosen = -1;
    // Same pattern as in GiftSong: ball 1 is preferred, then the lowest locked index.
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
    // Raised together with the Unlock flag, because the early exit above relies on this count.
    PlayerPrefs::SetInt(Data::totalballunlock, scoring::SaturatingAdd(PlayerPrefs::GetInt(Data::totalballunlock, 0), 1));
    Show(Close, true);
    return true;
}

void InGameControl::checkrewardvalue() {
    // The counter is raised first, and the value it returns decides the draw, so the kind of gift
    // depends on how many have been opened.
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

void InGameControl::ClaimX2() {
    // The click is logged before the request, so it is counted even if no video can be shown.
    if (AnalyticService* service = AnalyticService::Instance())
        service->LogEvent(Data::button_click, AnalyticParams{{"name", std::string("Watch ads to receive x2 gift")}},
                          ANALYTIC_MODULE::CLOUD);
    engine::Weak<InGameControl> self = this;
    RewardedVideo::Show({RewardType::Ruby, "result_game", "x2diamond",
                         [self] {
                             if (self) self->ClaimComplete();
                         },
                         [self] {
                             if (self) self->ClaimFail();
                         }},
                        [this] { Message(Messatxt, Messa, kInternetError); });
}

void InGameControl::ClaimComplete() {
    // One doubling per gift, and only while its panel is still up.
    if (claimX2Done_ || !PanelGift || !PanelGift->activeSelf) return;
    // ResetEnd clears this flag, so a second reward callback in the same run adds nothing.
    claimX2Done_ = true;
    // The text shows the doubled total while the balance gets only the second half: for a gift of
    // 50 it reads 100 and 50 gems are added, as GiftGems has already paid the first 50.
    if (ValueGift) ValueGift->text = std::to_string(scoring::SaturatingAdd(revGift, revGift));
    if (database* db = database::Instance) {
        db->dataConfig.diamond = scoring::SaturatingAdd(db->dataConfig.diamond, revGift);
    }
    MenuGemsChanged();
    Show(X2Gift, false);
}

// The X2 button and the panel stay, so the player can try again or close.
void InGameControl::ClaimFail() { Message(Messatxt, Messa, "Claim Fail!"); }

void InGameControl::ExitGift() {
    // The result panel goes up before the gift panel is taken away, so there is no moment without
    // either.
    SetResultGame();
    Show(PanelGift, false);
}

// ---- Hand-over to the result panel -----------------------------------------------------------------

void InGameControl::SetResultGame() {
    // Once per run, whichever of the delayed call, the win animation or the gift's exit comes first.
    if (resultSet_) return;
    // Set before the remaining work, so any further call during this run ends at the check above.
    resultSet_ = true;
    CancelInvoke("SetResultGame");

    // Unlike after a loss, the stars earned take part in this decision.
    const scoring::InterstitialDecision d = scoring::ResultDecision(IsTutorialRun(), _star, PacingTimers(), _timeRun,
                                                                    AdPacing::StoredTimeShowAds());
    if (d.show) AskInterstitial(this);
    if (d.count) {
        // Raised after the request above, and in a tutorial or low-star run only if the decision
        // asks for it.
        intersads(scoring::SaturatingAdd(PlayerPrefs::GetInt(Data::interadsCount, 0), 1));
        PlayerPrefs::SetInt(Data::interadsCount, _interads);
    }
    if (d.tutorialResult) {
        AnalyticParams params = TutorialContext();
        params.Set("progress", ProgressGame());
        params.Set("score", _score);
        params.Set("playtime", WholeSeconds(_timeRun));
        params.Set("currency", GemTotal ? GemTotal->text : std::to_string(totalGem));
        params.Set("beat", NodePass);
        LogCloud(Data::tutorial_result, std::move(params));
    }
    if (d.songResult) {
        AnalyticParams params = RunContext();
        params.Set("progress", ProgressGame());
        params.Set("score", _score);
        params.Set("playtime", WholeSeconds(_timeRun));
        const DoorItem* door = DoorDie;
        const int id = door ? door->Id : -1;
        // Without a door both note fields are sent as the text "null". playtime_midi is text here
        // even when the note is found, unlike in EnterLose, where it is a number.
        params.Set("note_midi", door ? std::to_string(id) : std::string("null"));
        if (door && id >= 0 && id < static_cast<int>(Notes().size()))
            params.Set("playtime_midi", std::to_string(WholeSeconds(Notes()[static_cast<std::size_t>(id)])));
        else
            params.Set("playtime_midi", std::string("null"));
        params.Set("currency", GemTotal ? GemTotal->text : std::to_string(totalGem));
        params.Set("type_currency", std::string("Gem"));
        LogCloud(Data::song_result, std::move(params));
    }
    engine::RenderSettings::fog = false;
    Show(ResultGame, true);
}
