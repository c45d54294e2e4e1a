// The small interface behaviours: aspect scalers, the safe-area fitter, the self-hiding object and
// the two spinners.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "menus/ChangeSaveArea.h"
#include "menus/Rotate.h"
#include "menus/ScreenRules.h"
#include "menus/autohide.h"
#include "menus/rota.h"
#include "menus/scalev3.h"
#include "menus/scalev4.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;
using gatebeat::test::Harness;

// Puts the screen size and safe area back after a test that changes them.
struct ScreenGuard {
    // These are read when the guard is constructed, so it has to be declared before the test
    // touches the screen.
    int width = Screen::width, height = Screen::height;
    ~ScreenGuard() {
        Screen::width = width;
        Screen::height = height;
        Screen::ResetSafeArea();
        // The time scale is set to 1 rather than to an earlier value. Being in a destructor, this
        // also runs when an assertion leaves the test early, so a frozen clock cannot leak into
        // the next test.
        engine::Time::timeScale = 1.0f;
    }
};

// The factor is the larger of the two aspect ratios divided by the smaller, so it does not drop
// below 1. For 1080 × 1920 that is 0.5625 / (9/19) = 1.1875, and for the narrower 9 × 21 it is
// (9/19) / (9/21) = 21/19. A zero or negative side gives 1, which means no scaling.
TEST(AspectScalers, FactorGrowsWithTheDistanceFrom9By19) {
    const struct {
        int w, h;
        float a;
    } cases[] = {
        {9, 19, 1.0f}, {1080, 2280, 1.0f}, {1080, 1920, 1.1875f}, {9, 21, 21.0f / 19.0f},
        {19, 9, (19.0f / 9.0f) / (9.0f / 19.0f)}, {0, 1920, 1.0f}, {1080, 0, 1.0f}, {-5, 10, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(screenrules::AspectFactor(c.w, c.h), c.a, 1e-5f) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(screenrules::AspectFactor(0.5625f), 1.1875f);

    // Both x and y are divided by the factor, 2 / 1.25 = 1.6 and 1 / 1.25 = 0.8, while z becomes 1
    // whatever it was before.
    const Vector3 v3 = screenrules::ScaleV3({2.0f, 1.0f, 7.0f}, 1.25f);
    EXPECT_FLOAT_EQ(v3.x, 1.6f);
    EXPECT_FLOAT_EQ(v3.y, 0.8f);
    EXPECT_FLOAT_EQ(v3.z, 1.0f);
    // Here x takes only half of the excess: 1 + 0.5 × (1.5 − 1) = 1.25 is its divisor, while y is
    // divided by the full 1.5.
    const Vector3 v4 = screenrules::ScaleV4({1.0f, 1.0f, 3.0f}, 1.5f);
    EXPECT_FLOAT_EQ(v4.x, 1.0f / 1.25f);
    EXPECT_FLOAT_EQ(v4.y, 1.0f / 1.5f);
    EXPECT_FLOAT_EQ(v4.z, 1.0f);
    const Vector3 same = screenrules::ScaleV4({1.0f, 1.0f, 1.0f}, 1.0f);
    EXPECT_FLOAT_EQ(same.x, 1.0f);
}

TEST(AspectScalers, ComponentsScaleOnceAtStart) {
    ScreenGuard guard;
    Harness h([] {
        GameObject::Create("Three")->AddComponent<scalev3>();
        GameObject* four = GameObject::Create("Four");
        four->transform()->localScale = {2.0f, 2.0f, 5.0f};
        four->AddComponent<scalev4>();
        GameObject::Create("Tall")->AddComponent<scalev3>();
    });
    // Three frames, not one: a component that scaled on every frame would have divided three times
    // by now.
    h.step(3);
    const Vector3 three = h.find("Three")->transform()->localScale;
    EXPECT_FLOAT_EQ(three.x, 1.0f / 1.1875f);  // the game's 1080 × 1920 screen
    EXPECT_FLOAT_EQ(three.y, 1.0f / 1.1875f);
    const Vector3 four = h.find("Four")->transform()->localScale;
    // The divisor for x counts from the starting scale: 1 + 0.5 × (1.1875 − 2) = 0.59375, so x
    // ends near 3.37.
    EXPECT_FLOAT_EQ(four.x, 2.0f / (1.0f + 0.5f * (1.1875f - 2.0f)));
    EXPECT_FLOAT_EQ(four.y, 2.0f / 1.1875f);
    EXPECT_FLOAT_EQ(four.z, 1.0f);
}

TEST(SafeArea, AnchorsAreTheSafeAreasShareOfTheCanvas) {
    using screenrules::SafeAreaAnchors;
    const Rect canvas{0, 0, 1080, 1920};
    auto [min, max] = SafeAreaAnchors(canvas, canvas);
    EXPECT_EQ(min, Vector2(0, 0));
    EXPECT_EQ(max, Vector2(1, 1));
    std::tie(min, max) = SafeAreaAnchors({0, 96, 1080, 1728}, canvas);  // notch on top, bar below
    // The bottom edge is 96 / 1920 = 0.05 and the top edge (96 + 1728) / 1920 = 0.95.
    EXPECT_FLOAT_EQ(min.y, 0.05f);
    EXPECT_FLOAT_EQ(max.y, 0.95f);
    EXPECT_FLOAT_EQ(max.x, 1.0f);
    // A letterboxed canvas starts 100 px in; positions count from its own corner.
    std::tie(min, max) = SafeAreaAnchors({100, 0, 540, 1920}, {100, 0, 1080, 1920});
    EXPECT_FLOAT_EQ(min.x, 0.0f);
    // (100 + 540 − 100) / 1080 = 0.5; without subtracting the canvas corner it would be about
    // 0.59.
    EXPECT_FLOAT_EQ(max.x, 0.5f);
    // Past the canvas (its margins) is held to the canvas; an empty canvas leaves the full anchors.
    std::tie(min, max) = SafeAreaAnchors({-50, -50, 2000, 3000}, canvas);
    EXPECT_EQ(min, Vector2(0, 0));
    EXPECT_EQ(max, Vector2(1, 1));
    // A canvas without size would mean dividing by zero, so this case needs an answer of its own.
    std::tie(min, max) = SafeAreaAnchors({10, 10, 10, 10}, {0, 0, 0, 0});
    EXPECT_EQ(max, Vector2(1, 1));
}

TEST(SafeArea, AppliedAtStartAndAgainTheFrameAfterItChanges) {
    ScreenGuard guard;
    // Set before the harness is built, so the first fit already sees a known area that covers the
    // whole screen.
    Screen::SetSafeArea({0, 0, 1080, 1920});
    Harness h([] {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* safe = GameObject::CreateUI("Safe", canvas->transform());
        auto* fit = canvas->AddComponent<ChangeSaveArea>();
        fit->SafeAreaRect = safe->GetComponent<engine::RectTransform>();
        GameObject::CreateUI("Loose")->AddComponent<ChangeSaveArea>();  // nothing to fit: nothing happens
    });
    h.step();
    auto* safe = h.find("Canvas/Safe")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(safe->anchorMin, Vector2(0, 0));
    EXPECT_EQ(safe->anchorMax, Vector2(1, 1));
    // The test never assigns canvas; the component finds it by itself.
    EXPECT_NE(h.find("Canvas")->GetComponent<ChangeSaveArea>()->canvas.get(), nullptr);

    Screen::SetSafeArea({0, 0, 1080, 1824});  // turned: a notch at the top
    h.step();
    // One step is enough for the new area to be noticed: 1824 / 1920 = 0.95.
    EXPECT_FLOAT_EQ(safe->anchorMax.y, 0.95f);
    EXPECT_FLOAT_EQ(h.find("Canvas")->GetComponent<ChangeSaveArea>()->lastSafeArea.height, 1824.0f);
    Screen::ResetSafeArea();
    h.step();
    EXPECT_EQ(safe->anchorMax, Vector2(1, 1));
}

TEST(SelfHiding, HidesAfterOneSecondOfGameTimeEachTimeItIsShown) {
    ScreenGuard guard;
    Harness h([] { GameObject::Create("Flash")->AddComponent<autohide>(); });
    GameObject* flash = h.find("Flash");
    // A frame lasts 0.02 s, so 49 frames are 0.98 s, just short of the limit, and the two after
    // them reach 1.02 s.
    h.step(49);
    EXPECT_TRUE(flash->activeSelf);
    h.step(2);
    EXPECT_FALSE(flash->activeSelf);

    // Frozen game time: it stays.
    engine::Time::timeScale = 0.0f;
    flash->SetActive(true);
    h.stepSeconds(3.0);
    EXPECT_TRUE(flash->activeSelf);
    engine::Time::timeScale = 1.0f;
    // The three frozen seconds counted for nothing, so a full second of running time is still
    // needed.
    h.stepSeconds(1.1);
    EXPECT_FALSE(flash->activeSelf);

    // Shown again before its second is up, the count starts over.
    flash->SetActive(true);
    h.stepSeconds(0.6);
    // Hiding and showing restarts the count. The object has been visible for 1.2 s in total at the
    // next check but only 0.6 s since it was last shown; another 0.5 s brings that to 1.1 s and it
    // hides.
    flash->SetActive(false);
    flash->SetActive(true);
    h.stepSeconds(0.6);
    EXPECT_TRUE(flash->activeSelf);
    h.stepSeconds(0.5);
    EXPECT_FALSE(flash->activeSelf);
}

TEST(Spinners, RotateTurns100DegreesASecondAboutYAndRotaItsStepPerFrame) {
    Harness h([] {
        GameObject* spin = GameObject::Create("Spin");
        spin->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
        spin->AddComponent<Rotate>();
        GameObject::Create("Wheel")->AddComponent<rota>()->x = 4.0f;
    });
    h.stepSeconds(0.5);
    // Rotate starts from the object's own angle: 30 + 100 × 0.5 s = 80. Starting from zero would
    // give 50.
    EXPECT_NEAR(h.find("Spin")->GetComponent<Rotate>()->angle.y, 80.0f, 1e-3f);
    EXPECT_NEAR(h.find("Spin")->transform()->eulerAngles().y, 80.0f, 1e-2f);
    h.step(10);
    // 25 + 10 frames at 4 degrees each.
    EXPECT_NEAR(h.find("Wheel")->transform()->eulerAngles().z, 140.0f, 1e-2f);
}

}  // namespace
