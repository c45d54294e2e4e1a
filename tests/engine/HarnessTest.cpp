/*
 * Checks the test harness itself: how it counts frames, finds objects and seeds random numbers.
 */
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

using namespace engine;
using gatebeat::test::Harness;

namespace {

TEST(Harness, StepsFramesAndSecondsAndFindsInactiveObjects) {
    Harness h([] {
        GameObject* home = GameObject::Create("Home");
        GameObject::Create("Panel", home)->SetActive(false);
    });
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Test");
    h.step(3);
    EXPECT_EQ(Time::frameCount, 3);
    h.stepSeconds(1.0);
    // At the default 1/50 s a second is 50 frames on top of the 3, and 53 x 0.02 s gives the 1.06
    // below.
    EXPECT_EQ(Time::frameCount, 53);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 1.06);
    h.setFrameDelta(0.1);
    h.stepSeconds(0.25);  // whole frames, at least the time asked for
    // 0.25 s at 0.1 s per frame rounds up to 3 frames, 53 + 3.
    EXPECT_EQ(Time::frameCount, 56);
    EXPECT_EQ(GameObject::Find("Home/Panel"), nullptr);
    ASSERT_NE(h.find("Home/Panel"), nullptr);
    EXPECT_FALSE(h.find("Home/Panel")->activeSelf);
    EXPECT_EQ(h.roots().size(), 1u);
}

TEST(Harness, EachHarnessStartsTheSameRandomSequence) {
    int first;
    {
        // The braces destroy the first harness before the second is built, so the equal number
        // comes from a fresh start of the sequence.
        Harness h;
        first = Random::Range(0, 1000000);
    }
    Harness h;
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

}  // namespace
