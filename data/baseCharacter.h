// data/baseCharacter.h — the definition of one ball: price, lock, picture, rarity and effect.
//
// What each effect does at each rarity is the play side's business; this is the data only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/JsonRecord.h"

struct baseCharacter {
    enum class rarity : std::int32_t { common = 0, uncommon = 1, rare = 2, veryrare = 3, superrare = 4, ultrarare = 5 };
    enum class bonuseffect : std::int32_t {
        nobonus = 0,
        changegreat = 1,
        increasechangeofperfect = 2,
        increasechangeofgoingplatform = 3,
        diamonbonus = 4,
        multiplescore = 5,
        multiplescoreinfever = 6,
        multipleperfectscore = 7,
        bonustimefever = 8,
        bonusrevive = 9,
        descreasepointtoactivefever = 10,
        freerevive = 11,
    };

    // Lock types: 0 owned from the start, 1 won by a rewarded advertisement, otherwise bought.
    static constexpr int kOwned = 0;
    static constexpr int kLockByAds = 1;
    static constexpr int kLockByGem = 2;

    std::string nameCharacter;
    int charIndex = 0;        // its index in the ball list
    int price = 0;            // gems
    int lockType = kOwned;
    std::string Spcharacter;  // sprite id
    rarity Rarity = rarity::common;
    bonuseffect EffectSkin = bonuseffect::nobonus;
};
GB_JSON_RECORD(baseCharacter, nameCharacter, charIndex, price, lockType, Spcharacter, Rarity, EffectSkin)
