// play/BallAbility.h — what the current ball's effect is worth at its rarity.
//
// Every ball has one bonus effect and a rarity; together they give play a set of ability values
// (a wider Perfect window, score multipliers, a gem bonus, longer or earlier fever, extra and free
// revives, Greats counted as Perfects for the rank). The menu controller holds the values of the
// current ball (ControllMenu's ability block); this is the table they come from.
#pragma once

#include "data/baseCharacter.h"

namespace scoring {

// The neutral values are the member defaults: a ball without an effect at its rarity plays
// exactly like no ball at all.
struct BallAbility {
    int changegreat = 0;                          // Greats counted as Perfects by the rank
    int bonusrevive = 0;                          // revives per run beyond 3
    int descreasepointtoactivefever = 0;          // fever energy needed less
    int freerevive = 0;                           // revives per run without an advertisement
    float increasechangeofperfect = 1.0f;         // factor on the Perfect window
    float bonustimefever = 0.0f;                  // seconds added to fever
    float increasechangeofgoingplatform = 1.0f;   // second factor on the Perfect window
    float diamonbonus = 0.0f;                     // share of the run's gems added at the result
    float multiplescore = 1.0f;                   // on the base score and the fever bonus
    float multipleperfectscore = 1.0f;            // on the Perfect score

    bool operator==(const BallAbility&) const = default;
};

// The values of `effect` at `rarity`; an effect or rarity outside the enums gives the neutral set.
BallAbility AbilityFor(baseCharacter::bonuseffect effect, baseCharacter::rarity rarity);

}  // namespace scoring
