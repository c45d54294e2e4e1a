// Grading, the run's score and gems, fever. A first, plain version: Perfect or Great by the angle,
// score and gems counted, fever as a flag. Combo rewards, the fever bar and its settings, flying
// gems and the rank come with the scoring side of play.
#include "data/database.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "play/InGameControl.h"
#include "play/PlayerControl.h"

#include <string>

namespace {

constexpr float kPerfectWindow = 9.5f;  // degrees between the ball and the gate's opening

}  // namespace

void InGameControl::ReadScoringSettings() {}

void InGameControl::ResetScoring() {
    feverscorebonus = 0.0f;
    perfectscore = 0.0f;
    perfectcount = 0;
    totalperfect = 0;
    fever_energy = 0;
    NodePass = 0;
    isfever(false);
    savefev = false;
    Score(0);
    totalGem = 0;
    ChangleGemtxt();
}

void InGameControl::Score(int value) {
    _score = value;
    if (ScoreTxt) ScoreTxt->text = std::to_string(value);
}

void InGameControl::isfever(bool value) {
    _fever = value;
    for (DoorItem* door : LtDoorAtv) {
        if (!door) continue;
        if (value)
            door->SetfeverOn();
        else
            door->SetfeverOff();
    }
}

int InGameControl::CheckPerfect(float AngleZ) {
    const float ball = Player ? Player->transform()->localEulerAngles().z : AngleZ;
    if (engine::Mathf::Abs(ball - AngleZ) <= kPerfectWindow) {
        Score(_score + 10);
        perfectscore += 10.0f;
        if (_fever) feverscorebonus += 10.0f;
        perfectcount += 1;
        totalperfect += 1;
        return 2;
    }
    Score(_score + 5);
    feverscorebonus += _fever ? 10.0f : 5.0f;
    perfectcount = 0;
    return 3;
}

void InGameControl::DropGlass() {
    NodePass += 1;
    if (Player) Player->DropGlassAnim();
}

void InGameControl::CreatePointGem() {
    if (Player) Player->DropGemAnim();
    if (database::Instance) database::Instance->dataConfig.diamond += 1;
    totalGem += 1;
    ChangleGemtxt();
}

void InGameControl::ChangleGemtxt() {
    if (GemTotal) GemTotal->text = std::to_string(totalGem);
}

void InGameControl::diefever() {
    savefev = _fever;
    isfever(false);
}

void InGameControl::Fever_execute() {}

void InGameControl::claim() {}
