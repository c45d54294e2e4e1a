// The perspective camera's screen <-> world conversion and the choice of the main camera.
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using gatebeat::test::Harness;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(Camera, ScreenPointsAtADepthLieOnTheViewFrustum) {
    // At the origin looking along +z, 60 degrees high, portrait 1080 x 1920: at 10 units the view is
    // 2·10·tan 30° high and 9/16 of that wide.
    Camera::View v;
    const float halfH = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    const float halfW = halfH * 1080.0f / 1920.0f;
    ExpectNear(Camera::ScreenToWorld(v, {540, 960, 10}), {0, 0, 10}, 1e-4f);
    ExpectNear(Camera::ScreenToWorld(v, {1080, 1920, 10}), {halfW, halfH, 10}, 1e-4f);
    // The steering reads the bottom edge: y 0 is the lower side of the view.
    ExpectNear(Camera::ScreenToWorld(v, {0, 0, 10}), {-halfW, -halfH, 10}, 1e-4f);
}

TEST(Camera, RoundTripThroughTheWorld) {
    struct Pose {
        Vector3 position;
        Vector3 euler;
        float fov;
    };
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, 60},
        {{0, 2, -10}, {15, 0, 0}, 60},    // the play camera: behind and above the ball, looking down a little
        {{3, -1, 250}, {-10, 35, 20}, 40},
        {{0, 0, 0}, {0, 180, 0}, 90},     // looking back along -z
    };
    const Vector3 points[] = {{540, 960, 10}, {0, 0, 10}, {1080, 1920, 0.5f}, {123, 1700, 400}, {900, 300, 10}};
    for (const Pose& p : poses) {
        Camera::View v;
        v.position = p.position;
        v.rotation = Quaternion::Euler(p.euler);
        v.fieldOfView = p.fov;
        for (const Vector3& s : points) {
            const Vector3 world = Camera::ScreenToWorld(v, s);
            // The depth is measured along the camera's forward axis.
            EXPECT_NEAR(Vector3::Dot(world - p.position, v.rotation * Vector3::forward), s.z, 1e-3f * s.z);
            ExpectNear(Camera::WorldToScreen(v, world), s, 0.1f);  // a tenth of a pixel
        }
    }
}

TEST(Camera, ComponentUsesItsTransformAndTheScreen) {
    Harness h;
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({1, 2, -10});
    go->transform()->SetEulerAngles({10, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    const Vector3 world{0.5f, 0.0f, 3.0f};
    const Vector3 screen = cam->WorldToScreenPoint(world);
    ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-3f);
    // A landscape window changes the mapping but keeps the round trip.
    Screen::width = 960;
    Screen::height = 540;
    const Vector3 wide = cam->WorldToScreenPoint(world);
    EXPECT_GT(std::abs(wide.x - screen.x), 1.0f);
    ExpectNear(cam->ScreenToWorldPoint(wide), world, 1e-3f);
    Screen::width = 1080;
    Screen::height = 1920;
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 4}), go->transform()->position() + go->transform()->forward() * 4, 1e-4f);
}

TEST(Camera, MainIsTheTaggedActiveCameraElseAnyActiveOne) {
    Harness h;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* plain = GameObject::Create("Side")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain) << "no camera tagged: the first usable one";
    GameObject* mainObject = GameObject::Create("Main Camera");
    mainObject->tag = "MainCamera";
    auto* tagged = mainObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    mainObject->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    plain->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
