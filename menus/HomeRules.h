// menus/HomeRules.h — the home screen's rules as plain functions of values.
//
// ControllMenu calls these; the tests hit them directly. Nothing here touches the scene.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace homerules {

// Themes are Data::GameStyle values 0..6; the menu's default look is Normal.
inline constexpr int kThemeCount = 7;
inline constexpr int kDefaultTheme = 2;
// The theme picked by a stored "themeDefaultName": the value when it is a theme, else Normal
// (absent included).
int ThemeFromStored(std::optional<int> stored);
// The look the menu starts in: the stored "stylegame" (the theme the player chose in the shop or
// with the style button) when it is a theme other than Normal, the first-run value; else the look
// "themeDefaultName" picks, so a remote default still shows until the player chooses.
int StartTheme(std::optional<int> styleGame, std::optional<int> themeDefaultName);

// The style step of the stored "stylegame": Xmas -> NewYear -> Halloween, Normal -> Xmas; any
// other value has no next (nothing is stored or applied).
std::optional<int> NextStyle(int stored);

// Engine quality level for a stored "Quanlity": 3 below 1, else 0 (the low setting).
int QualityLevelFor(int quanlity);

// The CD picture index for `count` pictures (none when count is not positive).
int CdIndex(int index, int count);
// What the big CD shows for song `index`: picture 15 for song 0 and for songs 1..6 of theme 5,
// else CdIndex for 1..6; none (unchanged) for any other index.
std::optional<int> BigCdPicture(int index, int themeOfCurrentSong, int count);

// The preview loop's first wait: the preview clip's length less 3.5 s for a song with a preview
// link, else 11.5 s. Never negative.
inline constexpr float kPreviewWaitWithoutLink = 11.5f;
inline constexpr float kPreviewFadeLead = 3.5f;
inline constexpr float kPreviewRewindAfterFade = 4.5f;
float PreviewWait(bool hasPreviewLink, float clipLength);

// Song context values of "song_click"/"song_start".
struct SongContext {
    std::string song_id;
    std::string level;
    std::string unlock;
};
SongContext CatalogSongContext(int index, std::string_view nameSong, std::string_view typeUnlock);
SongContext OwnSongContext(int index);

// Stamina bought with gems (index 1..4), or none.
struct StaminaOffer {
    int price;
    int stamina;
};
std::optional<StaminaOffer> StaminaOfferFor(int index);

// The stamina countdown text: "MM : SS" with a leading 0 below 600 s and below 10 s of the minute.
std::string StaminaCountdown(int secondsLeft);
// Stamina after `secondsAway` away (negative counts as 0): one point a 300 s, up to 10; stamina
// of 10 or more is kept as it is.
int StaminaAfterAway(int stamina, long long secondsAway);

// ISO-8601 UTC ("2024-03-05T07:08:09Z") of seconds since the epoch, and back (none when the text
// is not that form or not a real date and time).
std::string IsoUtc(long long epochSeconds);
std::optional<long long> ParseIsoUtc(std::string_view text);

}  // namespace homerules
