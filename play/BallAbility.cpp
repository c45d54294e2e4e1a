#include "play/BallAbility.h"

#include <array>
#include <cmath>

namespace scoring {
namespace {

using Effect = baseCharacter::bonuseffect;

constexpr float kNone = NAN;  // no value at this rarity: the field keeps its neutral value

// Values by effect (rows in enum order) and rarity (common .. ultrarare).
constexpr std::array<std::array<float, 6>, 12> kTable{{
    /* nobonus */                       {kNone, kNone, kNone, kNone, kNone, kNone},
    /* changegreat */                   {kNone, 3, 5, kNone, kNone, kNone},
    /* increasechangeofperfect */       {kNone, 1.1f, 1.2f, kNone, kNone, kNone},
    /* increasechangeofgoingplatform */ {kNone, 1.1f, 1.2f, kNone, kNone, kNone},
    /* diamonbonus */                   {kNone, 0.1f, 0.2f, kNone, kNone, kNone},
    /* multiplescore */                 {kNone, kNone, 1.05f, kNone, kNone, 1.15f},
    /* multiplescoreinfever */          {kNone, kNone, 1.2f, 1.3f, kNone, 1.4f},
    /* multipleperfectscore */          {kNone, kNone, 1.1f, 1.15f, 1.2f, 1.25f},
    /* bonustimefever */                {kNone, kNone, 2, kNone, 3, kNone},
    /* bonusrevive */                   {kNone, kNone, kNone, 1, kNone, kNone},
    /* descreasepointtoactivefever */   {kNone, kNone, kNone, 10, 10, kNone},
    /* freerevive */                    {kNone, kNone, kNone, kNone, 1, 2},
}};

}  // namespace

BallAbility AbilityFor(baseCharacter::bonuseffect effect, baseCharacter::rarity rarity) {
    BallAbility out;
    const int row = static_cast<int>(effect);
    const int column = static_cast<int>(rarity);
    if (row < 0 || row >= static_cast<int>(kTable.size()) || column < 0 || column >= 6) return out;
    const float value = kTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (std::isnan(value)) return out;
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
