/*
 * Advances a time value by frame seconds and, when anchored and given a heard position, pulls it
 * toward the time the music implies. Anchor stores a clock and clip pair with a rate, MusicTime
 * maps a heard position through them, and Step blends the result with the frame's prediction.
 */
#include "engine/SongClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SongClock::Reset(double seconds) {
    time_ = std::isfinite(seconds) ? seconds : 0.0;
    anchored_ = false;
}

void SongClock::Anchor(double clipSeconds, double clockPerClipSecond) {
    anchored_ = std::isfinite(clipSeconds) && std::isfinite(clockPerClipSecond) && clockPerClipSecond > 0.0;
    anchorClock_ = time_;
    anchorClip_ = clipSeconds;
    rate_ = anchored_ ? clockPerClipSecond : 1.0;
}

void SongClock::Shift(double clockSeconds, double clipSeconds) {
    if (!std::isfinite(clockSeconds) || !std::isfinite(clipSeconds)) return;
    time_ += clockSeconds;
    anchorClock_ += clockSeconds;
    anchorClip_ += clipSeconds;
}

std::optional<double> SongClock::MusicTime(double heardClip) const {
    if (!anchored_ || !std::isfinite(heardClip)) return std::nullopt;
    return anchorClock_ + (heardClip - anchorClip_) * rate_;
}

double SongClock::Step(double frameSeconds, std::optional<double> heardClip) {
    if (!(frameSeconds > 0.0) || !std::isfinite(frameSeconds)) return time_;
    const double predicted = time_ + frameSeconds;
    const std::optional<double> music = heardClip ? MusicTime(*heardClip) : std::nullopt;
    if (!music) {
        time_ = predicted;
        return time_;
    }
    // The share of the gap this frame closes: the same pull per second at any frame rate.
    const double pull = 1.0 - std::exp(-frameSeconds / kFollowSeconds);
    // A 0.025 s frame gives a pull of about 0.63: from 1.0, with the music at 1.035, the clock
    // goes to about 1.0313 instead of 1.025.
    time_ = std::max(time_, predicted + (*music - predicted) * pull);
    return time_;
}

}  // namespace engine
