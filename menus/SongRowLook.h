// menus/SongRowLook.h — how a song row looks, as tables and plain functions.
//
// The catalog row (thanhSong) and the own-song row (SongItem) rewrite their whole look from the
// player data on every setup; what each picture, button and text becomes is decided here so the
// tests can read the tables without building rows.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Color.h"

namespace songrow {

// ---- Texts -----------------------------------------------------------------------------------

// "128 BPM", "97.5 BPM": the number with up to 7 significant digits and no trailing zeros, in the
// same form whatever the locale.
std::string BpmText(float bpm);

// Characters of a UTF-8 text as a reader counts them (code points; a broken byte counts as one).
std::size_t CharacterCount(std::string_view text);

// The name marquee scrolls a name of 21 characters or more on an unlocked row, 26 or more on a
// locked one (the locked row's frame is wider: no play, like and stars beside it).
inline constexpr std::size_t kScrollFromUnlocked = 21;
inline constexpr std::size_t kScrollFromLocked = 26;
bool NameScrolls(std::string_view name, bool unlocked);

// The like heart's tint: the unliked heart is the liked one's faint outline, so the two read
// apart whatever pictures the theme gives them.
engine::Color LikeTint(bool liked);

// ---- Rank icon -------------------------------------------------------------------------------

// Entry of the rank icon list for a rank percentage: below 30 -> 0, 30-59 -> 1, 60-79 -> 2,
// 80-89 -> 3, 90-94 -> 4, 95-97 -> 5, above 97 -> 6.
int RankIcon(int rank);

// ---- Bar pictures ----------------------------------------------------------------------------

// Entry pair of ControllMenu.BarSongs for an unlocked catalog row: its bar and its selection
// frame, by the stored "themeDefaultName" (empty: the key is absent). Values past 6 (and negative
// ones) leave both pictures as they were: empty result.
struct UnlockedBars {
    int bar = 0;
    int frame = 0;
    bool operator==(const UnlockedBars&) const = default;
};
std::optional<UnlockedBars> UnlockedRowBars(std::optional<int> theme);
// The bar picture of a locked catalog row.
inline constexpr int kLockedBar = 1;
// The bar after a theme change (catalog rows when unlocked, own-song rows always): absent or 2 ->
// 0, 0 -> 3, 1 -> 0, 3 or 4 -> 6, 5 -> 0, 6 -> 2; any other value: unchanged (empty).
std::optional<int> ThemeBar(std::optional<int> theme);

// ---- Lock look of a catalog row --------------------------------------------------------------

// The row's buttons, in btnType order.
enum Button : int { Play = 0, Ads = 1, Gem = 2, Endless = 3 };

struct LockLook {
    // Shown or hidden per button; empty: the button keeps its state.
    std::array<std::optional<bool>, 4> buttons{};
    bool hintShown = false;
    std::optional<std::string> hint;  // the hint's text when it changes
    bool priceShown = false;          // the gem price is written
    std::optional<bool> starsShown;
    bool likeShown = false;
    float playAlpha = 1.0f;
    engine::Color cdColour = engine::Color::white;
};

inline constexpr const char* kHintGem = "Unlock by Gem";
inline constexpr const char* kHintAds = "Watch ads to unlock";
// A locked song is greyed, fully opaque; its play picture dimmed.
inline constexpr engine::Color kLockedCd{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr float kLockedPlayAlpha = 0.6f;

// The look of a row by its lock state, unlock type ("diamond", "ads", anything else), best stars
// and the endless-mode switch. A locked song of an unknown unlock type keeps the buttons, the hint
// text and the stars of whatever the row showed before.
LockLook CatalogLockLook(bool unlocked, std::string_view typeUnlock, int star, bool endlessEnabled);

// The endless button opens at three stars with endless mode enabled (both rows).
inline constexpr int kEndlessStars = 3;
bool EndlessOpen(int star, bool endlessEnabled);

}  // namespace songrow
