/*
 * Runs the result screen from the moment its panel is shown until a button leads away from it.
 * SetUp() freezes the ended run into snap_, and the count-up, stars, records, sounds and gem
 * doubling read that snapshot, so the live controller may move on meanwhile. Control then passes
 * along a chain driven by clip events: CountScore(), CountRoutine(), ShowStar(), CheckBestScore(),
 * Bestscore(). Once-only flags, re-armed by SetUp(), let the steps be reached by more than one
 * path without acting twice. StoreRecords() sits outside that order, because a button or a hidden
 * panel can end the chain early. A suggested song takes its own path, from PlaySong() through the
 * loader to GoGameplay() and StartWhenReady().
 */
#include "play/ResultGameControl.h"

#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/MenuHub.h"
#include "data/RunSession.h"
#include "platform/device/Reachability.h"
#include "play/AchievementTable.h"
#include "play/InGameControl.h"
#include "play/ScoringRules.h"
#include "services/AdHelper.h"
#include "services/AnalyticService.h"
#include "services/RewardedVideo.h"
#include "songs/PlayHandOver.h"
#include "songs/ReadDataSong.h"

#include <algorithm>
#include <string>

using engine::PlayerPrefs;
using Melvaran::Utils::AdHelper;
using Melvaran::Utils::RewardedVideo;
using Melvaran::Utils::RewardType;

namespace {

constexpr const char* kInternetError = "Internet connection error!";
constexpr float kSongClipWait = 60.0f;  // real seconds a suggested song's audio may take after its notes

// The scene fields are weak and may be empty, so the methods here switch objects on and off
// through this null check.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// With no analytics service the event is dropped. The two replay buttons pass another module for
// the endless event; the other calls keep the default.
void Log(const std::string& name, AnalyticParams params, ANALYTIC_MODULE module = ANALYTIC_MODULE::CLOUD) {
    if (AnalyticService* service = AnalyticService::Instance()) service->LogEvent(name, std::move(params), module);
}

// ASCII upper case: titles are shown in capitals whatever the machine's locale.
std::string Upper(std::string text) {
    // Bytes of multi-byte UTF-8 characters lie outside a to z and pass unchanged, so "ét" becomes
    // "éT" and the text keeps its length.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Gives null for an index outside the catalog or when there is no database, so callers can pass a
// saved index unchecked. The pointer aims into the catalog's own storage and holds just as long as
// that storage is not changed.
const BaseSong* CatalogRow(int index) {
    const database* db = database::Instance;
    if (!db || index < 0 || index >= static_cast<int>(db->dataBaseSong.data.size())) return nullptr;
    return &db->dataBaseSong.data[static_cast<std::size_t>(index)];
}

// False as well when no AdHelper exists, so the endless replay needs both the helper and its
// setting.
bool EndlessConfigured() { return AdHelper::instance != nullptr && AdHelper::instance->enlessmodeconfig; }

// Takes a pointer to member so that the caller can name a clip before it is known whether a sound
// controller exists; it is resolved after the checks.
void PlaySfx(SFXControl::Clip SFXControl::*clip) {
    database* db = database::Instance;
    if (db && db->sfxcontrol) db->Sfxplay((db->sfxcontrol.get()->*clip));
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------------------

void ResultGameControl::Awake() {
    // The slots below look Instance up at every call instead of capturing this, so they answer for
    // whichever screen is current and do nothing, or give false or 0, when there is none.
    Instance = this;
    // The song loader asks for the result screen by these slots while it loads a suggested song.
    PlayHandOver::resultShowing = [] { return Instance != nullptr && Instance->gameObject()->activeInHierarchy(); };
    PlayHandOver::resultSongId = [] { return Instance ? Instance->idSong : 0; };
    PlayHandOver::resultDebugError = [] {
        if (Instance) Instance->DebugError();
    };
    PlayHandOver::resultGoGameplay = [] {
        if (Instance) Instance->GoGameplay();
    };
}

void ResultGameControl::OnDestroy() {
    // A newer screen may have taken Instance and the slots over in its own Awake(); clearing them
    // here would cut that screen off from the loader.
    if (Instance != this) return;
    Instance = nullptr;
    PlayHandOver::resultShowing = nullptr;
    PlayHandOver::resultSongId = nullptr;
    PlayHandOver::resultDebugError = nullptr;
    PlayHandOver::resultGoGameplay = nullptr;
}

void ResultGameControl::OnEnable() { SetUp(); }

void ResultGameControl::OnDisable() {
    // Left before the star chain ended: the records of this showing still count.
    StoreRecords();
}

// ---- Set-up ------------------------------------------------------------------------------------

void ResultGameControl::SetUp() {
    InGameControl* ctrl = InGameControl::Instance;
    database* db = database::Instance;

    // Only an ended run has a result, and each run one showing: a panel shown again by a play root
    // coming back (going home leaves it on) neither counts the old run again nor stores its records.
    if (ctrl && ctrl->IsState() != Data::StateGame::Win && ctrl->IsState() != Data::StateGame::Lose) return;
    if (ctrl && ctrl->runSerial() == shownRun_) return;
    // Remembered before anything is counted, so a second showing of the same run stops at the
    // check above. Without a controller the value is -1 and that check is skipped, so each showing
    // sets up.
    shownRun_ = ctrl ? ctrl->runSerial() : -1;

    // 1. The final score (the ball's multipliers), applied once per run, and the gem bonus (4).
    if (ctrl) ctrl->ApplyFinalScore();
    // Cleared as a whole because rank is filled in much later, and just when a controller exists;
    // otherwise the rank of an earlier showing would stay. The score is read after
    // ApplyFinalScore(), so it includes the multipliers.
    snap_ = {};
    snap_.finalScore = ctrl ? ctrl->Score() : 0;
    snap_.star = ctrl ? ctrl->Star() : 0;
    snap_.gems = ctrl ? ctrl->totalGem : 0;
    snap_.endless = RunIsEndless();
    snap_.tutorial = RunIsTutorial();
    snap_.ownSong = db && db->dataConfig.IsSelectMySong;
    snap_.allPerfect = ctrl && ctrl->AllPerfect();
    // From here on there is something to store. The flag starts out true, so a panel hidden before
    // its first set-up stores nothing, and re-arming it after the checks above keeps an old run
    // from being stored again.
    recordsDone_ = false;
    x5Done_ = false;
    rankStepDone_ = false;
    bestChecked_ = false;
    countStarted_ = false;

    // 2. The suggestion: the first locked catalog song that an advertisement unlocks.
    SongSuggest = -1;
    if (db) {
        // The catalog and the saved song states are matched by index, and the lists may differ in
        // length. With 40 catalog rows and 38 saved states, just 0 to 37 are looked at.
        const int n = std::min(static_cast<int>(db->dataBaseSong.data.size()), static_cast<int>(db->dataConfig.dataSong.size()));
        for (int i = 0; i < n && SongSuggest < 0; ++i)
            if (!db->dataConfig.dataSong[static_cast<std::size_t>(i)].unlock &&
                db->dataBaseSong.data[static_cast<std::size_t>(i)].Type_Unlock == Data::LockByads)
                SongSuggest = i;
    }
    // The card is told about every set-up, with -1 when no song qualifies.
    if (ShowSuggestion) ShowSuggestion(SongSuggest);
    Show(SuggestObj, true);

    // 3. The counter, the stars and the doubling button.
    score = 0;
    if (Scoretxt) Scoretxt->text = "0";
    Show(Star1, false);
    Show(Star2, false);
    Show(Star3, false);
    Show(Glowx5gem, true);
    if (X5Gem) X5Gem->interactable = true;
    Show(LoadSong, false);
    Show(Gemx2, false);

    // 5. The song's record.
    if (db) {
        const int index = db->dataConfig.lastSongPlay;
        if (!snap_.ownSong) {
            auto& songs = db->dataConfig.dataSong;
            const bool valid = index >= 0 && index < static_cast<int>(songs.size());
            // The old best must be read before it is raised below, because CheckBestScore()
            // compares against it. With a stored 900 and a final 1200, scorecurrent stays 900
            // while the store goes to 1200; read afterwards, no run could beat its own record.
            if (valid) scorecurrent = snap_.endless ? songs[static_cast<std::size_t>(index)].score : songs[static_cast<std::size_t>(index)].normalsscore;
            db->checkStar(snap_.star);
            if (valid) {
                // The best of the mode this run was played in (the store cannot see the menu's mode).
                DataSongBase& song = songs[static_cast<std::size_t>(index)];
                // A reference into the saved data, so the next line changes the store itself and
                // not a copy.
                int& best = snap_.endless ? song.score : song.normalsscore;
                best = std::max(best, snap_.finalScore);
                if (HightScoretxt) HightScoretxt->text = std::to_string(best);
            }
            if (SongNametxt) SongNametxt->text = CatalogRow(index) ? Upper(CatalogRow(index)->Name_Song) : std::string();
        } else {
            auto& songs = db->MyDataCustom.dataMySong;
            const bool valid = index >= 0 && index < static_cast<int>(songs.size());
            // Read ahead of checkScoreCustomSg() and the Normalscore update, for the same
            // comparison with the best before this run.
            if (valid) scorecurrent = snap_.endless ? songs[static_cast<std::size_t>(index)].HightScore : songs[static_cast<std::size_t>(index)].Normalscore;
            db->checkStarCustomSg(snap_.star);
            db->checkScoreCustomSg(snap_.finalScore);
            if (valid) {
                BaseMySong& song = songs[static_cast<std::size_t>(index)];
                // The normal-mode best of an own song is its own record; HightScore stays the overall best.
                if (!snap_.endless) song.Normalscore = std::max(song.Normalscore, snap_.finalScore);
                if (HightScoretxt) HightScoretxt->text = std::to_string(snap_.endless ? song.HightScore : song.Normalscore);
                if (SongNametxt) SongNametxt->text = Upper(song.Name_Song);
            }
        }
    }

    // 6, 7. Gems won.
    if (snap_.gems <= 0) {
        // Nothing to double: this undoes the glow and the enabled button set in step 3.
        Show(Glowx5gem, false);
        if (X5Gem) X5Gem->interactable = false;
    }
    MenuGemsChanged();
    if (GemPlustxt) GemPlustxt->text = std::to_string(snap_.gems);

    // 8. The replay face.
    if (replaybtn) replaybtn->sprite = replaysprt[snap_.star >= 3 && EndlessConfigured() ? 1 : 0];

    // 9. Endless runs report how long they lasted.
    if (snap_.endless) {
        Log(Data::start_endless_mode,
            AnalyticParams{{"song_name", snap_.ownSong ? std::string("local_song") : SongTitle()},
                           {"endless_mode_time ", AnalyticValueText(ctrl ? ctrl->timeplayevent : 0.0f)},
                           {"revive_time", std::to_string(ctrl ? ctrl->reviveevent : 0)}});
    }

    // 10, 11. Best-score plate and the rank.
    if (hiscoreimg) hiscoreimg->color = hiscorecol[snap_.endless ? 1 : 0];
    if (ctrl) {
        // Rankchange() runs ahead of the copy into the snapshot, which Bestscore() later turns
        // into a sound.
        ctrl->Rankchange();
        snap_.rank = static_cast<int>(ctrl->jf);
    }

    // 12.
    Log(Data::currency_income, AnalyticParams{{"source", std::string("Result Score")}, {"value", snap_.finalScore / 200}});
}

// ---- Count-up and stars ------------------------------------------------------------------------

void ResultGameControl::SetScore(int delta) {
    // score is the number on display, not the result; the real one stays in snap_.finalScore.
    score = scoring::SaturatingAdd(score, delta);
    if (Scoretxt) Scoretxt->text = std::to_string(score);
}

void ResultGameControl::CountScore() {
    // The opening clip plays again when the panel is shown again for the same run. SetUp() has
    // returned early then, the flag is still set, and no second count-up starts.
    if (countStarted_) return;
    countStarted_ = true;
    StartCoroutine(CountRoutine());
}

engine::Coroutine ResultGameControl::CountRoutine() {
    float delay = scoring::kCountStartDelay;
    // The step is worked out from what is shown and what is left, then added after the wait.
    // Testing at the end means that a final score of 0 still makes one pass and goes on to
    // ShowStar(), so the chain is not cut.
    do {
        const int step = scoring::CountStep(score, snap_.finalScore, delay);
        co_await engine::WaitForSeconds(delay);
        SetScore(step);
        if (Scoreaudio && Scoreaudio->gameObject()->activeInHierarchy()) Scoreaudio->Play();
    } while (score < snap_.finalScore);
    co_await engine::WaitForSeconds(0.3f);
    ShowStar();
}

void ResultGameControl::ShowStar() {
    // Without stars, or without the strip, no star clip would run to lead on, so the best-score
    // check is called at once. Otherwise the first reveal clip is started here and the clips'
    // events carry the chain further.
    if (snap_.star < 1 || snap_.star > 3 || !Starsobj) {
        CheckBestScore();
        return;
    }
    Starsobj->Play(scoring::StarRevealClips(snap_.star).front());
}

void ResultGameControl::CheckBestScore() {
    // Reached directly from ShowStar() or after the last star; the flag keeps the records, sound
    // and pop-up to one round per set-up.
    if (bestChecked_) return;
    bestChecked_ = true;
    StoreRecords();

    // A new best for this mode, against the best before this run.
    const bool best = snap_.finalScore > scorecurrent;
    // Just the object is switched here; the burst itself is started by Bestscore(). Equalling the
    // old best is no new one: with 1200 before, 1200 plays "NormalScore" and 1201 plays
    // "BestScore".
    if (Confetti) Confetti->gameObject()->SetActive(best);
    if (best && BestsCoreAud1) BestsCoreAud1->Play();
    const char* clip = best ? "BestScore" : "NormalScore";
    // The clip's event is what normally calls Bestscore(). If the clip cannot start, that event
    // would not come, so the rank step is taken directly.
    if (!ResultAnim || !ResultAnim->Play(clip)) Bestscore();

    // The pop-up shows the achievement reached last, when the menus have one.
    const std::vector<int>& pending = achievements::RewardListGame();
    if (!pending.empty() && showAchievement) {
        if (const achievements::AchievementRow* row = achievements::AchievementTable::Current().Row(pending.back()))
            showAchievement(row->description, row->reward);
    }
}

void ResultGameControl::StoreRecords() {
    // Called from the star chain, the ways out and OnDisable(), whichever comes first. The flag is
    // set before the work, and everything is read from the snapshot.
    if (recordsDone_) return;
    recordsDone_ = true;

    // The best final score ever, and the four score achievements (strictly past their goal).
    int gainpoint = PlayerPrefs::GetInt(Data::gainpoint, 0);
    // The key test matters for a first run of 0 points: 0 is not above the default 0, yet the key
    // is still written. After this block gainpoint holds the larger of the stored and the new
    // score, so a weak run reports the old best as progress.
    if (!PlayerPrefs::HasKey(Data::gainpoint) || gainpoint < snap_.finalScore) {
        gainpoint = snap_.finalScore;
        PlayerPrefs::SetInt(Data::gainpoint, gainpoint);
    }
    for (int i = 0; i < 4; ++i) achievements::SetProgress(i, gainpoint);
    for (int i = 0; i < 4; ++i) achievements::UnlockWhenAbove(i, gainpoint);

    // Three-star runs, normal mode only.
    if (!snap_.endless && snap_.star > 2) {
        // The counter is raised once and its new value serves both achievements; calling
        // BumpCounter() for each would count the run twice.
        const int earned = achievements::BumpCounter(Data::earn3star);
        for (int i : {4, 5}) achievements::SetProgress(i, earned);
        for (int i : {4, 5}) achievements::UnlockWhenReached(i, earned);
    }

    if (snap_.allPerfect) InGameControl::CountPerfectSong();
}

void ResultGameControl::Bestscore() {
    // The clip event and the direct call in CheckBestScore() both lead here; the second one is
    // ignored.
    if (rankStepDone_) return;
    rankStepDone_ = true;
    const database* db = database::Instance;
    // The range is tested before the number is cast to the enum. A sound name that matches none of
    // the first three picks RankSSS.
    if (db && db->SfxConfig && db->sfxcontrol && snap_.rank >= 0 && snap_.rank <= 7) {
        SFXControl* sfx = db->sfxcontrol;
        const std::string sound = scoring::RankSound(static_cast<scoring::Rank>(snap_.rank));
        const SFXControl::Clip& clip = sound == "RankF"     ? sfx->RankF
                                       : sound == "RankDtoA" ? sfx->RankDtoA
                                       : sound == "RankS"    ? sfx->RankS
                                                             : sfx->RankSSS;
        sfx->PlayOnce(clip);
    }
    if (Confetti) Confetti->Play();
    // Asks for a rating after a three-star run from level 3 on, until ExitRate() has stored 1
    // under KeyRate.
    if (snap_.star >= 3 && PlayerPrefs::GetInt(Data::level, 0) >= 3 && PlayerPrefs::GetInt(Data::KeyRate, 0) <= 0)
        Show(PanelRate, true);
}

void ResultGameControl::showrank() {
    const InGameControl* ctrl = InGameControl::Instance;
    // Skipped while the rank picture is hidden.
    if (ctrl && ctrl->rankimg && ctrl->rankimg->gameObject()->activeInHierarchy() && ResultAnim) ResultAnim->Play("rankcheck");
}

void ResultGameControl::ExitRate() {
    PlayerPrefs::SetInt(Data::KeyRate, 1);
    Show(PanelRate, false);
}

// ---- Buttons -----------------------------------------------------------------------------------

std::string ResultGameControl::SongTitle() const {
    const database* db = database::Instance;
    // Songs of the player's own are reported as "local_song" and not by their title, as is a
    // missing database.
    if (!db || db->dataConfig.IsSelectMySong) return "local_song";
    const BaseSong* row = CatalogRow(db->dataConfig.lastSongPlay);
    return row ? row->Name_Song : std::string();
}

std::string ResultGameControl::UnlockText() const {
    const database* db = database::Instance;
    if (!db || db->dataConfig.IsSelectMySong) return "Default";
    const BaseSong* row = CatalogRow(db->dataConfig.lastSongPlay);
    return !row || row->Type_Unlock.empty() ? std::string("Default") : row->Type_Unlock;
}

std::string ResultGameControl::LevelText() const {
    const database* db = database::Instance;
    if (!db) return "1";
    // Levels count from 1, and an own song is marked by a letter: index 2 gives "3" for the
    // catalog and "3a" for an own song.
    return std::to_string(db->dataConfig.lastSongPlay + 1) + (db->dataConfig.IsSelectMySong ? "a" : "");
}

void ResultGameControl::LogSongStart(const char* source) {
    const database* db = database::Instance;
    // A tutorial run is reported by its own event, with a numeric level and no source, in place of
    // song_start.
    if (RunIsTutorial()) {
        Log(Data::tutorial_start, AnalyticParams{{"song_id", SongTitle()},
                                                 {"level", static_cast<int32_t>((db ? db->dataConfig.lastSongPlay : 0) + 1)},
                                                 {"unlock", UnlockText()}});
        return;
    }
    Log(Data::song_start, AnalyticParams{{"song_id", SongTitle()},
                                         {"level", LevelText()},
                                         {"item_source", std::string(source)},
                                         {"unlock", UnlockText()}});
}

void ResultGameControl::RestartGame() {
    // The count-up may still be running when the button is pressed, so the records are stored
    // before the controller starts the next run.
    StoreRecords();
    // Set before the controller restarts, so the new run finds its mode. The test is the same as
    // for the replay face in SetUp(): three stars with endless mode on give an endless run, while
    // two stars turn endless off even after an endless run.
    if (RunSession* run = RunSession::Current) run->endless = snap_.star > 2 && EndlessConfigured();
    Log(Data::start_endless_mode, AnalyticParams{{"name song", SongTitle()}}, ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
    Log(Data::song_click, AnalyticParams{{"song_id", SongTitle()},
                                         {"level", LevelText()},
                                         {"unlock", UnlockText()},
                                         {"item_source", std::string("Replay")}});
    database* db = database::Instance;
    if (db) db->ResponseTime = static_cast<int>(engine::Time::time);
    InGameControl* ctrl = InGameControl::Instance;
    if (ctrl) ctrl->RestartGame();
    if (db) db->Source = "Replay";

    // One press raises the counter once, and the new total feeds both replay achievements.
    const int replays = achievements::BumpCounter(Data::totalreplay);
    for (int i : {10, 11}) achievements::SetProgress(i, replays);
    for (int i : {10, 11}) achievements::UnlockWhenReached(i, replays);

    if (ctrl) ctrl->faderankimg();
    LogSongStart("Replay");
    if (db && db->SfxConfig && db->sfxcontrol) db->sfxcontrol->PlayOnce(db->sfxcontrol->ClickReplay);
}

void ResultGameControl::RestartwEnless() {
    StoreRecords();
    // Endless here whatever the stars or the configuration say, unlike RestartGame(). This button
    // leaves the totalreplay counter alone.
    if (RunSession* run = RunSession::Current) run->endless = true;
    Log(Data::start_endless_mode, AnalyticParams{{"name song", SongTitle()}}, ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
    Log(Data::song_click, AnalyticParams{{"song_id", SongTitle()},
                                         {"level", LevelText()},
                                         {"unlock", UnlockText()},
                                         {"item_source", std::string("Replay")}});
    database* db = database::Instance;
    if (db) db->ResponseTime = static_cast<int>(engine::Time::time);
    if (InGameControl* ctrl = InGameControl::Instance) ctrl->RestartGame();
    if (db) db->Source = "Replay";
    LogSongStart("Replay");
}

void ResultGameControl::Home() {
    // The panel goes with the run it showed, so coming back to play never shows it again.
    gameObject()->SetActive(false);
    // Cleared before the controller goes home, so the tutorial mark does not carry over into the
    // next run.
    if (RunSession* run = RunSession::Current) run->tutorial = false;
    if (InGameControl* ctrl = InGameControl::Instance) {
        ctrl->Home();
        ctrl->faderankimg();
    }
    PlaySfx(&SFXControl::ClickHome);
}

void ResultGameControl::Rewardx5Gem() {
    // x5Done_ is set when the reward arrives, not here, so a failed or abandoned advertisement
    // leaves the button usable.
    if (x5Done_) return;
    // The reward and failure callbacks may come after the scene has gone; they hold the screen
    // weakly and then do nothing.
    engine::Weak<ResultGameControl> self = this;
    RewardedVideo::Show({RewardType::Ruby, "result_game", "x5diamond",
                         [self] {
                             if (self) self->X5Gemcomplete();
                         },
                         [self] {
                             if (self) self->X5GemFail();
                         }},
                        [this] { SetMessage(kInternetError); });
    Log(Data::button_click, AnalyticParams{{"name", std::string("Watch ads to receive x2 gem")}});
}

void ResultGameControl::X5Gemcomplete() {
    // Once per showing, and only while the panel is still up (a late reward doubles nothing).
    if (x5Done_ || !gameObject()->activeInHierarchy()) return;
    // Set before the routine starts, so a repeated reward callback during its waits pays nothing
    // more.
    x5Done_ = true;
    Show(Glowx5gem, false);
    if (X5Gem) X5Gem->interactable = false;
    StartCoroutine(X5GemRoutine());
}

engine::Coroutine ResultGameControl::X5GemRoutine() {
    // The gems are paid ahead of the first wait, and the rest is display. For a run of 20 gems the
    // balance grows by 20 and the label then shows 40.
    if (database* db = database::Instance) db->dataConfig.diamond = scoring::SaturatingAdd(db->dataConfig.diamond, snap_.gems);
    MenuGemsChanged();
    co_await engine::WaitForSeconds(0.3f);
    if (GemPlustxt) GemPlustxt->text = std::to_string(scoring::SaturatingAdd(snap_.gems, snap_.gems));
    Show(Gemx2, true);
    co_await engine::WaitForSeconds(1.0f);
    Show(Gemx2, false);
}

void ResultGameControl::X5GemFail() { SetMessage("Watch ads Failed!"); }

void ResultGameControl::SetMessage(const std::string& text) {
    if (Messagetxt) Messagetxt->text = text;
    else engine::Debug::Log(text);
    if (Comingsoon) {
        // Stopped first so that a message following closely on another plays the toast from its
        // start.
        Comingsoon->Stop();
        Comingsoon->Play();
    }
}

engine::Coroutine ResultGameControl::ShowGiftGem() {
    Show(PlusGem, true);
    co_await engine::WaitForSeconds(1.5f);
    Show(PlusGem, false);
}

// ---- The suggested song ------------------------------------------------------------------------

void ResultGameControl::PlaySong(int id) {
    database* db = database::Instance;
    ReadDataSong* loader = ReadDataSong::Instance;
    const BaseSong* row = CatalogRow(id);
    if (!db || !loader || !row) {
        SetMessage(ReadDataSong::kSongLoadFail);
        return;
    }
    // The loader reads this through the resultSongId slot, and StartWhenReady() starts the run
    // from it, so it is set before any loading begins.
    idSong = id;
    engine::AudioSource* music = MenuHub::Current ? MenuHub::Current->audioBG.get() : nullptr;
    // Taken before the loader can touch the menu's source: a different clip there is the sign that
    // the new audio has arrived. The shared pointer also keeps the old clip alive, so a new one
    // cannot land at the same address and look unchanged.
    clipBefore_ = music ? music->clip : nullptr;
    if (db->UsingQsm) {
        Show(LoadSong, true);
        loader->ClipCurrentQsm(row->File_name, row->Qsm_id, music, row->Link_mp3);
        loader->DowloadDataQsm(id);
    } else if (!row->Link_mp3.empty()) {
        // Checked before the loading line goes up. A song with no link skips this test and is
        // loaded from local data if CheckData() finds it.
        if (!platform::IsInternetReachable()) {
            Show(LoadSong, false);
            SetMessage(kInternetError);
            return;
        }
        Show(LoadSong, true);
        StartCoroutine(loader->DowloadData(row->File_name, id));
    } else if (loader->CheckData(row->File_name, row->Link_mp3)) {
        loader->Load(row->File_name, row->Link_mp3, id);
    } else {
        SetMessage(ReadDataSong::kSongLoadFail);
    }
}

void ResultGameControl::GoGameplay() {
    // The notes are in; the run starts once this song's audio is in the menu's source too.
    if (waitingClip_) return;
    waitingClip_ = true;
    StartCoroutine(StartWhenReady());
}

engine::Coroutine ResultGameControl::StartWhenReady() {
    // Real time, so a paused or slowed game clock does not stretch the wait. Asked at 100 s, it
    // gives up after 160 s.
    const float give_up = engine::Time::realtimeSinceStartup + kSongClipWait;
    const auto clipReady = [this] {
        // Looked up anew at each test, since the menu may come or go during the wait.
        const engine::AudioSource* music = MenuHub::Current ? MenuHub::Current->audioBG.get() : nullptr;
        return music && music->clip && music->clip != clipBefore_;
    };
    while (!clipReady()) {
        if (engine::Time::realtimeSinceStartup > give_up) {
            // Cleared on the way out, so the player can ask for a song again.
            waitingClip_ = false;
            DebugError();
            co_return;
        }
        co_await engine::NextFrame();
    }
    waitingClip_ = false;
    database* db = database::Instance;
    if (!db) co_return;
    // The old run's records are stored before the selection changes and the controller restarts.
    // lastSongPlay and IsSelectMySong are then set ahead of RestartGame(), so the new run starts
    // with the suggested catalog song.
    StoreRecords();
    db->dataConfig.lastSongPlay = idSong;
    db->dataConfig.IsSelectMySong = false;
    const BaseSong* row = CatalogRow(idSong);
    // Speed is relative to 100 beats a minute: 130 gives 1.3. A missing row or a tempo of 0 falls
    // back to 100, so the scale is 1 and never 0.
    const float bpm = row && row->bpm > 0.0f ? row->bpm : 100.0f;
    db->BmpScaleSpeed(bpm / 100.0f);
    Show(LoadSong, false);
    if (InGameControl* ctrl = InGameControl::Instance) ctrl->RestartGame();
    const AnalyticParams params{{"song_id", row ? row->Name_Song : std::string()},
                                {"level", static_cast<int32_t>(idSong + 1)},
                                {"unlock", !row || row->Type_Unlock.empty() ? std::string("Default") : row->Type_Unlock},
                                {"item_source", std::string("Suggestion")}};
    Log(Data::song_click, params);
    Log(Data::song_start, params);
    db->ResponseTime = static_cast<int>(engine::Time::time);
    db->Source = "Suggestion";
}

void ResultGameControl::DebugError() {
    Show(LoadSong, false);
    SetMessage(ReadDataSong::kSongLoadFail);
}
