/*
 * Works out rarities, ability texts, button states, gem balances, indexes and scroll offsets from
 * its arguments and constant tables, keeping no state between calls. ItemState turns ownership and
 * lock type into a state; ViewFor and ButtonCaption then turn that state into what the button area
 * shows. BalanceAfter and AddGems return a new balance and leave storing it to the caller. Lookups
 * that find nothing give an empty optional or a fallback entry, so callers must handle the empty
 * case.
 */
#include "menus/ShopRules.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace shoprules {
namespace {

// One effect and rarity pair with its text. AbilityText takes the first matching row, so a second
// row for the same pair would have no effect.
struct AbilityRow {
    Effect effect;
    Rarity rarity;
    const char* text;
};

// Texts as the game shows them, spelling included. A pairing missing here has no text.
constexpr std::array kAbilityTexts{
    AbilityRow{Effect::changegreat, Rarity::common, "Change Great to Perfect 3 times"},
    AbilityRow{Effect::changegreat, Rarity::uncommon, "Change Great to Perfect 3 times"},
    AbilityRow{Effect::changegreat, Rarity::rare, "Change Great to Perfect 5 times"},
    AbilityRow{Effect::increasechangeofperfect, Rarity::common, "Increase 10% chance of perfect"},
    AbilityRow{Effect::increasechangeofperfect, Rarity::uncommon, "Increase 10% chance of perfect"},
    AbilityRow{Effect::increasechangeofperfect, Rarity::rare, "Increase 20% chance of perfect"},
    AbilityRow{Effect::increasechangeofgoingplatform, Rarity::common, "Increase 10% going thougt platform"},
    AbilityRow{Effect::increasechangeofgoingplatform, Rarity::uncommon, "Increase 10% going thougt platform"},
    AbilityRow{Effect::increasechangeofgoingplatform, Rarity::rare, "Increase 20% going thougt platform"},
    AbilityRow{Effect::diamonbonus, Rarity::common, "+10% diamond bonus"},
    AbilityRow{Effect::diamonbonus, Rarity::uncommon, "+10% diamond bonus"},
    AbilityRow{Effect::diamonbonus, Rarity::rare, "+20% diamond bonus"},
    AbilityRow{Effect::multiplescore, Rarity::rare, "Total Score +5%"},
    AbilityRow{Effect::multiplescore, Rarity::ultrarare, "Total Score +15%"},
    AbilityRow{Effect::multiplescoreinfever, Rarity::rare, "Score +20% in fever"},
    AbilityRow{Effect::multiplescoreinfever, Rarity::veryrare, "Score +30% in fever"},
    AbilityRow{Effect::multiplescoreinfever, Rarity::ultrarare, "Score +40% in fever"},
    AbilityRow{Effect::multipleperfectscore, Rarity::rare, "Perfect Score +10%"},
    AbilityRow{Effect::multipleperfectscore, Rarity::veryrare, "Perfect Score +15%"},
    AbilityRow{Effect::multipleperfectscore, Rarity::superrare, "Perfect Score +20%"},
    AbilityRow{Effect::multipleperfectscore, Rarity::ultrarare, "Perfect Score +25%"},
    AbilityRow{Effect::bonustimefever, Rarity::rare, "Bonus 2 seconds and score +10% when active fever"},
    AbilityRow{Effect::bonustimefever, Rarity::superrare, "Bonus 3 seconds and score +15% when active fever"},
    AbilityRow{Effect::bonusrevive, Rarity::veryrare, "Bonus 1 more revive"},
    AbilityRow{Effect::descreasepointtoactivefever, Rarity::veryrare, "Descrease 10 point to active fever"},
    AbilityRow{Effect::descreasepointtoactivefever, Rarity::superrare,
               "Descrease 10 point to active fever and change time fever from 5s to 6s"},
    AbilityRow{Effect::freerevive, Rarity::superrare, "Free Revive 1 time"},
    AbilityRow{Effect::freerevive, Rarity::ultrarare, "Free Revive 2 time"},
};

constexpr const char* kNoBonus = "No bonus effect";

// One colour per art style (Xmas, New Year, Normal, China, Japan, Halloween, Summer).
constexpr std::array<engine::Color, 7> kThemeColors{{
    {0.85f, 0.20f, 0.25f, 1.0f},
    {0.95f, 0.75f, 0.25f, 1.0f},
    {0.30f, 0.35f, 0.90f, 1.0f},
    {0.90f, 0.25f, 0.10f, 1.0f},
    {0.95f, 0.55f, 0.70f, 1.0f},
    {0.95f, 0.45f, 0.05f, 1.0f},
    {0.10f, 0.80f, 0.80f, 1.0f},
}};

}  // namespace

const RarityRow& RarityOf(Rarity rarity) {
    // A negative value turns into a huge size_t here, so the single upper-bound test below rejects
    // both ends. Rows are found by position, not by their rarity field, so kRarities must stay in
    // the numeric order of the enum.
    const auto at = static_cast<std::size_t>(static_cast<int>(rarity));
    return at < kRarities.size() ? kRarities[at] : kRarities[0];
}

std::optional<std::string_view> AbilityText(Effect effect, Rarity rarity) {
    // Answered before the table search because this text holds for every rarity.
    if (effect == Effect::nobonus) return kNoBonus;
    for (const AbilityRow& row : kAbilityTexts)
        if (row.effect == effect && row.rarity == rarity) return row.text;
    return std::nullopt;
}

// Ownership is tested first: `current` has no effect on an item that is not owned, and `lockType`
// has none on one that is.
State ItemState(bool owned, bool current, int lockType) {
    if (owned) return current ? State::Selected : State::Select;
    return lockType == baseCharacter::kLockByAds ? State::LockbyAds : State::LockbyGem;
}

ButtonView ViewFor(State state, int ballsUnlocked, int lockCount) {
    ButtonView view;
    view.look = state;
    switch (state) {
        case State::Selected:
            view.mainShown = true;
            break;
        case State::Select:
            view.mainShown = true;
            view.shadowShown = true;
            break;
        case State::LockbyGem:
        case State::LockbyAds:
            // The comparison includes equality. With a lock count of 5, owning 3 balls shows "3/5"
            // in place of the button, and owning 5 brings the button back. The price appears for
            // the gem lock alone.
            if (ballsUnlocked >= lockCount) {
                view.mainShown = true;
                view.shadowShown = true;
                view.priceShown = state == State::LockbyGem;
            } else {
                view.rankLockShown = true;
                view.rankLog = std::to_string(ballsUnlocked) + "/" + std::to_string(lockCount);
            }
            break;
    }
    return view;
}

const char* ButtonCaption(State state) {
    switch (state) {
        case State::Selected: return "Selected";
        case State::Select: return "Select";
        case State::LockbyAds: return "Watch to unlock";
        case State::LockbyGem: return "";
    }
    return "";
}

std::string RankLockMessage(int ballsUnlocked, int lockCount, std::string_view rarityText, bool shopForm) {
    // Subtracted as long long so that extreme counts cannot overflow. Owning 4 with a lock count
    // of 10 gives "Buy 6 other balls". The result is not held at 0, so the text fits only while
    // the count is below the lock count.
    const long long missing = static_cast<long long>(lockCount) - ballsUnlocked;
    std::string text = "Buy " + std::to_string(missing) + " other balls to unlock " + std::string(rarityText) + " ball";
    return shopForm ? " <size=75>" + text + "</size>" : text;
}

std::optional<int> BalanceAfter(int balance, int price) {
    // A balance equal to the price is enough: 500 minus 500 leaves 0. Both tests together keep the
    // subtraction in range.
    if (price < 0 || balance < price) return std::nullopt;
    return balance - price;
}

int AddGems(int balance, int gems) {
    // Added in the wider type and then clamped, since an int sum close to INT_MAX would overflow
    // before it could be checked.
    const long long sum = static_cast<long long>(balance) + gems;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// An empty list also gives 0, which is no valid index there, so callers must still check for
// emptiness.
int RepairIndex(int saved, int count) { return saved >= 0 && saved < count ? saved : 0; }

int ArtStyleFor(std::optional<int> stored, int count) {
    // With 7 styles a stored 5 stays 5 and a stored 9 becomes 2; with 2 styles a stored 5 becomes
    // 0.
    if (stored && *stored >= 0 && *stored < count) return *stored;
    return count > 2 ? 2 : 0;
}

int RankIconIndex(int rank) {
    struct Band {
        int from, to, icon;
    };
    // The bands are inclusive and do not overlap, so their order does not affect the result.
    static constexpr std::array<Band, 7> kBands{{
        {0, 0, 7}, {1, 29, 0}, {30, 59, 1}, {60, 79, 2}, {80, 89, 3}, {90, 94, 4}, {95, 97, 5},
    }};
    for (const Band& band : kBands)
        if (rank >= band.from && rank <= band.to) return band.icon;
    // Reached by ranks of 98 and above, and by negative ones.
    return 6;
}

bool EndlessOpen(int stars, bool endlessEnabled) { return stars > 2 && endlessEnabled; }

std::optional<SongButton> SongButtonFor(bool unlocked, std::string_view typeUnlock) {
    if (unlocked) return SongButton::Play;
    if (typeUnlock == Data::LockByGem) return SongButton::Gem;
    if (typeUnlock == Data::LockByads) return SongButton::Ads;
    return std::nullopt;
}

std::optional<int> SuggestedSong(const std::vector<BaseSong>& catalog, const std::vector<DataSongBase>& progress) {
    // Entry i of both lists describes the same song. The shorter length bounds the search, so a
    // song without a progress entry is not suggested.
    const std::size_t n = std::min(catalog.size(), progress.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!progress[i].unlock && catalog[i].Type_Unlock == Data::LockByads) return static_cast<int>(i);
    return std::nullopt;
}

float CenteredScroll(float itemFromStart, float viewLength, float contentLength) {
    // Held at 0 because std::clamp needs its upper bound to be no lower than its lower one, and a
    // short list would make it negative. An item at 500 in a view of 400 over content of 1000
    // scrolls to 300, within the limit of 600.
    const float furthest = std::max(0.0f, contentLength - viewLength);
    return std::clamp(itemFromStart - viewLength * 0.5f, 0.0f, furthest);
}

engine::Color ThemeColor(int style) {
    const auto at = static_cast<std::size_t>(style);
    return style >= 0 && at < kThemeColors.size() ? kThemeColors[at] : kThemeColors[2];
}

}  // namespace shoprules
