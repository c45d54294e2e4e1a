/*
 * Drives one run from reset to its end and keeps music, ball and progress display in step. Update
 * first takes the starting tap and then acts by state; while playing, StepSongClock has to come
 * first, because it sets the player's RunSeconds before BallRunner and collects the clockAdvance_
 * that CreateMap spends. State changes go through IsState, which also runs the entry effects
 * playrules lists for the new state. ResetGame puts the run back in a fixed order, and gates,
 * score and ending are handed to track_, scoring_ and end_.
 */
#include "play/InGameControl.h"

#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/MenuHub.h"
#include "data/RunSession.h"
#include "play/CameraControl.h"
#include "play/PlayerControl.h"
#include "platform/device/Vibration.h"
#include "services/AnalyticService.h"
#include "services/RemoteConfigController.h"
#include "songs/PlayHandOver.h"

#include <cmath>
#include <optional>
#include <string>

using engine::GameObject;
using engine::Time;
using engine::Vector3;
using S = Data::StateGame;

namespace {

// A null object is skipped, so scene objects that are not wired cost nothing but their display.
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void LogCloud(const std::string& name, std::optional<AnalyticParams> params) {
    if (AnalyticService* service = AnalyticService::Instance()) service->LogEvent(name, std::move(params), ANALYTIC_MODULE::CLOUD);
}

// The current song's catalog row, or null for an own song or an index the catalog lacks.
const BaseSong* CatalogRow() {
    // The result points into the catalog's own vector, so use it at once and do not keep it.
    // CatalogRow and OwnSong test the same flag in opposite ways, so at most one of them returns a
    // song.
    const database* db = database::Instance;
    if (!db || db->dataConfig.IsSelectMySong) return nullptr;
    const int index = db->dataConfig.lastSongPlay;
    const auto& rows = db->dataBaseSong.data;
    return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(index)] : nullptr;
}

const BaseMySong* OwnSong() {
    const database* db = database::Instance;
    if (!db || !db->dataConfig.IsSelectMySong) return nullptr;
    const int index = db->dataConfig.lastSongPlay;
    const auto& songs = db->MyDataCustom.dataMySong;
    return index >= 0 && index < static_cast<int>(songs.size()) ? &songs[static_cast<std::size_t>(index)] : nullptr;
}

int LastSongPlay() { return database::Instance ? database::Instance->dataConfig.lastSongPlay : 0; }

std::string UnlockOf(const BaseSong* row) {
    return !row || row->Type_Unlock.empty() ? std::string("Default") : row->Type_Unlock;
}

}  // namespace

InGameControl::InGameControl() = default;

InGameControl::~InGameControl() = default;

// ---- Engine callbacks ------------------------------------------------------------------------------

void InGameControl::Awake() {
    Instance = this;
    if (GameObject* root = GamePlayControl) {
        engine::Object::DontDestroyOnLoad(root);
        MenuHub* menu = MenuHub::Current;
        if (menu && menu->Vornell) root->transform()->SetParent(menu->Vornell->transform());
    }
    // The callback looks Instance up when it is called instead of capturing this, so it gives null
    // once the controller is gone.
    PlayHandOver::playRoot = [] { return Instance ? Instance->GamePlayControl.get() : nullptr; };
    track_.CaptureSpawnBase();
    // The gate-pass light is switched off remotely with Option_Effect 1.
    if (FxLedLight) FxLedLight->gameObject()->SetActive(EffectOption() != 1);
    ReadScoringSettings();
    // The first reset (OnEnable) runs after all of this: the engine never enables a component
    // inside its own Awake, even though the reparenting above brought the root into the menu's tree.
}

int InGameControl::EffectOption() {
    // The live remote value wins over the stored one. With neither present the default 1 applies,
    // and Awake then switches the light off.
    if (const RemoteConfigController* remote = RemoteConfigController::instance) return remote->_EffectOption;
    return engine::PlayerPrefs::GetInt(RemoteConfigController::kOptionEffect, 1);
}

void InGameControl::OnEnable() {
    // Runs each time the play root is shown. Home just hides the root, so coming back from the
    // menu starts a fresh run here. The phase count is set before ResetGame and is not touched by
    // it.
    phasecount = 1;
    if (MenuHub* menu = MenuHub::Current) {
        Show(menu->LoadingGame, false);
        Show(menu->BgMainMenu, false);
        // The menu display must not be an ancestor of the play root, or hiding it would hide play.
        if (menu->owner && !transform()->IsChildOf(menu->owner->transform())) Show(menu->owner->gameObject(), false);
    }
    if (ConfettiEf) ConfettiEf->Stop();
    ResetGame();
    if (!IsTutorialRun()) {
        AnalyticParams params = RunContext();
        // Whole seconds from the stored ResponseTime until now; without a database it counts from
        // the start of the program.
        const int responseTime = static_cast<int>(Time::time) - (database::Instance ? database::Instance->ResponseTime : 0);
        params.Set("response_time", responseTime);
        params.Set("item_source", database::Instance ? database::Instance->Source : std::string());
        LogCloud(Data::song_ap, std::move(params));
    }
}

void InGameControl::OnDestroy() {
    // Only the controller that still holds the slot clears it, so destroying an older one does not
    // wipe out its successor.
    if (Instance == this) {
        Instance = nullptr;
        PlayHandOver::playRoot = nullptr;
    }
}

void InGameControl::OnApplicationPause(bool paused) {
    // Returning to the app does nothing here, so a run paused this way stays paused until
    // something else resumes it.
    if (!paused) return;
    if (auto next = playrules::NextState(_IsState, playrules::RunEvent::AppPaused)) IsState(*next);
}

void InGameControl::Update() {
    // Comes before the switch, so the tap that starts the run already gets a Playing step in the
    // same frame. The clock still gains nothing in that step if AnchorSongClock set
    // clockWaitsForAudio_.
    StartGame();

    switch (_IsState) {
        case S::Win:
            if (Player) Player->RunWhenWin();
            if (CamPlayer) CamPlayer->Translate(Vector3{0.0f, 0.0f, 3.0f * Time::deltaTime}, engine::Space::World);
            break;
        case S::Continue: end_.RebornCountdown(); break;
        case S::Playing:
            StepSongClock();
            if (Player) Player->BallRunner();
            CreateMap();
            if (IsStyle == Data::GameStyle::Xmas) SnowmenStep();
            break;
        default: break;
    }

    SlideColor();

    // The state is read again because the calls in the switch may have ended play in this very
    // frame.
    if (_IsState == S::Playing) {
        Fever_execute();
        // Unscaled, so the faster time scale of later endless phases does not inflate the time
        // played.
        timeplayevent += Time::unscaledDeltaTime;
    }
}

// ---- State machine -----------------------------------------------------------------------------

void InGameControl::IsState(Data::StateGame value) {
    // Stored before the entry effects run, so code called from them sees the new state. Setting
    // the same state again repeats its effects, as there is no test for a change.
    _IsState = value;
    RunEntry(value);
}

void InGameControl::RunEntry(Data::StateGame state) {
    // Several flags can be set for one state. The ball is stopped and the audio paused before the
    // wall, lose or win handlers take over.
    const playrules::StateEntry e = playrules::EntryOf(state);
    if (e.showGuide) Show(Guide, true);
    if (e.hideGuide) Show(Guide, false);
    if (e.showPausePanel) Show(Pausepn, true);
    if (e.stopBall && Player) Player->StopRun();
    if (e.pauseAudio && AdSource) AdSource->Pause();
    if (e.wallHit) EnterContinue();
    if (e.lose) end_.EnterLose();
    if (e.win) end_.EnterWin();
}

void InGameControl::StartGame() {
    // Also the way back into play after a revive, since CountinueGame leaves the state at Stop.
    if (_IsState != S::Stop) return;
    // A press already taken by the display, such as a button, does not start the run.
    if (!engine::Input::GetMouseButtonDown(0) || engine::EventSystem::IsPressConsumed(0)) return;

    IsState(S::Playing);
    if (Player) Player->StartEffect();
    StopAllCoroutines();
    if (engine::AudioSource* audio = AdSource) {
        if (audio->ignoreListenerPause)
            audio->UnPause();
        else
            audio->Play();
    }
    // Has to follow Play or UnPause: AnchorSongClock looks at isPlaying() to decide whether to
    // wait for the audio.
    AnchorSongClock(false);
    // True from the first tap until the next reset, so the phase banner and the fever bar's
    // opening do not repeat after a pause or a revive.
    if (!is1st) {
        if (IsEndlessRun()) playamimphase(phasecount, Time::timeScale);
        if (baranim) baranim->Play("feverbarstart");
        is1st = true;
    }
}

void InGameControl::PauseGame() {
    // The pause button is live in play and at the tap hint; anywhere else (a wall hit, the end of
    // a run) pausing would break the run's own flow, so it does nothing there.
    if (auto next = playrules::NextState(_IsState, playrules::RunEvent::PauseButton)) {
        IsState(*next);
        Show(Pausepn, true);
    }
}

// Neither audio nor clock is restarted here; StartGame does both on the tap that leaves Stop.
void InGameControl::Resume() {
    if (auto next = playrules::NextState(_IsState, playrules::RunEvent::ResumeButton)) {
        IsState(*next);
        Show(Pausepn, false);
    }
}

void InGameControl::Home() {
    LogCloud(Data::button_click, AnalyticParams{{"name", std::string("Back MainMenu")}});
    // Delayed calls left pending could otherwise fire while the menu is showing.
    CancelRunCalls();
    Time::timeScale = 1.0f;  // an endless run must not leave the menu sped up
    Show(Pausepn, false);
    if (MenuHub* menu = MenuHub::Current) {
        if (menu->owner) Show(menu->owner->gameObject(), true);
        Show(menu->BgMainMenu, true);
    }
    Show(GamePlayControl, false);
}

void InGameControl::RestartGame() {
    LogCloud(Data::button_click, AnalyticParams{{"name", std::string("Restart Game")}});
    ResetGame();
    Show(Pausepn, false);
    if (IsTutorialRun())
        LogCloud(Data::tutorial_replay, TutorialContext());
    else
        LogCloud(Data::song_Replay, RunContext());
}

void InGameControl::OffGuideFirst() {
    // ResetGame shows the first-play guide while this value is 0, so it is stored and saved as
    // soon as the guide is closed.
    engine::PlayerPrefs::SetInt(Data::FirstLogin, 1);
    engine::PlayerPrefs::Save();
    Show(GuideFirst, false);
    LogCloud(Data::tutorial_start, TutorialContext());
    if (auto next = playrules::NextState(_IsState, playrules::RunEvent::GuideButton)) IsState(*next);
}

void InGameControl::GameOver() {
    // Only a run that is still waiting at its wall can be lost this way.
    if (_IsState == S::Continue) IsState(S::Lose);
}

void InGameControl::CancelRunCalls() {
    // Delayed calls are cancelled by name, so a new one that must not outlive its run has to be
    // listed in kRunCalls.
    for (const char* name : kRunCalls) CancelInvoke(name);
}

// ---- Reset -------------------------------------------------------------------------------------

void InGameControl::ResetGame() {
    database* db = database::Instance;
    MenuHub* menu = MenuHub::Current;
    const bool endless = IsEndlessRun();
    CancelRunCalls();

    // 1. Song kind and the ball.
    IsCustomSong = db && db->dataConfig.IsSelectMySong;
    if (Player) Player->ResetData();

    // 2. State; the first-play guide on a fresh install.
    IsState(S::Stop);
    // On a fresh install the entry effects of Stop run first and then those of FirstPlay. The run
    // stays in FirstPlay, where StartGame ignores taps, until OffGuideFirst moves it on.
    if (engine::PlayerPrefs::GetInt(Data::FirstLogin, 0) == 0) {
        Show(GuideFirst, true);
        IsState(S::FirstPlay);
        LogCloud(Data::ingame_screen, std::nullopt);
    }

    // 3. The run's counters.
    runSerial_ += 1;
    scoring_.ResetScoring();
    end_.ResetEnd();
    timeplayevent = 0.0f;
    _scaleSpeed = 1.0f;
    // A normal run has to start from 0, because RefreshProgress only ever raises the count. An
    // endless run shows all three stars from the outset.
    Star(endless ? 3 : 0);
    is1st = false;
    if (baranim) baranim->Play("bafeverrhide");
    track_.ResetPlacement();

    // 4. End gates and the spawn marker.
    track_.ResetGates();

    // 5. Runner; the song clock back to the start.
    songClock_.Reset(0.0);
    // An advance left over from the last run would otherwise be added to the new run clock by
    // CreateMap.
    clockAdvance_ = 0.0;
    musicAtStep_ = 0.0;
    clockWaitsForAudio_ = false;
    if (Tranf) Tranf->SetPosition(Vector3::zero);

    // 6. Line colours.
    track_.ResetLineColors();

    // 7. Audio and gates.
    if (engine::AudioSource* audio = AdSource) {
        audio->Stop();
        audio->SetTime(0.0f);
    }
    track_.ResetDataSong();

    // 8. The song's audio.
    if (engine::AudioSource* audio = AdSource) {
        engine::AudioSource* source = menu ? menu->audioBG.get() : nullptr;
        // The clip is the one the menu's source holds, so that source must have the chosen song
        // loaded before the reset.
        if (source) audio->clip = source->clip;
        audio->pitch = 1.0f;
        audio->volume = 1.0f;
        // Set after the clip, because it is a position in the new song. CatalogRow is null for an
        // own song, which gets no start offset.
        if (const BaseSong* row = CatalogRow()) audio->SetTime(row->Start_Time);
    }
    SetPitch(1.0f);
    if (!endless) Time::timeScale = 1.0f;

    // 9. Style.
    track_.ResetStyle();

    // 10. Gates, end gate or phase gate.
    ReadDataMap();

    // 11. Camera.
    if (CamPlayer) {
        const CameraControl* camera = CamPlayer->gameObject()->GetComponent<CameraControl>();
        // PosReset is the offset BuildCamera placed the camera at; the fixed vector serves a
        // camera without a CameraControl.
        CamPlayer->localPosition = camera ? camera->PosReset : Vector3{0.0f, 2.0f, -10.0f};
    }

    // 12. Title.
    if (NameSongtxt) {
        if (const BaseMySong* own = OwnSong())
            NameSongtxt->text = own->Name_Song;
        else if (const BaseSong* row = CatalogRow())
            NameSongtxt->text = row->Name_Song;
    }

    // 13. Progress and layout.
    TimeRun(0.0f);
    ApplyScoreLayout();
}

// ---- Song clock, run clock, progress and stars -------------------------------------------------

void InGameControl::AnchorSongClock(bool afresh) {
    engine::AudioSource* audio = AdSource;
    const float pitch = audio ? audio->pitch.load() : 0.0f;
    // Game seconds per second of the clip: time scale 1.5 with pitch 1.25 gives 1.2, and equal
    // values give 1. A missing source or a pitch of 0 gives 0, which avoids the division and rules
    // out anchoring.
    const double rate = pitch > 0.0f ? static_cast<double>(Time::timeScale) / pitch : 0.0;
    // A resume after a pause or a revive: audio and clock stood still together (a revive moved
    // them back together), so the tie they had still holds. Made afresh from the source's time
    // instead, it would leave out the sound the device still held when the audio paused.
    const bool holds = !afresh && songClock_.anchored() && std::abs(rate - songClock_.rate()) < 1e-6;
    if (!holds) {
        if (audio && audio->isPlaying() && rate > 0.0)
            songClock_.Anchor(audio->time(), rate);
        else
            songClock_.Reset(songClock_.time());
    }
    // The audio moves from the next frame on (the mixer's next block, or the headless clock's next
    // step); the clock waits for it rather than start a frame ahead of the music.
    if (!afresh && audio && audio->isPlaying()) clockWaitsForAudio_ = true;
}

void InGameControl::StepSongClock() {
    engine::AudioSource* audio = AdSource;
    // Empty when there is no source or the source cannot tell what has been heard; the clock then
    // steps by frame time alone.
    std::optional<double> heard = audio ? audio->heardTime() : std::nullopt;
    if (audio && songClock_.anchored()) {
        // A change of speed mid-run (the time scale, the pitch) ties the clock to the music anew.
        const float pitch = audio->pitch.load();
        const double rate = pitch > 0.0f ? static_cast<double>(Time::timeScale) / pitch : 0.0;
        // The tolerance keeps rounding in the division from passing for a change of speed and
        // tying the clock anew each frame.
        if (std::abs(rate - songClock_.rate()) > 1e-6) {
            if (heard)
                songClock_.Anchor(*heard, rate);
            else
                songClock_.Reset(songClock_.time());
        }
    }
    const double before = songClock_.time();
    // Skips exactly one step and clears itself, so the clock moves again from the next playing
    // frame.
    if (clockWaitsForAudio_)
        clockWaitsForAudio_ = false;
    else
        songClock_.Step(Time::deltaTime, heard);
    // Measured as a difference, so whatever Step did to the time is counted, not just the frame's
    // length. The value before is read after the new tie above, so a jump made there is left out.
    clockAdvance_ += songClock_.time() - before;
    musicAtStep_ = heard ? *heard : (audio ? static_cast<double>(audio->time()) : 0.0);
    if (PlayerControl* player = Player) player->RunSeconds = songClock_.time();
}

void InGameControl::MoveRunBack(float seconds) {
    double clipMoved = 0.0;
    if (engine::AudioSource* audio = AdSource) {
        const float before = audio->time();
        // The clip cannot go below 0, so it may move less than the run does. From 0.3 s with 0.5 s
        // to go back, the clip moves by -0.3 and the clock by -0.5; Shift gets both numbers to
        // keep their tie right.
        audio->SetTime(std::max(0.0f, before - seconds));
        clipMoved = static_cast<double>(audio->time()) - before;
    }
    songClock_.Shift(-static_cast<double>(seconds), clipMoved);
    if (PlayerControl* player = Player) {
        player->RunSeconds = songClock_.time();
        player->PlaceRunner();
    } else if (Tranf) {
        // Without a player to place the runner from RunSeconds, the same distance is taken
        // straight from the run's velocity.
        Tranf->Translate(Vector3{0.0f, 0.0f, -Velocity() * seconds}, engine::Space::World);
    }
    TimeRun(static_cast<float>(runClock_ - seconds));
}

void InGameControl::TimeRun(float value) {
    // The sum is kept in runClock_ and _timeRun is its float copy. Set both together, or the next
    // CreateMap overwrites the copy from the old sum.
    runClock_ = value;
    _timeRun = value;
    RefreshProgress();
}

void InGameControl::RefreshProgress() {
    const float fill = playrules::ProgressFill(_timeRun, TimeEnd);
    const int marks = playrules::StarsForFill(fill);
    const auto slide = [fill](engine::Transform* marker, engine::Transform* end) {
        // Works when marker and end share a parent whose x = 0 is the start of the bar: fill 0.5
        // with the end at 400 puts the marker at 200.
        if (marker && end) marker->localPosition.x = fill * end->localPosition.x;
    };
    if (!IsEndlessRun()) {
        Show(WayNorm, true);
        Show(Wayenless, false);
        if (WayFinish) WayFinish->fillAmount = fill;
        slide(PointLine, FinishPoint);
        // Stars only rise, so the step back of a revive neither takes one away nor plays its
        // animation twice.
        if (marks > _star) Star(marks);
    } else {
        Show(Wayenless, true);
        Show(WayNorm, false);
        if (Waytonextphase) Waytonextphase->fillAmount = fill;
        slide(PointLineEnless, FinishPointenless);
        if (marks > processenless) ProcessEnless(marks);
    }
}

void InGameControl::StarImages(const std::string& sprite, int count) {
    engine::Animation* stars[] = {Star_1, Star_2, Star_3};
    for (int i = 0; i < count && i < 3; ++i)
        if (stars[i])
            if (auto* image = stars[i]->gameObject()->GetComponent<engine::Image>()) image->sprite = sprite;
}

void InGameControl::Star(int value) {
    // Stored whatever the value is, but only 0 to 3 change the display. An endless run swaps all
    // three pictures at 3 instead of playing the third star's animation.
    _star = value;
    switch (value) {
        case 0: StarImages(StarNot, 3); break;
        case 1: if (Star_1) Star_1->Play(); break;
        case 2: if (Star_2) Star_2->Play(); break;
        case 3:
            if (IsEndlessRun())
                StarImages(StarSL, 3);
            else if (Star_3)
                Star_3->Play();
            break;
        default: break;
    }
}

void InGameControl::ProcessEnless(int value) {
    // There are two marks, so a value of 3 is stored without showing anything. Storing it still
    // stops RefreshProgress from calling again each frame.
    processenless = value;
    switch (value) {
        case 0:
            for (engine::Animation* mark : {EnlesStar1.get(), EnlesStar2.get()})
                if (mark)
                    if (auto* image = mark->gameObject()->GetComponent<engine::Image>()) image->sprite = StarNot;
            break;
        case 1: if (EnlesStar1) EnlesStar1->Play(); break;
        case 2: if (EnlesStar2) EnlesStar2->Play(); break;
        default: break;
    }
}

int InGameControl::ProgressGame() const {
    // Read from the bar itself and cut, not rounded: a fill of 0.999 gives 99.
    return WayFinish ? static_cast<int>(WayFinish->fillAmount.value() * 100.0f) : 0;
}

float InGameControl::GetScaleSpeed() const { return database::Instance ? database::Instance->bmpscale : 1.0f; }

void InGameControl::ApplyScoreLayout() {
    const bool endless = IsEndlessRun();
    // Positions and scales are absolute, so the repeated calls from ResetGame and Rankchange do
    // not add up.
    if (scorobj) {
        engine::Transform* t = scorobj->transform();
        t->localPosition = endless ? Vector3{0.0f, 225.0f, 0.0f} : Vector3{0.0f, 120.0f, 0.0f};
        t->localScale = endless ? Vector3{1.0f, 1.0f, 1.0f} : Vector3{0.9f, 0.9f, 1.0f};
    }
    if (hiscore) hiscore->transform()->localPosition = endless ? Vector3{0.0f, 70.0f, 0.0f} : Vector3::zero;
    // An endless run has no rank.
    if (rankimg) rankimg->gameObject()->SetActive(!endless);
}

// ---- What the parts ask of the run --------------------------------------------------------------

PlayerControl* InGameControl::CurrentBall() const { return Player.get(); }

void InGameControl::GatesFever(bool on) { track_.GatesFever(on); }

void InGameControl::FeverBanner() {
    if (phaseanimator) phaseanimator->Play("feveron");
}

engine::Transform* InGameControl::GateHome() { return transform(); }

void InGameControl::SetPitch(float pitch) {
    if (AdSource) AdSource->pitch = pitch;
    // The mixer gets the inverse of the pitch, 0.8 for 1.25, so the two multiply to 1. A pitch of
    // 0 is kept out of the division.
    if (audiomix && audiomix->audioMixer && pitch > 0.0f) audiomix->audioMixer->SetFloat(engine::kPitchmixParameter, 1.0f / pitch);
}

void InGameControl::Rankchange() {
    ApplyScoreLayout();
    scoring_.Rankchange(_star, static_cast<int>(Notes().size()));
}

// ---- Flows across the parts --------------------------------------------------------------------

void InGameControl::ReadDataMap() {
    track_.ReadDataMap();
    // The run ends at the last note. With no notes TimeEnd keeps its former value.
    if (!Notes().empty()) TimeEnd = Notes().back();
}

void InGameControl::CreateMap() {
    // 1. Run clock and progress, by what the song clock moved this frame.
    const double advance = clockAdvance_;
    // Taken and cleared at once, so each movement of the song clock enters the run clock a single
    // time.
    clockAdvance_ = 0.0;
    runClock_ += advance * static_cast<double>(_scaleSpeed);
    _timeRun = static_cast<float>(runClock_);
    RefreshProgress();

    // 2. The song fades out over its last second (normal runs of catalog songs). An end time
    //    below 1 s means the end of the audio, as everywhere else.
    if (!IsEndlessRun() && !IsCustomSong && AdSource && database::Instance) {
        const auto& rows = database::Instance->dataBaseSong.data;
        const int index = database::Instance->dataConfig.lastSongPlay;
        if (index >= 0 && index < static_cast<int>(rows.size())) {
            float end = rows[static_cast<std::size_t>(index)].End_Time;
            // An End_Time of 0.5 with a clip of 180 s gives 180, so the fade begins after 179.
            // Without a clip the end stays below 1 and nothing fades.
            if (end < 1.0f && AdSource->clip) end = AdSource->clip->length();
            // Each frame takes a share of what is left, so the volume falls to roughly 45% in one
            // second and does not reach 0. ResetGame sets it back to 1.
            if (end >= 1.0f && AdSource->time() > end - 1.0f)
                AdSource->volume = engine::Mathf::Lerp(AdSource->volume, 0.0f, Time::deltaTime * 0.8f);
        }
    }

    // 3. The gates of the notes that came inside the horizon.
    track_.SpawnGates();
}

void InGameControl::NextPhase() {
    // The marks go back to 0 before the run time does, since RefreshProgress would not lower them
    // itself.
    ProcessEnless(0);
    TimeRun(0.0f);
    if (AdSource) {
        AdSource->SetTime(0.0f);
        AdSource->Play();
    }
    Time::timeScale += 0.25f;
    // Time scale and pitch rise together: 1.0 and 1.0 become 1.25 and 1.25, and the clock's rate
    // stays 1. Without a source the old time scale stands in for the pitch, hence the 0.25 taken
    // off the value just raised.
    const float pitch = (AdSource ? AdSource->pitch.load() : Time::timeScale - 0.25f) + 0.25f;
    SetPitch(pitch);
    // Needs the new time scale, pitch and audio position in place. It is made afresh because the
    // song has jumped to its start and the old tie no longer holds.
    AnchorSongClock(true);
    track_.NextPhase(pitch);
}

void InGameControl::DropWall() {
    platform::Vibrate();
    StartCoroutine(Shake(0.1f, 1.0f));
    end_.DropWall();
}

engine::Coroutine InGameControl::Shake(float duration, float magnitude) {
    engine::Transform* cam = CamPlayer;
    if (!cam) co_return;
    // Each offset is added to this saved position, not to the current one, so the shake does not
    // drift. At magnitude 1 it strays by up to 0.4 units on x and y.
    const engine::Vector3 origin = cam->localPosition;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // The camera may be destroyed while the coroutine waits for the next frame, so the weak
        // reference is tested before the raw pointer is used again.
        if (!CamPlayer) co_return;
        cam->localPosition = origin + engine::Vector3{engine::Random::Range(-0.4f, 0.4f) * magnitude,
                                                     engine::Random::Range(-0.4f, 0.4f) * magnitude, 0.0f};
        elapsed += Time::deltaTime;
        co_await engine::NextFrame();
    }
    if (CamPlayer) cam->localPosition = origin;
}

void InGameControl::EnterContinue() {
    if (Player) Player->FallWall();
    if (AdSource) AdSource->Pause();
    end_.EnterContinue();
}

void InGameControl::CountinueGame() {
    if (_IsState != S::Continue) return;
    // A GameOver still pending from this wall could otherwise fire during the wait at a later wall
    // and lose the run too early.
    CancelInvoke("GameOver");
    CancelInvoke("ShowPopupReborn");
    Time::timeScale = RunSession::Current ? RunSession::Current->timeScaleHold : 1.0f;
    IsState(S::Stop);
    // Half a second back, or to the start when less than that has been played.
    const float back = _timeRun - scoring::StepBack(_timeRun);
    // With 10 s played the run goes back 0.5 s. With 0.3 s played StepBack gives 0, so back is 0.3
    // and the run time lands on 0, not below it.
    MoveRunBack(back);
    DoorItem* fatal = end_.TakeRevive();
    if (Player) {
        engine::Transform* ball = Player->transform();
        const engine::Vector3 e = ball->localEulerAngles();
        // A z angle of 180 is the bottom of the tube, the same place a reset uses; x and y are
        // kept.
        ball->SetLocalEulerAngles(engine::Vector3{e.x, e.y, 180.0f});
        Player->ContinueGame();
    }
    track_.RetireBefore(fatal);
    scoring_.RestartStreak();
    end_.CloseOffer();
}

void InGameControl::Revive() {
    CountinueGame();
    end_.revivecheck();
    // Comes after CountinueGame, which restarts the streak on the way.
    scoring_.RestoreFever();
}

void InGameControl::FadeGrades() { scoring_.FadeLabels(); }

RunEnd::Figures InGameControl::RunFigures() const {
    RunEnd::Figures f;
    f.progress = ProgressGame();
    f.score = _score;
    f.playtime = _timeRun;
    // Takes the text of the label when there is one, so the result shows what the player saw; the
    // number is the fallback.
    f.currency = GemTotal ? GemTotal->text : std::to_string(totalGem);
    f.beat = NodePass;
    f.stars = _star;
    f.customSong = IsCustomSong;
    return f;
}

void InGameControl::SnowmenStep() {
    if (Tranf) track_.SnowmenStep(Tranf->position().z);
}

// ---- Run context -------------------------------------------------------------------------------

bool InGameControl::IsTutorialRun() const { return RunIsTutorial(); }

bool InGameControl::IsEndlessRun() const { return RunIsEndless(); }

AnalyticParams InGameControl::RunContext() const {
    // The stored index counts from 0 and the reported level from 1: index 4 is sent as "5", or as
    // "5a" for an own song.
    const int level = LastSongPlay() + 1;
    if (IsCustomSong || (database::Instance && database::Instance->dataConfig.IsSelectMySong)) {
        return AnalyticParams{{"song_id", std::string("local_song")},
                              {"level", std::to_string(level) + "a"},
                              {"unlock", std::string("Default")}};
    }
    const BaseSong* row = CatalogRow();
    return AnalyticParams{{"song_id", row ? row->Name_Song : std::string()},
                          {"level", std::to_string(level)},
                          {"unlock", UnlockOf(row)}};
}

AnalyticParams InGameControl::TutorialContext() const {
    // Unlike RunContext, this sends the level as a number, not as text, and does not treat own
    // songs separately: CatalogRow is null for them, so the name is empty.
    const BaseSong* row = CatalogRow();
    return AnalyticParams{{"song_id", row ? row->Name_Song : std::string()},
                          {"level", static_cast<int32_t>(LastSongPlay() + 1)},
                          {"unlock", UnlockOf(row)}};
}
