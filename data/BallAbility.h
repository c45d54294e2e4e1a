// data/BallAbility.h — what the current ball's effect is worth at its rarity.
//
// Every ball has one bonus effect and a rarity; together they give play a set of ability values
// (a wider Perfect window, score multipliers, a gem bonus, longer or earlier fever, extra and free
// revives, Greats counted as Perfects for the rank). The run session (data/RunSession.h) holds the
// values of the current ball; this is the table they come from. Header-only.
#pragma once

#include "data/baseCharacter.h"

#include <array>
#include <cstddef>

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

namespace detail {
inline constexpr float kNoValue = -1.0f;  // no value at this rarity: the field stays neutral
inline constexpr float n = kNoValue;
// Values by effect (rows in enum order) and rarity (common .. ultrarare).
inline constexpr std::array<std::array<float, 6>, 12> kAbilityTable{{
    /* nobonus */                       {n, n, n, n, n, n},
    /* changegreat */                   {n, 3, 5, n, n, n},
    /* increasechangeofperfect */       {n, 1.1f, 1.2f, n, n, n},
    /* increasechangeofgoingplatform */ {n, 1.1f, 1.2f, n, n, n},
    /* diamonbonus */                   {n, 0.1f, 0.2f, n, n, n},
    /* multiplescore */                 {n, n, 1.05f, n, n, 1.15f},
    /* multiplescoreinfever */          {n, n, 1.2f, 1.3f, n, 1.4f},
    /* multipleperfectscore */          {n, n, 1.1f, 1.15f, 1.2f, 1.25f},
    /* bonustimefever */                {n, n, 2, n, 3, n},
    /* bonusrevive */                   {n, n, n, 1, n, n},
    /* descreasepointtoactivefever */   {n, n, n, 10, 10, n},
    /* freerevive */                    {n, n, n, n, 1, 2},
}};
}  // namespace detail

// The values of `effect` at `rarity`; an effect or rarity outside the enums (saved data of a later
// version) gives the neutral set.
inline BallAbility AbilityFor(baseCharacter::bonuseffect effect, baseCharacter::rarity rarity) {
    using Effect = baseCharacter::bonuseffect;
    BallAbility out;
    const int row = static_cast<int>(effect);
    const int column = static_cast<int>(rarity);
    if (row < 0 || row >= static_cast<int>(detail::kAbilityTable.size()) || column < 0 || column >= 6) return out;
    const float value = detail::kAbilityTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (value == detail::kNoValue) return out;
    switch (effect) {
        case Effect::nobonus: break;
        case Effect::changegreat: out.changegreat = static_cast<int>(value); break;
        case Effect::increasechangeofperfect: out.increasechangeofperfect = value; break;
        case Effect::increasechangeofgoingplatform: out.increasechangeofgoingplatform = value; break;
        case Effect::diamonbonus: out.diamonbonus = value; break;
        // The fever-named effect multiplies the whole base score and fever bonus, like multiplescore.
        case Effect::multiplescore:
        case Effect::multiplescoreinfever: out.multiplescore = value; break;
        case Effect::multipleperfectscore: out.multipleperfectscore = value; break;
        case Effect::bonustimefever: out.bonustimefever = value; break;
        case Effect::bonusrevive: out.bonusrevive = static_cast<int>(value); break;
        case Effect::descreasepointtoactivefever:
            out.descreasepointtoactivefever = static_cast<int>(value);
            // The superrare form also lengthens fever by a second.
            if (rarity == baseCharacter::rarity::superrare) out.bonustimefever = 1.0f;
            break;
        case Effect::freerevive: out.freerevive = static_cast<int>(value); break;
    }
    return out;
}

}  // namespace scoring
