/*
 * Turns stored settings, song numbers and clock times into the values the home screen shows or
 * applies. The functions keep no state and need no order of calls; those that choose a theme,
 * picture or offer answer a value out of range with a default, a wrapped index or an empty result.
 * StartTheme falls back to ThemeFromStored, and BigCdPicture gets its index from CdIndex. The date
 * functions work through day counts since 1970, and ParseIsoUtc reads back what IsoUtc writes for
 * years of four digits.
 */
#include "menus/HomeRules.h"

#include <charconv>
#include <cstdio>

namespace homerules {

int ThemeFromStored(std::optional<int> stored) {
    if (stored && *stored >= 0 && *stored < kThemeCount) return *stored;
    return kDefaultTheme;
}

int StartTheme(std::optional<int> styleGame, std::optional<int> themeDefaultName) {
    // A stored 2 counts as no choice: with 2 here and 5 in themeDefaultName the menu starts in 5.
    if (styleGame && *styleGame != kDefaultTheme && *styleGame >= 0 && *styleGame < kThemeCount) return *styleGame;
    return ThemeFromStored(themeDefaultName);
}

std::optional<int> NextStyle(int stored) {
    struct Step {
        int from;
        int to;
    };
    // Xmas -> NewYear -> Halloween; Normal starts the round at Xmas.
    static constexpr std::array<Step, 3> kSteps{{{0, 1}, {1, 5}, {2, 0}}};
    // From 2 the steps give 0, 1, 5 and then nothing, since 5 has no entry.
    for (const Step& step : kSteps)
        if (step.from == stored) return step.to;
    return std::nullopt;
}

int QualityLevelFor(int quanlity) { return quanlity < 1 ? 3 : 0; }

int CdIndex(int index, int count) {
    if (count <= 0) return -1;
    if (index >= 0 && index < count) return index;
    // The remainder takes the sign of the index, so a negative one is moved up: with 16 pictures,
    // 17 gives 1 and -1 gives 15.
    const int m = index % count;
    return m < 0 ? m + count : m;
}

std::optional<int> BigCdPicture(int index, int themeOfCurrentSong, int count) {
    constexpr int kThemeFiveCd = 15;
    if (index == 0) return kThemeFiveCd;
    if (index >= 1 && index <= 6) {
        if (themeOfCurrentSong == 5) return kThemeFiveCd;
        const int cd = CdIndex(index, count);
        if (cd < 0) return std::nullopt;
        return cd;
    }
    return std::nullopt;
}

float PreviewWait(bool hasPreviewLink, float clipLength) {
    if (!hasPreviewLink) return kPreviewWaitWithoutLink;
    // A clip of 30 s gives 26.5 s; one of 2 s gives 0.
    const float wait = clipLength - kPreviewFadeLead;
    return wait > 0.0f ? wait : 0.0f;
}

SongContext CatalogSongContext(int index, std::string_view nameSong, std::string_view typeUnlock) {
    return {std::string(nameSong), std::to_string(index + 1), typeUnlock.empty() ? std::string("Default") : std::string(typeUnlock)};
}

SongContext OwnSongContext(int index) { return {"local_song", std::to_string(index + 1) + "a", "Default"}; }

std::optional<StaminaOffer> StaminaOfferFor(int index) {
    static constexpr std::array<StaminaOffer, 4> kOffers{{{5, 1}, {10, 2}, {25, 5}, {50, 12}}};
    if (index < 1 || index > static_cast<int>(kOffers.size())) return std::nullopt;
    return kOffers[static_cast<std::size_t>(index - 1)];
}

std::string StaminaCountdown(int secondsLeft) {
    const int m = secondsLeft / 60;
    const int s = secondsLeft % 60;
    // 605 s gives "10 : 05" and 65 s gives "01 : 05". Expects zero or more.
    std::string minutes = (secondsLeft < 600 ? "0" : "") + std::to_string(m);
    std::string seconds = (s <= 9 ? "0" : "") + std::to_string(s);
    return minutes + " : " + seconds;
}

int StaminaAfterAway(int stamina, long long secondsAway) {
    constexpr int kCap = 10;
    constexpr long long kSecondsPerPoint = 300;
    if (stamina > 9) return stamina;
    if (secondsAway < 0) secondsAway = 0;
    // 4 points and 700 s make 6; 4 points and an hour would make 16 and stop at 10. The sum is
    // kept in long long so that a very long absence cannot overflow before the limit applies.
    const long long refilled = static_cast<long long>(stamina) + secondsAway / kSecondsPerPoint;
    return static_cast<int>(refilled < kCap ? refilled : kCap);
}

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day comes last and January and February belong to
    // the year before; 1970-01-01 is handled as day 306 of 1969 and comes out as 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Here mp counts months from March: 0 is March, 10 is January.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool IsLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(long long y, unsigned m) {
    static constexpr std::array<unsigned, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `width` digits at `pos`.
bool Digits(std::string_view text, std::size_t pos, std::size_t width, int& out) {
    if (pos + width > text.size()) return false;
    // Checked first because from_chars would also take a minus sign.
    for (std::size_t i = pos; i < pos + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    const auto r = std::from_chars(text.data() + pos, text.data() + pos + width, out);
    return r.ec == std::errc() && r.ptr == text.data() + pos + width;
}

}  // namespace

std::string IsoUtc(long long epochSeconds) {
    long long days = epochSeconds / 86400;
    long long rest = epochSeconds % 86400;
    // Division rounds towards zero, so times before 1970 are moved to the day below: -1 becomes
    // day -1 with 86399 s, 1969-12-31T23:59:59Z.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    long long y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", y, m, d, rest / 3600, (rest / 60) % 60,
                  rest % 60);
    return buffer;
}

std::optional<long long> ParseIsoUtc(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
        !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    // The month is tested first, since DaysInMonth indexes its table with it.
    if (mo < 1 || mo > 12 || d < 1 || d > static_cast<int>(DaysInMonth(y, static_cast<unsigned>(mo))) || h > 23 ||
        mi > 59 || s > 59)
        return std::nullopt;
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600LL + mi * 60LL + s;
}

}  // namespace homerules
