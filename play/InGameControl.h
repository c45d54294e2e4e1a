// play/InGameControl.h — the play controller: the one component that owns a run.
//
// It resets everything for each new song, keeps the run's state machine (`IsState`, whose setter
// runs the entry action of the state, also when the value does not change), runs the frame loop
// (run clock, progress bar and stars, the volume fade at the song's end, gate spawning, fever),
// answers the pause, resume, restart and home buttons and the app being paused, shows the
// first-play guide and logs the run's analytics events. Other components reach it through
// `InGameControl::Instance`.
//
// The scene builder creates it on the play root "GamePlayControl" and sets its public fields; the
// controller finds every scene object through those fields only (any left empty is skipped).
//
// Where the work lives: the controller composes three parts of the run, each owning its fields
// and reaching into no other; it answers what each asks of the rest of the run (its `Run`
// interface) and runs the flows that span parts (a frame of play, a revive, an endless phase).
// What the scene builder, other components, the console and the tests use stays reachable here
// under its name, as a reference to the part's field or a forwarding call (so the controller is
// neither copied nor assigned, which no component is).
//   InGameControl.cpp   creation, enabling, the reset, the state machine, the frame loop, the song
//                       clock, progress and stars, pause/resume/restart/home, guide, run context,
//                       the flows across the parts
//   RunTrack.h/.cpp     the track: note list, gate pool, gates from note times, the cluster rule,
//                       end gate, gem rows, endless phases, style and line colours
//   RunScoring.h/.cpp   the scoring: grading, combo rewards, fever, gems of the run, rank, final score
//   RunEnd.h/.cpp       the end: wall-hit report, revive offer, win and lose, gift, interstitials,
//                       result hand-over
// The pure rules are in play/TrackRules.h (state table, placement, cluster rule, swing, styles)
// and play/ScoringRules.h.
//
// Guarantees:
// - Gates stand at z = phase start + velocity × note time, from a sorted copy of the note list;
//   every note that has come inside the horizon (70 units ahead of the ball) is placed the same
//   frame. A reset with no note times places nothing (the song loader refuses such a song).
// - The song clock: in Playing the ball stands at velocity × the clock's seconds of the run. The
//   clock steps with the frames and, with a sound device, eases toward the play audio as it is
//   heard (engine/SongClock.h), so gates meet the music even when the device's clock runs off the
//   frame clock; the run clock (progress, stars) moves with it. Headless it is the frame clock,
//   which the audio follows exactly. After the tap that starts the audio it starts on the next
//   frame, when the audio starts to move; a revive moves it and the audio back together.
// - The delayed calls of a run ("ShowPopupReborn", "GameOver", "ShowGift", "SetResultGame") do not
//   outlive it: the reset and going home cancel them.
// - The engine time scale is 1 after a normal-mode reset and after going home.
// - Nothing here throws into the engine; missing scene objects are skipped.
// Main thread only.
#pragma once

#include "data/Data.h"
#include "engine/AudioMixer.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/SongClock.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "engine/render/Material.h"
#include "play/DoorItem.h"
#include "play/GemBonus.h"
#include "data/BallAbility.h"
#include "play/RunEnd.h"
#include "play/RunScoring.h"
#include "play/RunTrack.h"
#include "play/ScoringRules.h"
#include "play/TrackRules.h"
#include "services/AnalyticTypes.h"

#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Animation;
class Animator;
class AudioSource;
class GameObject;
class Image;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

class PlayerControl;
class PointContr3;

class InGameControl : public engine::MonoBehaviour,
                      private RunScoring::Run,
                      private RunTrack::Run,
                      private RunEnd::Run {
public:
    // The single controller: set in Awake, cleared in OnDestroy.
    static inline InGameControl* Instance = nullptr;

    // Rank of a finished run (the run's scoring sets it).
    using rank = RunScoring::rank;

    InGameControl();
    ~InGameControl() override;

private:
    // The parts of a run; declared first, since the views below are bound to their fields. The
    // end's delayed calls and routines run on this component.
    RunScoring scoring_{*this};
    RunTrack track_{*this};
    RunEnd end_{*this, *this};

public:
    // ==== State, lifecycle and frame loop =====================================================

    Data::StateGame _IsState = Data::StateGame::Stop;
    engine::Weak<PlayerControl> Player;           // the ball
    engine::Weak<engine::GameObject> Guide;       // the tap hint shown in Stop
    engine::Weak<engine::GameObject> Pausepn;     // the pause panel
    engine::Weak<engine::GameObject> GuideFirst;  // the first-play guide panel
    engine::Weak<engine::Transform> Tranf;        // the runner; back to the origin at each reset
    float _timeRun = 0.0f;                        // the run clock, seconds
    float TimeEnd = 0.0f;                         // time of the song's last note
    std::string _mapCurrent;
    engine::Weak<engine::AudioSource> AdSource;   // the play audio
    engine::AudioMixerGroupPtr audiomix;          // its mixer exposes "Pitchmix"
    engine::Weak<engine::Text> NameSongtxt;
    engine::Weak<engine::Image> WayFinish;        // normal progress bar; its fill is the run's progress
    engine::Weak<engine::Animation> Star_1, Star_2, Star_3;  // on the three star images
    engine::Weak<engine::Animation> EnlesStar1, EnlesStar2;  // on the two endless marks
    std::string StarSL = "StarOn";                // sprite of a won star
    std::string StarNot = "StarOff";              // sprite of an empty star
    int _star = 0;
    float _scaleSpeed = 1.0f;                     // rate of the run clock
    engine::Weak<engine::GameObject> GamePlayControl;  // the play root
    bool IsCustomSong = false;
    int processenless = 0;
    bool is1st = false;                           // the first start of this run has happened
    engine::Weak<engine::Transform> PointLine, PointLineEnless;        // markers sliding along the bars
    engine::Weak<engine::Transform> FinishPoint, FinishPointenless;    // right ends of the bars
    engine::Weak<engine::GameObject> WayNorm, Wayenless;               // exactly one is shown
    engine::Weak<engine::Image> Waytonextphase;   // endless bar
    engine::Weak<engine::GameObject> scorobj, hiscore;
    engine::Weak<engine::Transform> CamPlayer;    // the play camera (its CameraControl gives the reset position)
    float timeplayevent = 0.0f;                   // real seconds spent in Playing this run

    Data::StateGame IsState() const { return _IsState; }
    void IsState(Data::StateGame value);
    float TimeRun() const { return _timeRun; }
    void TimeRun(float value);
    int Star() const { return _star; }
    void Star(int value);
    int ProcessEnless() const { return processenless; }
    void ProcessEnless(int value);
    float ScaleSpeed() const { return _scaleSpeed; }
    void ScaleSpeed(float value) { _scaleSpeed = value; }
    const std::string& MapCurrent() const { return _mapCurrent; }
    void MapCurrent(std::string value) { _mapCurrent = std::move(value); }
    int Indexnumber() const { return IndexData; }

    // Every frame: a tap in Stop that no widget took starts play.
    void StartGame();
    void PauseGame();      // button
    void Resume();         // button
    void RestartGame();    // button; also the result screen's replay
    void Home();           // button; also the result screen's home
    void OffGuideFirst();  // button of the first-play guide
    void ResetGame();
    void GameOver() override;  // sets Lose (called after a delay)

    // The remote "Option_Effect" (the remote-configuration controller's, else its stored mirror;
    // 1 when neither has it): 1 switches the gate-pass light off.
    static int EffectOption();

    // Score panel layout by mode (each reset; the rank step calls it too): the score panel's place
    // and size, the best-score line, and the rank image, hidden in endless mode.
    void ApplyScoreLayout();
    // Progress in whole percent (the normal bar's fill × 100, truncated).
    int ProgressGame() const;
    const std::string& GetStar(int index) const { return index == 0 ? StarNot : StarSL; }
    // The song's speed scale (database.bmpscale), which the ball multiplies into its speed.
    float GetScaleSpeed() const;
    void EatStar(int v) { if (v > _star) Star(v); }
    void EatStar1(int v) { if (v > processenless) ProcessEnless(v); }
    void SetQualityGame() {}

    // Run context of the play events ("song_id", "level", "unlock"); the tutorial context when the
    // run is the tutorial. The catalog row or own song at dataConfig.lastSongPlay.
    AnalyticParams RunContext() const override;
    AnalyticParams TutorialContext() const override;
    bool IsTutorialRun() const;
    bool IsEndlessRun() const;

    // The run's sorted note times (built at each reset from the menu's list).
    const std::vector<float>& Notes() const override { return track_.Notes(); }
    // Song-clock seconds of the run (the ball stands at velocity × this).
    double RunSeconds() const { return songClock_.time(); }
    // Seconds into the play audio at the song clock's last step: as heard, with a device; the
    // source's own time headless. What the ball's position that frame was meant to match.
    double MusicAtClockStep() const { return musicAtStep_; }

    // ==== Track (play/RunTrack.h) ================================================================
    // The run's track owns these; they stay reachable here under their names.

    engine::Prefab& Door = track_.Door;                          // the gate template
    engine::Weak<engine::Text>& phaseText = track_.phaseText;
    engine::Weak<engine::Text>& phaseSpeedtxt = track_.phaseSpeedtxt;
    engine::Weak<engine::Animator>& phaseanimator = track_.phaseanimator;  // the endless phase banner
    engine::Weak<engine::Image>& citybg = track_.citybg;
    engine::Weak<engine::Image>& cityRotation = track_.cityRotation;
    std::deque<engine::Weak<DoorItem>>& QueDoor = track_.QueDoor;        // retired gates ready for reuse
    std::vector<engine::Weak<DoorItem>>& LtDoorAtv = track_.LtDoorAtv;   // active gates in placement order
    engine::Weak<engine::Transform>& Parent = track_.Parent;             // parent of newly created gates
    engine::Weak<engine::Transform>& EndDoor = track_.EndDoor;           // the end gate
    engine::Weak<engine::Transform>& EndDoorFake = track_.EndDoorFake;   // the decoy end gate
    engine::Weak<engine::Transform>& Phasedoor = track_.Phasedoor;       // the endless phase gate
    engine::Weak<engine::Transform>& PosInstan = track_.PosInstan;       // the spawn marker, 70 ahead of the ball
    engine::Weak<engine::Transform>& PosAtv = track_.PosAtv;             // the retire marker, behind the ball
    engine::Vector3& PosStart = track_.PosStart;  // the spawn marker's local position at creation
    int& IndexData = track_.IndexData;            // next note to place
    int& GateID = track_.GateID;
    int& StyleId = track_.StyleId;
    engine::Material& LineColor = track_.LineColor;  // the track line ("_MainTex"/"_EmissionMap": texture)
    std::array<std::string, 3>& TexLine = track_.TexLine;
    std::vector<std::string>& Gates = track_.Gates;
    std::vector<engine::Weak<engine::GameObject>>& StyleBgs = track_.StyleBgs;  // backgrounds 0..9
    std::vector<engine::Color>& LstColor = track_.LstColor;                   // fog colour per background
    Data::GameStyle& IsStyle = track_.IsStyle;
    float& phasepos = track_.phasepos;            // z where the current note loop starts
    int& phasecount = track_.phasecount;          // endless phase, 1 for the first loop
    engine::Vector3& phaseStartpos = track_.phaseStartpos;
    engine::Weak<engine::Text>& speedtext = track_.speedtext;
    int& doorins = track_.doorins;                // the cluster counter
    int& randcity = track_.randcity;              // the Normal style's background countdown
    std::vector<engine::Weak<engine::Transform>>& ManSnows = track_.ManSnows;
    engine::Weak<engine::Transform>& PointReset = track_.PointReset;
    std::vector<engine::Weak<GemBonus>>& LtGemBonus = track_.LtGemBonus;
    engine::Weak<engine::Text>& Phasetxt = track_.Phasetxt;
    float& OffsetX = track_.OffsetX;
    int& IndexTex = track_.IndexTex;
    // Shared looks: renderers whose material has the same name take these each frame.
    engine::Material& GlassMt = track_.GlassMt;
    engine::Material& LightLine = track_.LightLine;
    engine::Material& Thorn = track_.Thorn;

    // Takes a gate from the pool (or makes one) at `position` and sets it up for note time `t`.
    DoorItem* InstanDoor(engine::Vector3 position, float timevalue) { return track_.InstanDoor(position, timevalue); }
    Data::TypeDoor GetData() const { return track_.GetData(); }
    void ReadDataMap();
    void RenderMap() { track_.RenderMap(); }
    void CreateMap();
    float Posgate() const { return track_.Posgate(); }              // velocity × the next note's time
    float diemgatecheck() const { return track_.diemgatecheck(); }  // the horizon: ball z + 70
    void HandleDoorUnAtv(DoorItem* door) { track_.HandleDoorUnAtv(door); }
    float GetPosUnAtive() const { return track_.GetPosUnAtive(); }  // the retire marker's world z
    void ResetDataSong() { track_.ResetDataSong(); }
    void NextPhase();
    void RenderPhase() { track_.RenderPhase(); }
    void render4() { track_.render4(); }
    void playamimphase(int count, float speed) { track_.playamimphase(count, speed); }
    int GetidBackGround() { return track_.GetidBackGround(); }
    void ReSelectcolor() { track_.ReSelectcolor(); }
    engine::Color GetColor(int index) const { return track_.GetColor(index); }
    void ReFlexColorLine(engine::Color color) { track_.ReFlexColorLine(color); }
    void SlideColor() { track_.SlideColor(); }
    const std::string& GetGate() const { return track_.GetGate(); }
    const std::string& GetGate(int index) const { return track_.GetGate(index); }
    void EnableGemBonus() { track_.EnableGemBonus(); }
    void CreatGemBonus(float z) { track_.CreatGemBonus(z); }
    int GetIdGate() const { return track_.GetIdGate(); }
    void SnowmenStep();
    // Ball speed along the track (PlayerControl::GetVelocity), 0 without a ball.
    float Velocity() const { return track_.Velocity(); }
    float BallZ() const { return track_.BallZ(); }

    // ==== Scoring (play/RunScoring.h) ==========================================================
    // The run's scoring owns these; they stay reachable here under their names.

    int& _score = scoring_._score;
    engine::Weak<engine::Text>& ScoreTxt = scoring_.ScoreTxt;
    int& NodePass = scoring_.NodePass;                 // gates passed this run
    int& perfectcount = scoring_.perfectcount;         // current Perfect streak
    int& totalperfect = scoring_.totalperfect;
    float& feverscorebonus = scoring_.feverscorebonus;
    float& perfectscore = scoring_.perfectscore;
    int& fever_energy = scoring_.fever_energy;
    int& totalGem = scoring_.totalGem;                 // gems of the run
    engine::Weak<engine::Text>& GemTotal = scoring_.GemTotal;
    bool& _fever = scoring_._fever;
    bool& savefev = scoring_.savefev;
    rank& jf = scoring_.jf;
    engine::Weak<engine::ParticleSystem>& FxLedLight = scoring_.FxLedLight;  // played on every gate pass
    int& currentcomboreward = scoring_.currentcomboreward;  // index of the next combo checkpoint
    int& enablecomboreward = scoring_.enablecomboreward;    // 1: the streak and its rewards are on
    engine::Weak<engine::ParticleSystem>& pefectfx = scoring_.pefectfx;
    engine::Weak<engine::ParticleSystem>& greatfx = scoring_.greatfx;
    engine::Weak<engine::Animation>& animperf = scoring_.animperf;
    engine::Weak<engine::Animation>& animgreat = scoring_.animgreat;
    engine::Weak<engine::Animator>& animgem = scoring_.animgem;
    std::vector<bool>& clampcombo = scoring_.clampcombo;
    std::vector<int>& checkpoint = scoring_.checkpoint;
    std::vector<int>& reward = scoring_.reward;
    std::vector<std::string>& rewardText = scoring_.rewardText;
    engine::Weak<engine::Text>& Finishtext = scoring_.Finishtext;
    engine::Weak<engine::Text>& combotext = scoring_.combotext;
    engine::Weak<engine::Image>& greatobj = scoring_.greatobj;
    engine::Weak<engine::Image>& pefectobj = scoring_.pefectobj;
    std::array<std::string, 2>& perfectsprt = scoring_.perfectsprt;
    std::array<std::string, 2>& greatsprrt = scoring_.greatsprrt;
    engine::Color& fadecolor = scoring_.fadecolor;
    int& maxscore = scoring_.maxscore;
    engine::Weak<engine::Image>& rankimg = scoring_.rankimg;
    std::array<std::string, 8>& ranksprt = scoring_.ranksprt;
    engine::Weak<engine::Animation>& AnimEatGem = scoring_.AnimEatGem;
    engine::Weak<engine::AudioSource>& SoundEatGem = scoring_.SoundEatGem;
    engine::Weak<engine::Animator>& baranim = scoring_.baranim;  // the fever bar
    engine::Weak<engine::GameObject>& mask = scoring_.mask;
    engine::Weak<engine::GameObject>& fireobj = scoring_.fireobj;
    engine::Weak<engine::Image>& feverfill = scoring_.feverfill;
    engine::Weak<engine::Image>& feverfillfx = scoring_.feverfillfx;
    engine::Weak<engine::Transform>& posfn = scoring_.posfn;
    engine::Weak<engine::AudioSource>& feversound = scoring_.feversound;
    int& fever_energy_limit = scoring_.fever_energy_limit;
    float& fevertime = scoring_.fevertime;
    float& maxfevertime = scoring_.maxfevertime;
    int& maxgem1 = scoring_.maxgem1;
    int& maxgem2 = scoring_.maxgem2;
    int& mingem = scoring_.mingem;
    int& currentgemeat = scoring_.currentgemeat;

    int Score() const { return scoring_.Score(); }
    void Score(int value) { scoring_.Score(value); }
    bool isfever() const { return scoring_.isfever(); }
    void isfever(bool value) { scoring_.isfever(value); }
    // Reads the combo and fever settings once, when the controller is created.
    void ReadScoringSettings() { scoring_.ReadScoringSettings(); }
    int CheckPerfect(float AngleZ) { return scoring_.CheckPerfect(AngleZ); }
    void DropGlass() { scoring_.DropGlass(); }
    void CreatePointGem() { scoring_.CreatePointGem(); }
    void ChangleGemtxt() { scoring_.ChangleGemtxt(); }
    void diefever() { scoring_.diefever(); }
    void Fever_execute() { scoring_.Fever_execute(); }  // every frame in Playing
    void claim() { scoring_.claim(); }
    rank currentrank() const { return scoring_.jf; }
    void currentrank(rank value) { scoring_.currentrank(value); }  // stores it and shows its sprite
    void Fever_check() {}                // the countdown lives in Fever_execute
    void fever_reset() { scoring_.fever_reset(); }
    void feverrs() { scoring_.feverrs(); }
    void execomboState() { scoring_.execomboState(); }
    void rsComborward() { scoring_.rsComborward(); }
    void Rankchange();                   // normal mode: rank of the run, kept in the song record
    void faderankimg() { scoring_.faderankimg(); }
    void pefectachievementcheck() { scoring_.pefectachievementcheck(static_cast<int>(Notes().size())); }
    // Every gate of the run was Perfect: the streak (which a Great or a revive restarts) covers the
    // whole note list. Never for a run without notes.
    bool AllPerfect() const { return scoring_.AllPerfect(static_cast<int>(Notes().size())); }
    // One more all-perfect song: "prefectsong" and achievements 12 to 14.
    static void CountPerfectSong() { RunScoring::CountPerfectSong(); }
    // The current ball's ability values (the menu's, or the saved current ball's without a menu).
    scoring::BallAbility Abilities() const override { return RunScoring::Abilities(); }
    // The final score and the ball's gem bonus, applied once per run (the result screen's set-up).
    void ApplyFinalScore() { scoring_.ApplyFinalScore(); }

    // ==== End of a run (play/RunEnd.h) =========================================================
    // The run's end owns these; they stay reachable here under their names.

    engine::Weak<engine::GameObject>& RebornPn = end_.RebornPn;        // the revive pop-up
    engine::Weak<engine::GameObject>& ResultGame = end_.ResultGame;    // the result panel
    engine::Weak<engine::GameObject>& QuitCotinue = end_.QuitCotinue;  // the pop-up's decline button
    engine::Weak<engine::ParticleSystem>& ConfettiEf = end_.ConfettiEf;
    engine::Weak<DoorItem>& DoorDie = end_.DoorDie;  // the gate whose wall the ball hit last
    float& TimeReborn = end_.TimeReborn;
    int& RebornTime = end_.RebornTime;               // revives left
    int& freerevivecount = end_.freerevivecount;
    int& reviveevent = end_.reviveevent;
    engine::Weak<engine::Text>& Reborntimetxt = end_.Reborntimetxt;
    engine::Weak<engine::Image>& LineReborn = end_.LineReborn;          // the countdown bar
    int& _interads = end_._interads;
    engine::Weak<engine::GameObject>& TimeRb_im = end_.TimeRb_im;
    engine::Weak<engine::Animation>& GlowGate = end_.GlowGate;
    engine::Weak<engine::Renderer>& GateWin = end_.GateWin;             // the end wall; its material takes GateWins
    std::vector<std::string>& GateWins = end_.GateWins;
    engine::Weak<engine::GameObject>& WaytoGift = end_.WaytoGift;
    engine::Weak<engine::GameObject>& LineGift = end_.LineGift;
    engine::Weak<engine::GameObject>& PanelGift = end_.PanelGift;
    engine::Weak<engine::Animator>& GiftAnim = end_.GiftAnim;           // "Appear", "Open"
    engine::Weak<engine::GameObject>& X2Gift = end_.X2Gift;
    engine::Weak<engine::GameObject>& Close = end_.Close;
    engine::Weak<engine::GameObject>& GetGem = end_.GetGem;
    engine::Weak<engine::GameObject>& GuideGift = end_.GuideGift;
    engine::Weak<engine::ParticleSystem>& Fire = end_.Fire;
    engine::Weak<engine::Text>& ValueGift = end_.ValueGift;
    engine::Weak<engine::Text>& Messatxt = end_.Messatxt;
    engine::Weak<engine::Animation>& Messa = end_.Messa;
    engine::Weak<engine::GameObject>& rewardgiftpanel = end_.rewardgiftpanel;
    engine::Weak<engine::GameObject>& songGift = end_.songGift;
    engine::Weak<engine::GameObject>& ballwglow = end_.ballwglow;
    engine::Weak<engine::Image>& BallIcon = end_.BallIcon;
    engine::Weak<engine::Image>& Themeicon = end_.Themeicon;
    engine::Weak<engine::Image>& Trailicon = end_.Trailicon;
    engine::Weak<engine::Text>& nameSongGift = end_.nameSongGift;
    int& revGift = end_.revGift;
    engine::Weak<engine::ParticleSystem>& WallWinEf = end_.WallWinEf;
    engine::Weak<engine::GameObject>& WallGardient = end_.WallGardient;
    engine::Weak<engine::Animation>& Error = end_.Error;
    engine::Weak<engine::Text>& Errortxt = end_.Errortxt;
    engine::Weak<engine::Image>& buttonrevive = end_.buttonrevive;
    std::string& freeimg = end_.freeimg;          // the revive button's faces
    std::string& watchadsimg = end_.watchadsimg;
    engine::Weak<engine::GameObject>& freeface = end_.freeface;  // optional face objects shown with them
    engine::Weak<engine::GameObject>& adsface = end_.adsface;

    // A wall hit: the device shakes, the camera too, and the hit is reported.
    void DropWall();
    void ShowPopupReborn() { end_.ShowPopupReborn(); }
    // A revive: the run steps back before the fatal gate and waits at the tap hint.
    void CountinueGame();
    void DropWallWin() { end_.DropWallWin(); }
    void SetResultGame() { end_.SetResultGame(); }
    int intersads() const { return end_.intersads(); }
    void intersads(int value) { end_.intersads(value); }  // stores it; logs the 1st, 5th and 10th
    void CNPlaybyVideo() { end_.CNPlaybyVideo(); }        // revive button
    void Exit() { end_.Exit(); }                          // decline button
    void CNPlaybyGem() { CountinueGame(); }
    void SetDoorDie(DoorItem* door) { DoorDie = door; }
    void HandleRebornComplete() { end_.HandleRebornComplete(); }
    void HandleRebornFail() { end_.HandleRebornFail(); }
    void SuccessAds() { end_.SuccessAds(); }              // an interstitial finished or failed
    void GiveGift() { end_.GiveGift(); }
    void ShowGift() { end_.ShowGift(); }
    void OpenGift() { end_.OpenGift(); }                  // button of the box
    void ExitGift() { end_.ExitGift(); }                  // button
    void ClaimX2() { end_.ClaimX2(); }                    // button
    void ClaimComplete() { end_.ClaimComplete(); }
    void ClaimFail() { end_.ClaimFail(); }
    void checkrewardvalue() { end_.checkrewardvalue(); }
    void HandleGateWin() {}
    engine::Coroutine Shake(float duration, float magnitude);  // the play camera
    void revivecheck() { end_.revivecheck(); }
    // True once the result panel has been handed the run (cleared at the reset).
    bool resultHandedOver() const { return end_.resultHandedOver(); }
    // Counts the resets: tells one run from the next.
    int runSerial() const { return runSerial_; }

    // ==== Engine callbacks ====================================================================

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Names of the delayed calls that belong to one run.
    static constexpr std::array<const char*, 4> kRunCalls{"ShowPopupReborn", "GameOver", "ShowGift", "SetResultGame"};

private:
    void RunEntry(Data::StateGame state);
    // Entry action of Continue: the ball falls at the wall, the audio stops, the offer is due.
    void EnterContinue();
    // Song clock: one frame's step (Playing); the audio (re)starts: a tie to it where it now
    // stands, unless the tie it had still holds (`afresh` false: a resume); the ball, the run
    // clock and the audio back by `seconds` (a revive).
    void StepSongClock();
    void AnchorSongClock(bool afresh);
    void MoveRunBack(float seconds);
    void RefreshProgress();
    void StarImages(const std::string& sprite, int count);
    void SetPitch(float pitch) override;
    void CancelRunCalls();

    engine::SongClock songClock_;
    double runClock_ = 0.0;       // the run clock in full precision (_timeRun is its float copy)
    double clockAdvance_ = 0.0;   // song-clock seconds of this frame not yet in the run clock
    double musicAtStep_ = 0.0;
    bool clockWaitsForAudio_ = false;  // the audio started this frame: the clock starts with it
    int runSerial_ = 0;

    // What the run's parts ask of the rest of the run.
    PlayerControl* CurrentBall() const override;
    void GatesFever(bool on) override;
    void FeverBanner() override;
    bool CustomSong() const override { return IsCustomSong; }
    engine::Transform* GateHome() override;

    Data::StateGame State() const override { return _IsState; }
    void SetState(Data::StateGame state) override { IsState(state); }
    void Revive() override;
    void FadeGrades() override;
    RunEnd::Figures RunFigures() const override;
};
