// The ball's trigger routing: which tag acts in which state.
#include <gtest/gtest.h>

#include "play/BallControl.h"

using C = BallControl::Contact;
using S = Data::StateGame;

// Runs ten tags through all seven states, 70 checks in all. The lowercase "door" row pins the
// match as case-sensitive, and an unknown or empty tag gives None even while playing.
TEST(TriggerRoute, EachTagActsWhilePlayingAndOnlyTheEndWallInEveryState) {
    const S states[] = {S::Win, S::Lose, S::Continue, S::Pause, S::Playing, S::Stop, S::FirstPlay};
    struct Case {
        const char* tag;
        C contact;
        bool anyState;
    };
    const Case cases[] = {
        {"Door", C::Door, false},       {"Wall", C::Wall, false},       {"Gem", C::Gem, false},
        {"EndDoor", C::EndDoor, false}, {"Phase", C::Phase, false},     {"Instanephase", C::Instanephase, false},
        {"WallEnd", C::WallEnd, true},  {"Untagged", C::None, false},   {"door", C::None, false},
        {"", C::None, false},
    };
    for (const Case& c : cases)
        for (S s : states) {
            // The expected contact survives only in Playing or for a tag marked anyState: "Gem" in
            // Pause must give None, while "WallEnd" in Pause still gives WallEnd.
            const C expected = (s == S::Playing || c.anyState) ? c.contact : C::None;
            EXPECT_EQ(BallControl::Route(c.tag, s), expected) << c.tag << " in state " << int(s);
        }
}
