// play/StarControl.h — the star reveal of the result screen, driven by the star clips' events.
//
// The star strip's clips carry the events: "StarResult 2" (the first star) calls ShowStar and ends
// with ShowEff2, "StarResult 1" (the second) ends with ShowEff1, "StarResult 3" (the third) with
// ShowEff3. Each ShowEff lights its star, plays its sound and burst, and after 0.05 s either plays
// the next clip or, when the run has no more stars, hands over to the best-score check.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class Animation;
class AudioSource;
class Image;
class ParticleSystem;
}  // namespace engine

class StarControl : public engine::MonoBehaviour {
public:
    engine::Weak<engine::ParticleSystem> EatStar, EatStar2, EatStar3;
    engine::Weak<engine::Image> My_Star;
    engine::Weak<engine::Animation> StarAnim;
    engine::Weak<engine::AudioSource> Starshow;

    void ShowStar();  // clip event: the lit sprite, and its burst outside endless mode
    void ShowEff1();
    void ShowEff2();
    void ShowEff3();
    void CheckStarResult1();
    void CheckStarResult2();
};
