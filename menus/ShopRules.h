// menus/ShopRules.h — the rules of the shop, the song mode panel and the suggested song, as plain
// functions of values.
//
// The ball cards, the ball and trail shop, the theme shop, the mode panel and the suggested-song
// card call these; the tests hit them directly. Nothing here touches the scene or the stores.
//
// Ball rarities give a card its colour, its text and its lock count: a ball locked behind a
// rarity can only be bought once the player owns that many other balls ("BallUnlock"). With its
// bonus effect the rarity also names the ball's ability.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseSong.h"
#include "data/Data.h"
#include "data/DataSongBase.h"
#include "data/baseCharacter.h"
#include "engine/Color.h"

namespace shoprules {

using Rarity = baseCharacter::rarity;
using Effect = baseCharacter::bonuseffect;
using State = Data::StateCharacter;

// ---- Rarity ------------------------------------------------------------------------------------

struct RarityRow {
    Rarity rarity;
    const char* text;
    int lockCount;  // balls the player must own before this one can be bought
    engine::Color color;
};

inline constexpr std::array<RarityRow, 6> kRarities{{
    {Rarity::common, "Common", 0, {0.78f, 0.80f, 0.84f, 1.0f}},
    {Rarity::uncommon, "Uncommon", 3, {0.36f, 0.85f, 0.42f, 1.0f}},
    {Rarity::rare, "Rare", 5, {0.27f, 0.62f, 1.0f, 1.0f}},
    {Rarity::veryrare, "Very Rare", 10, {0.70f, 0.40f, 1.0f, 1.0f}},
    {Rarity::superrare, "Supper Rare", 15, {1.0f, 0.60f, 0.15f, 1.0f}},
    {Rarity::ultrarare, "Ultra Rare", 18, {1.0f, 0.25f, 0.35f, 1.0f}},
}};

// The row of a rarity; a value outside the enum (data of a later version) reads as common.
const RarityRow& RarityOf(Rarity rarity);

// The ability text of an effect at a rarity, or none for a pairing the game gives no text (the
// card then keeps the text it had).
std::optional<std::string_view> AbilityText(Effect effect, Rarity rarity);

// ---- The main button of the shop and of the mode panel's picker --------------------------------

// Lock types of the ball definitions (baseCharacter::lockType): 1 is won by an advertisement,
// anything else is bought with gems.
State ItemState(bool owned, bool current, int lockType);

// What the main button area shows for a state, with g = "BallUnlock" and L = the browsed ball's
// lock count. The ball-count lock replaces the main button while g < L.
struct ButtonView {
    bool mainShown = false;
    State look = State::Select;  // which of the four pictures the main button wears
    bool priceShown = false;
    bool rankLockShown = false;
    bool shadowShown = false;    // the shop's shadow under the main button
    std::string rankLog;         // "g/L", set while the ball-count lock is shown
};
ButtonView ViewFor(State state, int ballsUnlocked, int lockCount);

// The caption the main button wears in a state ("" for LockbyGem, which shows its price).
const char* ButtonCaption(State state);

// The pop-up of the ball-count lock: "Buy {L - g} other balls to unlock {rarity} ball"; the shop's
// form is sized with markup and starts with a blank.
std::string RankLockMessage(int ballsUnlocked, int lockCount, std::string_view rarityText, bool shopForm);

// ---- Gems --------------------------------------------------------------------------------------

// The balance after paying `price`, or none when it cannot be paid: too few gems, or a price
// below 0 (a broken catalog entry must never hand out gems).
std::optional<int> BalanceAfter(int balance, int price);
// balance + gems, held at the int range.
int AddGems(int balance, int gems);

inline constexpr int kThemePrice = 500;     // every theme costs this from the unlock button
inline constexpr int kSuggestGiftGems = 100; // the suggested card's gem gift

// ---- Saved indexes -----------------------------------------------------------------------------

// A saved index into a list of `count`: itself when it is in range, else 0.
int RepairIndex(int saved, int count);
// The art style picked by a stored "themeDefaultName": the value when it indexes `count` styles,
// else 2 (absent included); 0 when there are not even three styles.
int ArtStyleFor(std::optional<int> stored, int count);

// ---- Rank icon ---------------------------------------------------------------------------------

// Entry of the eight rank icons for a rank percentage: 0 -> 7, 1-29 -> 0, 30-59 -> 1, 60-79 -> 2,
// 80-89 -> 3, 90-94 -> 4, 95-97 -> 5, anything else -> 6.
int RankIconIndex(int rank);

// ---- Songs -------------------------------------------------------------------------------------

// Endless mode opens for a song with three stars while the endless mode is switched on.
bool EndlessOpen(int stars, bool endlessEnabled);

// Which of the mode panel's three buttons (play, gems, advertisement) a song shows, or none for a
// locked song of an unlock type the panel does not know (the buttons are then left as they were).
enum class SongButton { Play = 0, Gem = 1, Ads = 2 };
std::optional<SongButton> SongButtonFor(bool unlocked, std::string_view typeUnlock);

// The song the result screen suggests: the first catalog song, in catalog order, that is locked
// and unlocked by an advertisement; none when there is no such song.
std::optional<int> SuggestedSong(const std::vector<BaseSong>& catalog, const std::vector<DataSongBase>& progress);

// ---- Scrolling -----------------------------------------------------------------------------

// How far to scroll a list so that an item whose centre lies `itemFromStart` from the list's start
// sits in the middle of a view `viewLength` long, held within the list (`contentLength`): never
// before its start, never past its end.
float CenteredScroll(float itemFromStart, float viewLength, float contentLength);

// ---- Art -----------------------------------------------------------------------------------------

// The colour of a theme's card and preview (balls and trails take theirs from their pictures).
engine::Color ThemeColor(int style);

}  // namespace shoprules
