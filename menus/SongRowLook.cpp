/*
 * Maps player data such as lock state, theme, stars and rank to the texts, picture indexes and
 * visibility that a song row should show. The functions are pure: they hold no state and touch no
 * widgets, so they can be called in any order. An empty optional in a result tells the caller to
 * leave that part of the row alone, which differs from an explicit false or 0.
 */
#include "menus/SongRowLook.h"

#include <charconv>
#include <cmath>

#include "data/Data.h"

namespace songrow {

std::string BpmText(float bpm) {
    // Keeps "inf" and "nan" out of the row's text.
    if (!std::isfinite(bpm)) return "0 BPM";
    char buf[32];
    // General form with 7 significant digits drops the trailing zeros itself.
    const auto r = std::to_chars(buf, buf + sizeof buf, bpm, std::chars_format::general, 7);
    std::string number = r.ec == std::errc{} ? std::string(buf, r.ptr) : std::string("0");
    // A negative zero prints with its sign, so it is folded into plain zero.
    if (number == "-0") number = "0";
    return number + " BPM";
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0u) != 0x80u) ++count;  // every byte but a continuation byte starts a character
    return count;
}

bool NameScrolls(std::string_view name, bool unlocked) {
    return CharacterCount(name) >= (unlocked ? kScrollFromUnlocked : kScrollFromLocked);
}

engine::Color LikeTint(bool liked) { return liked ? engine::Color::white : engine::Color{1.0f, 1.0f, 1.0f, 0.3f}; }

int RankIcon(int rank) {
    // The lowest rank of icons 1 to 6.
    static constexpr std::array<int, 6> kFrom{30, 60, 80, 90, 95, 98};
    // Counts the thresholds reached, which works because kFrom ascends: 92 passes 30, 60, 80 and
    // 90 and gives icon 4.
    int icon = 0;
    for (int from : kFrom)
        if (rank >= from) ++icon;
    return icon;
}

std::optional<UnlockedBars> UnlockedRowBars(std::optional<int> theme) {
    if (!theme) return UnlockedBars{0, 4};
    // Indexed by GameStyle: Xmas, NewYear, Normal, China, Japan, Halloween, Summer.
    static constexpr std::array<UnlockedBars, 7> kByTheme{
        {{3, 5}, {0, 4}, {0, 4}, {6, 4}, {6, 4}, {0, 4}, {0, 4}}};
    // The check comes before the cast, since -1 as a size_t would be a huge index.
    if (*theme < 0 || *theme >= static_cast<int>(kByTheme.size())) return std::nullopt;
    return kByTheme[static_cast<std::size_t>(*theme)];
}

std::optional<int> ThemeBar(std::optional<int> theme) {
    if (!theme) return 0;
    static constexpr std::array<int, 7> kByTheme{3, 0, 0, 6, 6, 0, 2};
    if (*theme < 0 || *theme >= static_cast<int>(kByTheme.size())) return std::nullopt;
    return kByTheme[static_cast<std::size_t>(*theme)];
}

bool EndlessOpen(int star, bool endlessEnabled) { return star >= kEndlessStars && endlessEnabled; }

LockLook CatalogLockLook(bool unlocked, std::string_view typeUnlock, int star, bool endlessEnabled) {
    LockLook look;
    if (unlocked) {
        const bool endless = EndlessOpen(star, endlessEnabled);
        // Play and Endless exclude each other: three stars with endless enabled show Endless, two
        // stars show Play.
        look.buttons = {!endless, false, false, endless};
        look.hintShown = false;
        look.starsShown = true;
        look.likeShown = true;
        look.playAlpha = 1.0f;
        look.cdColour = engine::Color::white;
        return look;
    }
    look.hintShown = true;
    look.likeShown = false;
    look.playAlpha = kLockedPlayAlpha;
    look.cdColour = kLockedCd;
    if (typeUnlock == Data::LockByGem) {
        look.buttons = {false, false, true, false};
        look.hint = kHintGem;
        look.priceShown = true;
        look.starsShown = false;
    } else if (typeUnlock == Data::LockByads) {
        look.buttons = {false, true, false, false};
        look.hint = kHintAds;
        look.starsShown = false;
    }
    return look;
}

}  // namespace songrow
