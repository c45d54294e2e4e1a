/*
 * Steps the result screen through up to three stars as a chain of calls: ShowEff2 lights Star1,
 * ShowEff1 lights Star2 and ShowEff3 lights Star3, while the delayed checks between them decide
 * whether to go on. Wherever the chain stops it ends in BestScoreCheck, and scene objects that are
 * absent are passed over.
 */
#include "play/StarControl.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "data/RunSession.h"
#include "play/InGameControl.h"
#include "play/ResultGameControl.h"

namespace {

int RunStars() { return ResultGameControl::Instance ? ResultGameControl::Instance->snapshot().star : 0; }

void Light(engine::GameObject* star) {
    if (star) star->SetActive(true);
}

void Burst(engine::AudioSource* sound, engine::ParticleSystem* fx) {
    if (sound) sound->Play();
    if (fx) fx->Play();
}

void BestScoreCheck() {
    if (ResultGameControl::Instance) ResultGameControl::Instance->CheckBestScore();
}

}  // namespace

void StarControl::ShowStar() {
    if (My_Star && InGameControl::Instance) My_Star->sprite = InGameControl::Instance->GetStar(1);
    const bool endless = RunIsEndless();
    if (!endless && EatStar) EatStar->Play();
}

void StarControl::ShowEff2() {
    if (ResultGameControl::Instance) Light(ResultGameControl::Instance->Star1);
    Burst(Starshow, EatStar2);
    Invoke("CheckStarResult2", 0.05f, [this] { CheckStarResult2(); });
}

void StarControl::ShowEff1() {
    if (ResultGameControl::Instance) Light(ResultGameControl::Instance->Star2);
    Burst(Starshow, EatStar);
    Invoke("CheckStarResult1", 0.05f, [this] { CheckStarResult1(); });
}

void StarControl::ShowEff3() {
    if (ResultGameControl::Instance) Light(ResultGameControl::Instance->Star3);
    Burst(Starshow, EatStar3);
    BestScoreCheck();
}

void StarControl::CheckStarResult2() {
    // The tests run left to right: with 1 star the clip is not touched, with 2 it is played. A
    // missing animation or a false from Play also goes to the best-score check, so the chain
    // cannot end without it.
    if (RunStars() < 2 || !StarAnim || !StarAnim->Play("StarResult 1")) BestScoreCheck();
}

void StarControl::CheckStarResult1() {
    if (RunStars() < 3 || !StarAnim || !StarAnim->Play("StarResult 3")) BestScoreCheck();
}
