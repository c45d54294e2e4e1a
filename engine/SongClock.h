// engine/SongClock.h — a clock that keeps time with the music a source plays.
//
// Things that must meet the music (a ball reaching a gate on its note) move by this clock, not by
// the frame clock alone. Each frame Step() moves it on by the frame's scaled seconds, so motion is
// as even as the frames; when the followed audio is heard (AudioSource::heardTime), it is also
// eased toward where the music says it should be, so a sound device whose clock runs a few
// percent off the frame clock, or a frame that came late, does not leave it behind or ahead.
//   - It never goes backwards on its own: ahead of the music it slows down (holds, at worst)
//     until the music catches up. Only Reset() moves it back.
//   - Anchor() ties a clip position to the clock's present time, and says how many clock seconds
//     one second of the clip is (time scale / pitch: 1 for a song played at its own speed).
//     From then on the music says: clock = anchor + (heard − anchor clip) × that rate.
//   - Without an anchor, or a frame without a heard position (headless, paused audio, a clip
//     that has ended), it is the frame clock exactly.
// Plain value type; the caller owns it and calls it from the main thread.
#pragma once

#include <optional>

namespace engine {

class SongClock {
public:
    // How quickly a gap to the music closes: about 63 % of it in this many seconds. Short enough
    // that a device 3 % fast or slow stays within a millisecond and an uneven frame is made good
    // within a frame or two; long enough that the jitter of when the device asks for its blocks
    // does not shake what moves by the clock (the heard position is already smooth between them).
    static constexpr double kFollowSeconds = 0.025;

    double time() const { return time_; }
    bool anchored() const { return anchored_; }

    // Stands at `seconds` and forgets the anchor (a new run, a step back).
    void Reset(double seconds);
    // From now on clip second `clipSeconds` is the clock's present time, and one clip second is
    // `clockPerClipSecond` clock seconds. A rate that is not positive and finite drops the anchor.
    void Anchor(double clipSeconds, double clockPerClipSecond);
    // Moves the clock by `clockSeconds` and the clip by `clipSeconds` together (a step back that
    // moves the music with it): the tie to the music moves along, so it still holds.
    void Shift(double clockSeconds, double clipSeconds);
    // One frame of `frameSeconds` (scaled; 0 holds the clock). `heardClip` is where the followed
    // audio is heard now, if it is. Returns the new time.
    double Step(double frameSeconds, std::optional<double> heardClip);
    // Where the music puts the clock for a heard clip position (the anchor's mapping); empty
    // without an anchor.
    std::optional<double> MusicTime(double heardClip) const;
    double rate() const { return rate_; }

private:
    double time_ = 0.0;
    bool anchored_ = false;
    double anchorClock_ = 0.0;
    double anchorClip_ = 0.0;
    double rate_ = 1.0;
};

}  // namespace engine
