// The ability table: every effect at every rarity.
#include "data/BallAbility.h"

#include <gtest/gtest.h>

#include <array>

using scoring::AbilityFor;
using scoring::BallAbility;
using E = baseCharacter::bonuseffect;
using R = baseCharacter::rarity;

namespace {

// Compares AbilityFor with a second, hand-written copy of the ability table for the 12 by 6 pairs
// of effect and rarity. Expected starts from a default BallAbility and changes just the fields
// that a table row fills; the last test covers common balls, gaps and values outside the enums.
// The order of this array is the column order of the rows in Expected, so the two must change
// together.
constexpr std::array<R, 6> kRarities{R::common, R::uncommon, R::rare, R::veryrare, R::superrare, R::ultrarare};

// The expected value set for one effect and rarity, written out from the table (–: neutral).
BallAbility Expected(E effect, int r) {
    BallAbility a;
    // Writes the cell for rarity r into the field, unless it is negative, which marks a gap and
    // leaves the default. For diamonbonus, r = 2 stores 0.2 and r = 3 stores nothing. A zero would
    // count as a value.
    auto pick = [r](std::array<float, 6> row, float& field) {
        if (row[static_cast<std::size_t>(r)] >= 0) field = row[static_cast<std::size_t>(r)];
    };
    auto pickInt = [r](std::array<int, 6> row, int& field) {
        if (row[static_cast<std::size_t>(r)] >= 0) field = row[static_cast<std::size_t>(r)];
    };
    constexpr float n = -1;
    constexpr int ni = -1;
    switch (effect) {
        case E::nobonus: break;
        case E::changegreat: pickInt({ni, 3, 5, ni, ni, ni}, a.changegreat); break;
        case E::increasechangeofperfect: pick({n, 1.1f, 1.2f, n, n, n}, a.increasechangeofperfect); break;
        case E::increasechangeofgoingplatform: pick({n, 1.1f, 1.2f, n, n, n}, a.increasechangeofgoingplatform); break;
        case E::diamonbonus: pick({n, 0.1f, 0.2f, n, n, n}, a.diamonbonus); break;
        case E::multiplescore: pick({n, n, 1.05f, n, n, 1.15f}, a.multiplescore); break;
        // Fills the same field as multiplescore, so the result alone does not tell that the factor
        // is meant for fever.
        case E::multiplescoreinfever: pick({n, n, 1.2f, 1.3f, n, 1.4f}, a.multiplescore); break;
        case E::multipleperfectscore: pick({n, n, 1.1f, 1.15f, 1.2f, 1.25f}, a.multipleperfectscore); break;
        case E::bonustimefever: pick({n, n, 2, n, 3, n}, a.bonustimefever); break;
        case E::bonusrevive: pickInt({ni, ni, ni, 1, ni, ni}, a.bonusrevive); break;
        // The one effect that fills two fields: superrare gets 10 and 1, veryrare only the 10.
        case E::descreasepointtoactivefever:
            pickInt({ni, ni, ni, 10, 10, ni}, a.descreasepointtoactivefever);
            pick({n, n, n, n, 1, n}, a.bonustimefever);
            break;
        case E::freerevive: pickInt({ni, ni, ni, ni, 1, 2}, a.freerevive); break;
    }
    return a;
}

}  // namespace

TEST(BallAbility, TwelveEffectsBySixRarities) {
    for (int e = 0; e < 12; ++e) {
        for (int r = 0; r < 6; ++r) {
            const E effect = static_cast<E>(e);
            EXPECT_EQ(AbilityFor(effect, kRarities[static_cast<std::size_t>(r)]), Expected(effect, r))
                << "effect " << e << " rarity " << r;
        }
    }
}

TEST(BallAbility, NeutralForCommonForGapsAndForUnknownValues) {
    const BallAbility neutral;
    for (int e = 0; e < 12; ++e) EXPECT_EQ(AbilityFor(static_cast<E>(e), R::common), neutral) << e;
    EXPECT_EQ(AbilityFor(E::changegreat, R::veryrare), neutral);
    // Saved data may carry a value from a later version.
    EXPECT_EQ(AbilityFor(static_cast<E>(12), R::rare), neutral);
    EXPECT_EQ(AbilityFor(E::changegreat, static_cast<R>(-1)), neutral);
    EXPECT_EQ(AbilityFor(E::changegreat, static_cast<R>(6)), neutral);
    // The comparisons above would hold for whatever defaults; these lines pin them, with factors
    // at 1 and the count at 0.
    EXPECT_FLOAT_EQ(neutral.multiplescore, 1.0f);
    EXPECT_FLOAT_EQ(neutral.increasechangeofperfect, 1.0f);
    EXPECT_EQ(neutral.bonusrevive, 0);
}
