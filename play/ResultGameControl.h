// play/ResultGameControl.h — the result screen that closes every run, won or lost.
//
// Each time the panel is shown (OnEnable) it sets up from the run: the play controller's final
// score (the ball's multipliers applied once per run) and gem bonus, the song's stars and best
// score raised in the data store, the texts, the replay face, the endless and currency events and
// the rank. It then counts the score up (CountScore, from the panel's opening clip), lights the
// stars one by one (StarControl and the star clips), checks the best score, advances the score,
// three-star and all-perfect achievements, plays the rank sound and may ask for a rating. Its
// buttons replay (endless after a three-star run when endless mode is on), replay endless, go
// home, and double the run's gems for a rewarded advertisement.
//
// Guarantees beyond the plain flow:
// - What it shows and stores comes from one snapshot taken at set-up (final score, stars, gems,
//   rank, mode), so a replay started during the count-up cannot change it.
// - The records of a showing ("gainpoint" and the score achievements, "earn3star", the all-perfect
//   count) are stored exactly once: at the end of the star chain, or when the panel is left
//   before that (a button, or the panel hidden).
// - The gem doubling pays once per showing, and only while the panel is up.
// - The suggested-song card and the achievement pop-up are optional: without them the screen
//   works the same (the suggestion is still chosen into SongSuggest), and a reached achievement waits in achievements::RewardListGame().
//
// The scene builder (play/ResultScene.h) makes the panel and wires the fields. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Weak.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine


class ResultGameControl : public engine::MonoBehaviour {
public:
    static inline ResultGameControl* Instance = nullptr;

    // ---- Fields, in declared order ----
    int score = 0;          // the score shown while counting up
    int scorecurrent = 0;   // the song's best for the mode before this run
    engine::Weak<engine::Text> Scoretxt, HightScoretxt, SongNametxt, GemPlustxt, Messagetxt;
    engine::Weak<engine::Animation> Starsobj;   // the star strip: "StarResult 2" starts the reveal
    engine::Weak<engine::Animation> ResultAnim; // "BestScore", "NormalScore", "rankcheck"
    engine::Weak<engine::Animation> Comingsoon; // the toast, played with every message
    engine::Weak<engine::GameObject> Star1, Star2, Star3;
    engine::Weak<engine::GameObject> LoadSong, PlusGem, Gemx2, PanelRate, Glowx5gem;
    engine::Weak<engine::ParticleSystem> Confetti;
    engine::Weak<engine::AudioSource> Scoreaudio, BestsCoreAud, BestsCoreAud1;
    int SongSuggest = -1;
    engine::Weak<engine::Image> replaybtn, hiscoreimg;
    std::array<std::string, 2> replaysprt{"Replay", "ReplayEndless"};
    // Sets the suggested-song card up for the run (play/SuggestCard.h), when the scene has one.
    std::function<void(int song)> ShowSuggestion;
    engine::Weak<engine::Button> X5Gem;
    int idSong = 0;
    engine::Weak<engine::GameObject> SuggestObj;
    std::array<engine::Color, 2> hiscorecol{engine::Color{1.0f, 0.85f, 0.3f, 1.0f}, engine::Color{0.4f, 0.8f, 1.0f, 1.0f}};
    engine::Weak<engine::AudioSource> rankaudio;

    // The achievement pop-up, when the menus have one: shown with the description and reward of
    // the achievement reached last.
    static inline std::function<void(const std::string& description, int reward)> showAchievement;

    // ---- What a showing is about (taken at set-up) ----
    struct Snapshot {
        int finalScore = 0;
        int star = 0;
        int gems = 0;
        int rank = 0;  // InGameControl::rank as a number
        bool endless = false;
        bool ownSong = false;
        bool tutorial = false;
        bool allPerfect = false;  // every gate of the run was Perfect
    };
    const Snapshot& snapshot() const { return snap_; }
    bool recordsStored() const { return recordsDone_; }

    // ---- Operations ----
    void SetUp();             // each time the panel is shown
    void CountScore();        // the opening clip's event
    void ShowStar();          // the end of the count-up
    void CheckBestScore();    // after the last star
    void Bestscore();         // "BestScore"/"NormalScore" clip event: the rank step
    void showrank();          // clip event
    void RestartGame();       // button
    void RestartwEnless();    // button
    void Home();              // button
    void Rewardx5Gem();       // button
    void ExitRate();          // button of the rating prompt
    void X5Gemcomplete();
    void X5GemFail();
    void SetScore(int delta);
    void SetMessage(const std::string& text);
    void PlaySong(int id);    // the suggestion card (a catalog song)
    void GoGameplay();        // the song loader: the suggested song is ready
    void DebugError();        // the song loader: it failed
    engine::Coroutine ShowGiftGem();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Coroutine CountRoutine();
    engine::Coroutine X5GemRoutine();
    // The records of this showing, once.
    void StoreRecords();
    void LogSongStart(const char* source);
    engine::Coroutine StartWhenReady();
    std::string SongTitle() const;
    std::string UnlockText() const;
    std::string LevelText() const;

    Snapshot snap_;
    bool recordsDone_ = true;   // nothing to store before the first set-up
    bool x5Done_ = false;
    bool rankStepDone_ = false;
    bool bestChecked_ = false;
    bool countStarted_ = false;
    bool waitingClip_ = false;
    int shownRun_ = -1;        // the run (InGameControl::runSerial) this panel last set up for
    std::shared_ptr<engine::AudioClip> clipBefore_;  // the menu's clip when a suggested song was asked for
};
