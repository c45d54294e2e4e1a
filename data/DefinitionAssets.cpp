#include "data/DefinitionAssets.h"

#include <array>
#include <cstddef>
#include <string>

#include "data/Data.h"

namespace {

using Rarity = baseCharacter::rarity;
using Effect = baseCharacter::bonuseffect;
constexpr int kOwned = baseCharacter::kOwned;
constexpr int kAds = baseCharacter::kLockByAds;
constexpr int kGem = baseCharacter::kLockByGem;

struct BallRow {
    const char* name;
    int price;
    int lockType;
    Rarity rarity;
    Effect effect;
};

// A ball of a rarity can be bought once the player owns as many other balls as the rarity's lock
// count (up to 18 for the ultra rare ones), so the set is large enough for every rarity to be
// reachable by buying the cheaper balls first. Effects are paired with rarities at which they do
// something.
constexpr std::array kBalls{
    BallRow{"Pebble", 0, kOwned, Rarity::common, Effect::nobonus},
    BallRow{"Marble", 150, kGem, Rarity::common, Effect::nobonus},
    BallRow{"Acorn", 150, kAds, Rarity::common, Effect::nobonus},
    BallRow{"Bubble", 200, kGem, Rarity::common, Effect::nobonus},
    BallRow{"Button", 200, kAds, Rarity::common, Effect::nobonus},
    BallRow{"Comet", 300, kGem, Rarity::uncommon, Effect::changegreat},
    BallRow{"Clover", 350, kGem, Rarity::uncommon, Effect::increasechangeofperfect},
    BallRow{"Pinwheel", 350, kAds, Rarity::uncommon, Effect::increasechangeofgoingplatform},
    BallRow{"Nugget", 400, kGem, Rarity::uncommon, Effect::diamonbonus},
    BallRow{"Moonstone", 400, kAds, Rarity::uncommon, Effect::changegreat},
    BallRow{"Ember", 600, kGem, Rarity::rare, Effect::changegreat},
    BallRow{"Glacier", 650, kGem, Rarity::rare, Effect::increasechangeofperfect},
    BallRow{"Magnet", 700, kGem, Rarity::rare, Effect::multiplescore},
    BallRow{"Firefly", 750, kGem, Rarity::rare, Effect::multiplescoreinfever},
    BallRow{"Metronome", 800, kGem, Rarity::rare, Effect::multipleperfectscore},
    BallRow{"Nebula", 1000, kGem, Rarity::veryrare, Effect::multiplescoreinfever},
    BallRow{"Prism", 1100, kGem, Rarity::veryrare, Effect::multipleperfectscore},
    BallRow{"Phoenix", 1200, kGem, Rarity::veryrare, Effect::bonusrevive},
    BallRow{"Thunder", 1200, kGem, Rarity::veryrare, Effect::descreasepointtoactivefever},
    BallRow{"Eclipse", 1500, kGem, Rarity::superrare, Effect::multipleperfectscore},
    BallRow{"Aurora", 1650, kGem, Rarity::superrare, Effect::descreasepointtoactivefever},
    BallRow{"Guardian", 1800, kGem, Rarity::superrare, Effect::freerevive},
    BallRow{"Supernova", 2500, kGem, Rarity::ultrarare, Effect::multiplescore},
    BallRow{"Starheart", 3000, kGem, Rarity::ultrarare, Effect::freerevive},
};

// A locked trail is sold the way the ball at its index is, so its lock type is taken from there.
constexpr std::array kTrailPrices{0, 200, 250, 300, 300, 450, 500, 600};
static_assert(kTrailPrices.size() <= kBalls.size(), "a trail takes its lock kind from the ball at its index");

struct ThemeRow {
    const char* name;
    int price;
    int lockType;
};

// One theme per art style, in Data::GameStyle order; Normal is the default and owned.
constexpr std::array kThemes{
    ThemeRow{"Xmas", 500, kGem},     ThemeRow{"New Year", 500, kGem}, ThemeRow{"Normal", 0, kOwned},
    ThemeRow{"China", 500, kGem},    ThemeRow{"Japan", 500, kGem},    ThemeRow{"Halloween", 500, kGem},
    ThemeRow{"Summer", 500, kGem},
};
static_assert(kThemes.size() == static_cast<std::size_t>(Data::GameStyle::Summer) + 1, "one theme per style");

std::string Numbered(const char* prefix, std::size_t index) {
    std::string text = prefix;
    if (index < 10) text += '0';
    text += std::to_string(index);
    return text;
}

}  // namespace

const std::vector<baseCharacter>& DefinitionAssets::Balls() {
    static const std::vector<baseCharacter> balls = [] {
        std::vector<baseCharacter> out;
        for (std::size_t i = 0; i < kBalls.size(); ++i) {
            const BallRow& row = kBalls[i];
            out.push_back(baseCharacter{row.name, static_cast<int>(i), row.price, row.lockType,
                                        Numbered("Balls/ball_", i), row.rarity, row.effect});
        }
        return out;
    }();
    return balls;
}

const std::vector<BaseTrail>& DefinitionAssets::Trails() {
    static const std::vector<BaseTrail> trails = [] {
        std::vector<BaseTrail> out;
        for (std::size_t i = 0; i < kTrailPrices.size(); ++i) {
            out.push_back(BaseTrail{static_cast<int>(i), kTrailPrices[i], kBalls[i].lockType,
                                    Numbered("Trails/trail_", i), Numbered("Trails/trail_mat_", i)});
        }
        return out;
    }();
    return trails;
}

const std::vector<baseTheme>& DefinitionAssets::Themes() {
    static const std::vector<baseTheme> themes = [] {
        std::vector<baseTheme> out;
        for (std::size_t i = 0; i < kThemes.size(); ++i) {
            out.push_back(baseTheme{kThemes[i].name, static_cast<int>(i), kThemes[i].price, kThemes[i].lockType,
                                    Numbered("Themes/theme_", i)});
        }
        return out;
    }();
    return themes;
}
