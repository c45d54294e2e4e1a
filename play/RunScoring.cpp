// Grading every gate pass, the Perfect streak and its combo rewards, the fever bar, the gems of
// the run, the rank and the final score. The arithmetic is in play/ScoringRules.h; this file turns
// it into the run's state and the play display.
#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/RunSession.h"
#include "play/AchievementTable.h"
#include "play/Ball.h"
#include "play/FlyingPoints.h"
#include "play/RunScoring.h"
#include "play/PlayerControl.h"
#include "play/PointContr3.h"

#include <algorithm>
#include <string>

using engine::Vector3;

namespace {

// Skips a display the scene does not have, so callers can pass wired fields without testing them
// first.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void ShowImage(engine::Image* image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}

// Stopping before playing makes an effect still running from the previous pass start over, so two
// quick passes each get their own burst.
void Restart(engine::ParticleSystem* fx) {
    if (!fx) return;
    fx->Stop(true);
    fx->Play();
}

void Rewind(engine::Animation* anim) {
    if (!anim) return;
    anim->Stop();
    anim->Play();
}

// The value is passed on unclamped. During a fever it can start above 1 and dip just below 0 on
// the last frame, as Fever_execute feeds it straight from the timer.
void SetFill(engine::Image* image, float fill) {
    if (image) image->fillAmount = fill;
}

void SetScale(engine::Image* image, float scale) {
    if (image) image->transform()->localScale = Vector3{scale, scale, 1.0f};
}

// A pass's sound effect, when in-play sounds are on.
void PlayPassSound(bool perfect, bool fever) {
    // Picks one of four clips from grade and fever. Without a data store, with in-play sounds
    // switched off or without a sound control, the pass is silent.
    database* db = database::Instance;
    if (!db || !db->SfxConfigIngame) return;
    SFXControl* sfx = db->sfxcontrol;
    if (!sfx) return;
    sfx->PlayOnce(perfect ? (fever ? sfx->PerfectFever : sfx->Perfect) : (fever ? sfx->GreatFever : sfx->Great));
}

constexpr float kFeverLabelScale = 1.1f;

}  // namespace

// ---- Settings and reset ------------------------------------------------------------------------

void RunScoring::ReadScoringSettings() {
    // Parses both setting texts once and keeps the results in fields. With no data store the combo
    // text falls back to the built-in default, while the fever text is handed to its parser empty.
    const database* db = database::Instance;
    const std::string combo = db ? db->ComboRewardConfigtxt : std::string(database::kDefaultComboRewardConfig);
    const scoring::ComboRewardParse parsedCombo = scoring::ParseComboRewardConfig(combo);
    if (!parsedCombo.error.empty()) engine::Debug::LogWarning(parsedCombo.error + "; combo rewards are off");
    enablecomboreward = parsedCombo.settings.enabled ? 1 : 0;
    checkpoint = parsedCombo.settings.checkpoint;
    reward = parsedCombo.settings.reward;
    rewardText = parsedCombo.settings.rewardText;
    // clampcombo runs parallel to checkpoint, one launched mark per streak length, so it must be
    // resized whenever the checkpoints are replaced.
    clampcombo.assign(checkpoint.size(), false);

    const scoring::FeverParse parsedFever = scoring::ParseFeverModeConfig(db ? db->FeverModeConfigtxt : std::string());
    // An empty text is simply "not configured"; only a text that says something wrong is worth a line.
    if (!parsedFever.error.empty() && db && !db->FeverModeConfigtxt.empty()) engine::Debug::LogWarning(parsedFever.error);
    // The parsed settings are kept because fever_reset derives the limit and the duration from
    // them again at each reset, when the ball's abilities may differ.
    feverSettings_ = parsedFever.settings;
    maxgem1 = feverSettings_.coinmax1;
    maxgem2 = feverSettings_.coinmax2;
    mingem = feverSettings_.mingem;
    const scoring::BallAbility a = Abilities();
    const scoring::FeverValues fever = scoring::FeverFor(feverSettings_, a.descreasepointtoactivefever, a.bonustimefever);
    fever_energy_limit = fever.energyLimit;
    maxfevertime = fever.maxfevertime;
    fevertime = maxfevertime;
}

// A run session's own ability values win. Otherwise they come from the saved current ball: an
// index outside the list falls back to ball 0, and an empty list gives default values.
scoring::BallAbility RunScoring::Abilities() {
    if (const RunSession* run = RunSession::Current) return run->ability;
    const database* db = database::Instance;
    if (!db || db->baseNV.empty()) return {};
    int index = db->dataConfig.CharacterCurrent;
    if (index < 0 || index >= static_cast<int>(db->baseNV.size())) index = 0;
    const baseCharacter& ball = db->baseNV[static_cast<std::size_t>(index)];
    return scoring::AbilityFor(ball.EffectSkin, ball.Rarity);
}

// Order matters here. The session takes over the current ball's abilities first, because
// fever_reset reads them through Abilities(). The combo steps follow, and the gem count is cleared
// last.
void RunScoring::ResetScoring() {
    // The run plays with the current ball's abilities, whatever was browsed since.
    if (RunSession* run = RunSession::Current) run->ApplyCurrentBall();

    feverscorebonus = 0.0f;
    perfectscore = 0.0f;
    perfectcount = 0;
    totalperfect = 0;
    fever_energy = 0;
    NodePass = 0;
    savefev = false;
    finalApplied_ = false;
    Score(0);
    fever_reset();
    feverrs();

    // A combo reward still in flight was earned in the run that ends here: pay it, then drop it.
    ClaimCombosInFlight();
    // Must come after the payment above: claim() picks its reward by currentcomboreward, so
    // zeroing the index first would pay the first checkpoint again instead of the one earned.
    rsComborward();

    // Cleared after the late claim, which also adds to totalGem. Those gems stay in the saved
    // diamonds but do not count towards the new run.
    totalGem = 0;
    ChangleGemtxt();
    if (rankimg) rankimg->color = fadecolor;
}

// Pays every launched reward whose sprite is still flying and active, then takes the sprite off
// the screen. Destroyed, landed or hidden sprites are passed over. claim() does not touch
// combosInFlight_, so the loop may call it while iterating.
void RunScoring::ClaimCombosInFlight() {
    for (const engine::Weak<PointContr3>& weak : combosInFlight_) {
        PointContr3* sprite = weak.get();
        if (!sprite || !sprite->inFlight() || !sprite->gameObject()->activeSelf) continue;
        claim();
        if (FlyingPoints* layer = FlyingPoints::Instance)
            layer->combos.Return(sprite);
        else
            sprite->gameObject()->SetActive(false);
    }
    combosInFlight_.clear();
}

// ---- Score, grading and the pass -----------------------------------------------------------------

void RunScoring::Score(int value) {
    // Replaces the total instead of adding to it; callers compute the new sum themselves.
    _score = value;
    if (ScoreTxt) {
        ScoreTxt->text = std::to_string(value);
        if (auto* pulse = ScoreTxt->gameObject()->GetComponent<engine::Animation>()) pulse->Play();
    }
}

// The flag and the look of the active gates change together here. Writing _fever directly would
// leave the gates showing the wrong state.
void RunScoring::isfever(bool value) {
    _fever = value;
    run_.GatesFever(value);
}

void RunScoring::ShowGrade(bool perfect) {
    ShowImage(greatobj, !perfect);
    ShowImage(pefectobj, perfect);
    engine::Image* shown = perfect ? pefectobj.get() : greatobj.get();
    // FadeLabels and rsComborward leave the labels fully transparent, so activating the object is
    // not enough: the colour has to become opaque again for the grade to be seen.
    if (shown) shown->color = engine::Color::white;
    if (pefectfx) pefectfx->gameObject()->SetActive(perfect);
    if (greatfx) greatfx->gameObject()->SetActive(!perfect);
}

// Compares the ball's own z rotation with the gate's angle AngleZ, within a window widened by the
// ball's abilities. Whatever is not Perfect counts as Great. Without a ball the gate's angle is
// compared with itself.
int RunScoring::CheckPerfect(float AngleZ) {
    PlayerControl* player = run_.CurrentBall();
    const float ball = player ? player->transform()->localEulerAngles().z : AngleZ;
    const scoring::BallAbility a = Abilities();
    const int grade =
        scoring::Grade(ball, AngleZ, scoring::PerfectWindow(a.increasechangeofperfect, a.increasechangeofgoingplatform));
    // The points are fixed before FeverEnergyStep can start a fever. The Perfect that fills the
    // bar is therefore still scored as a normal pass, although its label and sound, chosen later
    // from the new _fever, are already the fever ones.
    const scoring::PassScore add = scoring::ScoreOfPass(grade, _fever);
    const bool combo = enablecomboreward == 1;

    if (grade == scoring::kPerfect) {
        // Saturating addition holds a very long run's score at the integer limit instead of
        // letting it overflow.
        Score(scoring::SaturatingAdd(_score, add.score));
        perfectscore += add.perfect;
        feverscorebonus += add.feverBonus;
        FeverEnergyStep();
        if (combo) {
            ShowGrade(true);
            Restart(pefectfx);
            Rewind(animperf);
            perfectcount += 1;
            totalperfect += 1;
            // A single Perfect shows no streak text; the second in a row shows "x 2".
            if (combotext) combotext->text = perfectcount >= 2 ? "x " + std::to_string(perfectcount) : std::string();
            // Runs after the increment, so a checkpoint is judged on the streak that includes this
            // pass.
            execomboState();
            PlayPassSound(true, _fever);
        }
        return scoring::kPerfect;
    }

    if (combo) {
        ShowGrade(false);
        Restart(greatfx);
        // A Great ends the streak but leaves totalperfect alone, which is what Rankchange uses.
        perfectcount = 0;
        Rewind(animgreat);
        PlayPassSound(false, _fever);
    }
    Score(scoring::SaturatingAdd(_score, add.score));
    feverscorebonus += add.feverBonus;
    return scoring::kGreat;
}

void RunScoring::DropGlass() {
    NodePass += 1;
    if (FxLedLight) FxLedLight->Play();
    if (PlayerControl* player = run_.CurrentBall()) player->DropGlassAnim();
}

// ---- Fever -------------------------------------------------------------------------------------

void RunScoring::FeverEnergyStep() {
    // Perfects during a fever add no energy; the next bar starts from the zero that EndFever sets.
    if (_fever) return;
    fever_energy += 1;
    if (baranim) baranim->Play("feverscale");
    // With a limit of 50, the 25th Perfect fills the bar to 0.5. The lower bound of 1 avoids
    // dividing by zero; with a limit of 0 the first Perfect already starts the fever.
    const float fill = static_cast<float>(fever_energy) / static_cast<float>(std::max(1, fever_energy_limit));
    SetFill(feverfill, fill);
    SetFill(feverfillfx, fill);
    if (fever_energy >= fever_energy_limit) StartFever();
}

// Switches state, overlay, labels and ball to fever. The timer is not set here: fevertime was
// prepared by fever_reset or by the previous EndFever.
void RunScoring::StartFever() {
    isfever(true);
    Show(mask, true);
    Show(fireobj, true);
    if (baranim) baranim->SetBool("feveron", true);
    ShowImage(feverfill, false);
    if (feversound) feversound->Play();
    if (pefectobj) pefectobj->sprite = perfectsprt[1];
    if (greatobj) greatobj->sprite = greatsprrt[1];
    SetScale(pefectobj, kFeverLabelScale);
    SetScale(greatobj, kFeverLabelScale);
    run_.FeverBanner();
    BallGlow(true);
}

// Counts the fever down. With 10 seconds in full and 7.5 left, both fills stand at 0.75. A
// duration of 0 gives a fill of 0 instead of a division by zero.
void RunScoring::Fever_execute() {
    if (!_fever) return;
    fevertime -= engine::Time::deltaTime;
    const float fill = maxfevertime > 0.0f ? fevertime / maxfevertime : 0.0f;
    SetFill(feverfill, fill);
    SetFill(feverfillfx, fill);
    if (fireobj && posfn) {
        engine::Transform* fire = fireobj->transform();
        // fevertime can exceed maxfevertime after EndFever adds the ball's bonus: 12 of 10 seconds
        // gives 1.2. Clamping keeps the fire at its start until the time left drops below the full
        // duration.
        const float shown = std::clamp(fill, 0.0f, 1.0f);
        // The fire travels from y 0 on a full bar to posfn's y on an empty one. With posfn at -400
        // and a fill of 0.75 it stands at -100.
        fire->localPosition = Vector3{fire->localPosition.x, posfn->localPosition.y * (1.0f - shown), fire->localPosition.z};
    }
    if (fevertime < 0.0f) EndFever();
}

// Undoes what StartFever showed and empties the bar. It also loads the timer for the next fever,
// since StartFever relies on finding it ready.
void RunScoring::EndFever() {
    if (baranim) baranim->SetBool("feveron", false);
    isfever(false);
    Show(mask, false);
    Show(fireobj, false);
    fever_energy = 0;
    currentgemeat = 0;
    ShowImage(feverfill, true);
    SetFill(feverfill, 0.0f);
    SetFill(feverfillfx, 0.0f);
    fevertime = maxfevertime + Abilities().bonustimefever;
    if (pefectobj) pefectobj->sprite = perfectsprt[0];
    if (greatobj) greatobj->sprite = greatsprrt[0];
    SetScale(pefectobj, 1.0f);
    SetScale(greatobj, 1.0f);
    BallGlow(false);
}

// Resets the fever's state and timing, while feverrs resets its look. The collected energy is not
// touched here; ResetScoring zeroes it separately.
void RunScoring::fever_reset() {
    // The current ball may have changed since the last run: its fever values apply from this one.
    const scoring::BallAbility a = Abilities();
    const scoring::FeverValues values = scoring::FeverFor(feverSettings_, a.descreasepointtoactivefever, a.bonustimefever);
    fever_energy_limit = values.energyLimit;
    maxfevertime = values.maxfevertime;
    fevertime = values.fevertime;
    isfever(false);
    SetFill(feverfill, 0.0f);
    SetFill(feverfillfx, 0.0f);
}

void RunScoring::feverrs() {
    if (pefectobj) pefectobj->sprite = perfectsprt[0];
    if (greatobj) greatobj->sprite = greatsprrt[0];
    Show(mask, false);
    // Absolute values, so a fever cut short by a reset never leaves its look behind.
    SetScale(pefectobj, 1.0f);
    SetScale(greatobj, 1.0f);
    Show(fireobj, false);
    ShowImage(feverfill, true);
    if (baranim) baranim->SetBool("feveron", false);
    BallGlow(false);
}

void RunScoring::diefever() {
    // The flag must be saved before isfever(false) clears it. fevertime stays where it stood, and
    // Fever_execute does nothing meanwhile, so a restored fever goes on with the time it had left.
    savefev = _fever;
    isfever(false);
    if (baranim) baranim->SetBool("feveron", false);
}

void RunScoring::RestoreFever() {
    isfever(savefev);
    // The saved flag serves one revive only, so an old fever cannot come back at a later one.
    savefev = false;
}

void RunScoring::BallGlow(bool fever) {
    PlayerControl* player = run_.CurrentBall();
    if (player && player->BallCurrent && player->BallCurrent->animglow) player->BallCurrent->animglow->SetBool("fever", fever);
}

// ---- Combo rewards -----------------------------------------------------------------------------

void RunScoring::execomboState() {
    // The index below is used without a bounds check, so ComboCheckpointDue may return true only
    // while currentcomboreward lies inside clampcombo.
    if (!scoring::ComboCheckpointDue(perfectcount, currentcomboreward, checkpoint, clampcombo)) return;
    // currentcomboreward moves on only in claim(), when the reward lands. Until then the same
    // checkpoint stays current, and this mark keeps the next Perfect from launching it again.
    clampcombo[static_cast<std::size_t>(currentcomboreward)] = true;
    PlayerControl* player = run_.CurrentBall();
    const float ballX = player ? player->transform()->localPosition.x : 0.0f;
    // The ball's x becomes the sprite's height: a ball at x 1 launches it at (0.8, 4, 10).
    PointContr3* sprite = FlyingPoints::Instance ? FlyingPoints::Instance->LaunchCombo(Vector3{0.8f, ballX + 3.0f, 10.0f}) : nullptr;
    if (sprite)
        combosInFlight_.push_back(sprite);
    else
        claim();  // no sprite layer in this scene: the reward lands at once
}

// Pays the current checkpoint and moves to the next. The gems go to both the run's count and the
// saved diamonds. When ComboClaim has nothing for the index, nothing changes, not even the index.
void RunScoring::claim() {
    const std::optional<int> gems = scoring::ComboClaim(currentcomboreward, reward);
    if (!gems) return;
    totalGem = scoring::SaturatingAdd(totalGem, *gems);
    if (database* db = database::Instance) db->dataConfig.diamond = scoring::SaturatingAdd(db->dataConfig.diamond, *gems);
    ChangleGemtxt();
    const auto index = static_cast<std::size_t>(currentcomboreward);
    // Shows the reward as it was written in the settings, or the plain number when there is no
    // text for this index. It has to read the index before the increment below.
    if (Finishtext) Finishtext->text = "+ " + (index < rewardText.size() ? rewardText[index] : std::to_string(*gems));
    currentcomboreward += 1;
    if (animgem) animgem->Play("gemper");
}

void RunScoring::FadeLabels() {
    if (greatobj) greatobj->color = fadecolor;
    if (pefectobj) pefectobj->color = fadecolor;
    if (combotext) combotext->color = fadecolor;
}

// Forgets which rewards were launched and returns to the first checkpoint. Call it only once
// rewards in flight are settled, since claim() depends on the index.
void RunScoring::rsComborward() {
    clampcombo.assign(checkpoint.size(), false);
    currentcomboreward = 0;
    if (greatobj) greatobj->color = fadecolor;
    if (pefectobj) pefectobj->color = fadecolor;
    if (combotext) {
        combotext->color = fadecolor;
        combotext->text.clear();
    }
}

// ---- Gems of the run ---------------------------------------------------------------------------

void RunScoring::CreatePointGem() {
    // The gem is added to the saved diamonds and the run's count at once; only the visible counter
    // waits for the flying sprite.
    PlayerControl* player = run_.CurrentBall();
    if (player) player->DropGemAnim();
    if (database* db = database::Instance) db->dataConfig.diamond = scoring::SaturatingAdd(db->dataConfig.diamond, 1);
    if (SoundEatGem) {
        SoundEatGem->Stop();
        SoundEatGem->Play();
    }
    totalGem = scoring::SaturatingAdd(totalGem, 1);
    // The launch point below swaps the axes: a ball at x 1, y 2 sends the gem off from x 2, y
    // -0.5. Without a ball the origin is used.
    const Vector3 ball = player ? player->transform()->localPosition : Vector3::zero;
    // The flying gem refreshes the counter when it lands; without a sprite layer it lands at once.
    if (!FlyingPoints::Instance || !FlyingPoints::Instance->LaunchGem(Vector3{ball.y, ball.x - 1.5f, 10.0f})) ChangleGemtxt();
}

void RunScoring::ChangleGemtxt() {
    if (AnimEatGem) {
        AnimEatGem->Stop();
        // No pulse at zero, so resetting the counter does not look like a pickup.
        if (totalGem > 0) AnimEatGem->Play();
    }
    if (GemTotal) GemTotal->text = std::to_string(totalGem);
}

// ---- Result: final score, rank, all-perfect --------------------------------------------------------

void RunScoring::ApplyFinalScore() {
    // The score is rebuilt from its own value and the bonus is added to the diamonds, so a second
    // call in the same run would apply both twice. ResetScoring reopens it.
    if (finalApplied_) return;
    finalApplied_ = true;
    const scoring::BallAbility a = Abilities();
    Score(scoring::FinalScore(_score, feverscorebonus, perfectscore, a.multiplescore, a.multipleperfectscore));
    // The bonus is worked out from the gems collected, before it is itself added to totalGem.
    const int bonus = scoring::GemBonus(a.diamonbonus, totalGem);
    if (database* db = database::Instance) db->dataConfig.diamond = scoring::SaturatingAdd(db->dataConfig.diamond, bonus);
    totalGem = scoring::SaturatingAdd(totalGem, bonus);
    ChangleGemtxt();
}

void RunScoring::currentrank(rank value) {
    jf = value;
    if (rankimg) {
        // The sprite list is not in enum order: it begins with "RankD" and ends with "RankF",
        // while F is 0. RankSpriteIndex translates. The cast carries the number over, so both rank
        // enums must keep the same values.
        rankimg->sprite = ranksprt[static_cast<std::size_t>(scoring::RankSpriteIndex(static_cast<scoring::Rank>(value)))];
        rankimg->color = engine::Color::white;
    }
}

void RunScoring::Rankchange(int stars, int notes) {
    if (RunIsEndless()) return;
    maxscore = notes;
    // Ranks on all Perfects of the run, not on the streak. When the result is to be kept, the song
    // record takes the better percentage: 70 stored and 60 now leaves 70. Custom songs and
    // built-in songs have separate lists, each with its own bounds check. The rank image is
    // updated either way.
    const scoring::RankResult result = scoring::RankOf(stars, totalperfect, Abilities().changegreat, notes);
    if (result.keep) {
        if (database* db = database::Instance) {
            const int index = db->dataConfig.lastSongPlay;
            if (db->dataConfig.IsSelectMySong) {
                auto& songs = db->MyDataCustom.dataMySong;
                if (index >= 0 && index < static_cast<int>(songs.size()))
                    songs[static_cast<std::size_t>(index)].rank = std::max(songs[static_cast<std::size_t>(index)].rank, result.percent);
            } else {
                auto& songs = db->dataConfig.dataSong;
                if (index >= 0 && index < static_cast<int>(songs.size()))
                    songs[static_cast<std::size_t>(index)].rank = std::max(songs[static_cast<std::size_t>(index)].rank, result.percent);
            }
        }
    }
    currentrank(static_cast<rank>(result.rank));
}

void RunScoring::faderankimg() {
    if (rankimg) rankimg->color = fadecolor;
}

bool RunScoring::AllPerfect(int notes) const {
    // Uses the streak, which any Great sets back to zero. In a song of 100 notes, a Great on the
    // 50th leaves at most 50, so only an unbroken run qualifies.
    return notes > 0 && perfectcount >= notes;
}

void RunScoring::CountPerfectSong() {
    // One raised counter feeds all three achievements. Their progress is written for all of them
    // before any unlock is tested.
    const int count = achievements::BumpCounter(Data::prefectsong);
    for (int i : {12, 13, 14}) achievements::SetProgress(i, count);
    for (int i : {12, 13, 14}) achievements::UnlockWhenReached(i, count);
}

void RunScoring::pefectachievementcheck(int notes) {
    if (AllPerfect(notes)) CountPerfectSong();
}
