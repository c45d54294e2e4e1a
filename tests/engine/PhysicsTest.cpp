// The trigger step: swept contacts, their order, exits, and colliders switched off mid-step.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using gatebeat::test::Harness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::vector<std::string>& Heard() {
    static std::vector<std::string> log;
    return log;
}

// Writes "<own object> enter <other object>:<other tag>" and may act on the contact.
class Listener : public Behaviour {
public:
    std::function<void(Collider*)> onEnter;
    void OnTriggerEnter(Collider* other) override {
        Heard().push_back(gameObject()->name + " enter " + other->gameObject()->name + ":" + other->tag());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider* other) override {
        Heard().push_back(gameObject()->name + " exit " + other->gameObject()->name);
    }
};

struct Ball {
    GameObject* go;
    Rigidbody* body;
    SphereCollider* collider;
    Listener* listener;
};

Ball MakeBall(Vector3 at, float radius = 0.5f) {
    GameObject* go = GameObject::Create("Ball");
    go->transform()->SetPosition(at);
    Ball b{go, go->AddComponent<Rigidbody>(), go->AddComponent<SphereCollider>(), go->AddComponent<Listener>()};
    b.body->isKinematic = true;
    b.collider->radius = radius;
    b.collider->isTrigger = true;
    return b;
}

BoxCollider* MakeWall(const std::string& name, Vector3 at, Vector3 size, float tiltZ = 0, std::string tag = "Wall") {
    GameObject* go = GameObject::Create(name);
    go->tag = std::move(tag);
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles({0, 0, tiltZ});
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    go->AddComponent<Listener>();
    return box;
}

SphereCollider* MakeDoor(const std::string& name, Vector3 at, float radius) {
    GameObject* go = GameObject::Create(name);
    go->tag = "Door";
    go->transform()->SetPosition(at);
    auto* s = go->AddComponent<SphereCollider>();
    s->radius = radius;
    go->AddComponent<Listener>();
    return s;
}

// Moves the ball between frames, so the next frame's fixed step sweeps the whole move.
void MoveAndStep(Harness& h, Ball& b, Vector3 to) {
    b.go->transform()->SetPosition(to);
    h.step();
}

class PhysicsStep : public ::testing::Test {
protected:
    void SetUp() override { Heard().clear(); }
};

}  // namespace

TEST_F(PhysicsStep, FastBallThroughThinWallIsReportedToBothSidesWithTag) {
    Harness h;
    Ball ball = MakeBall({0, 0, -10});
    MakeWall("Gate", {0, 0, 0}, {4, 4, 0.02f});
    h.step();
    EXPECT_THAT(Heard(), IsEmpty());
    MoveAndStep(h, ball, {0, 0, 5000});  // far past the wall within one step
    EXPECT_THAT(Heard(), ElementsAre("Ball enter Gate:Wall", "Gate enter Ball:Untagged", "Ball exit Gate", "Gate exit Ball"));
    h.step();
    EXPECT_EQ(Heard().size(), 4u) << "nothing more once past";
}

TEST_F(PhysicsStep, ContactsAreReportedInOrderAlongTheSweepNotCreationOrder) {
    Harness h;
    Ball ball = MakeBall({0, 0, -10});
    MakeWall("Far", {0, 0, 20}, {4, 4, 1});
    MakeDoor("Near", {0, 0, 5}, 1);
    MakeWall("Middle", {0, 0, 10}, {4, 4, 1});
    h.step();
    MoveAndStep(h, ball, {0, 0, 30});
    std::vector<std::string> ballSide;
    for (const std::string& s : Heard())
        if (s.rfind("Ball ", 0) == 0) ballSide.push_back(s);
    EXPECT_THAT(ballSide, ElementsAre("Ball enter Near:Door", "Ball exit Near", "Ball enter Middle:Wall", "Ball exit Middle",
                                      "Ball enter Far:Wall", "Ball exit Far"));
}

TEST_F(PhysicsStep, EnterOnceWhileInsideThenExitWhenApart) {
    Harness h;
    Ball ball = MakeBall({0, 0, -10});
    BoxCollider* zone = MakeWall("Zone", {0, 0, 0}, {4, 4, 4});
    h.step();
    MoveAndStep(h, ball, {0, 0, 0});
    MoveAndStep(h, ball, {0.5f, 0, 0.5f});
    h.step(3);
    EXPECT_TRUE(Physics::AreTouching(ball.collider, zone));
    EXPECT_THAT(Heard(), ElementsAre("Ball enter Zone:Wall", "Zone enter Ball:Untagged"));
    MoveAndStep(h, ball, {0, 0, 10});
    EXPECT_THAT(Heard(), ElementsAre("Ball enter Zone:Wall", "Zone enter Ball:Untagged", "Ball exit Zone", "Zone exit Ball"));
    EXPECT_FALSE(Physics::AreTouching(ball.collider, zone));
}

// A gate's opening (a sphere) lies in front of its wall; passing the opening switches the wall off,
// so a ball that crosses both in one step hears only the opening.
TEST_F(PhysicsStep, ColliderSwitchedOffByAnEarlierContactReportsNothingFurther) {
    struct Case {
        const char* name;
        std::function<void(GameObject* wall, Collider* wallCollider)> switchOff;
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject*, Collider* c) { c->SetEnabled(false); }},
        {"object hidden", [](GameObject* w, Collider*) { w->SetActive(false); }},
        {"object destroyed", [](GameObject* w, Collider*) { Object::Destroy(w); }},
        {"destroyed at once", [](GameObject* w, Collider*) { Object::DestroyImmediate(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heard().clear();
        Harness h;
        Ball ball = MakeBall({0, 0, -10});
        MakeDoor("Door", {0, 0, 0}, 1);
        BoxCollider* wall = MakeWall("Wall", {0, 0, 2}, {6, 6, 0.2f});
        GameObject* wallObject = wall->gameObject();
        ball.listener->onEnter = [&](Collider* other) {
            if (other->CompareTag("Door")) c.switchOff(wallObject, wall);
        };
        h.step();
        MoveAndStep(h, ball, {0, 0, 10});
        EXPECT_THAT(Heard(), ElementsAre("Ball enter Door:Door", "Door enter Ball:Untagged", "Ball exit Door", "Door exit Ball"));
        h.step(2);
        EXPECT_EQ(Heard().size(), 4u);
    }
}

TEST_F(PhysicsStep, RotatedBoxIsSweptAsItStands) {
    // A bar 6 long and 0.4 thick, standing across the tube at a tilt. A ball running along z meets
    // it only where the tilted bar actually is.
    struct Case {
        const char* name;
        float tilt;
        Vector3 lane;
        bool hits;
    };
    const Case cases[] = {
        {"flat bar, ball above it", 0, {0, 1.5f, 0}, false},
        {"tilted 45, ball on the bar's line", 45, {1.5f, 1.5f, 0}, true},
        {"tilted 45, ball off the line", 45, {-1.5f, 1.5f, 0}, false},
        {"tilted 90, ball above centre", 90, {0, 1.5f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heard().clear();
        Harness h;
        Ball ball = MakeBall(c.lane + Vector3(0, 0, -10), 0.3f);
        MakeWall("Bar", {0, 0, 0}, {6, 0.4f, 0.4f}, c.tilt);
        h.step();
        MoveAndStep(h, ball, c.lane + Vector3(0, 0, 10));
        EXPECT_EQ(!Heard().empty(), c.hits);
    }
}

TEST_F(PhysicsStep, ScaledBoxAndChildColliderOfABody) {
    Harness h;
    // The body on a parent, its trigger sphere on a child: both objects hear the contact.
    GameObject* runner = GameObject::Create("Runner");
    runner->AddComponent<Rigidbody>();
    runner->AddComponent<Listener>();
    GameObject* ballObject = GameObject::Create("Ball", runner);
    auto* sphere = ballObject->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.25f;
    runner->transform()->SetPosition({0, 2.5f, -10});
    // A unit box scaled to 1 x 6 x 1 reaches y = 3.
    BoxCollider* wall = MakeWall("Tall", {0, 0, 0}, {1, 1, 1});
    wall->transform()->localScale = {1, 6, 1};
    h.step();
    runner->transform()->SetPosition({0, 2.5f, 10});
    h.step();
    EXPECT_THAT(Heard(), ::testing::IsSupersetOf({"Runner enter Tall:Wall", "Tall enter Ball:Untagged"}));
}

TEST_F(PhysicsStep, WhoMeets) {
    Harness h;
    // Two statics never meet, two solid (non-trigger) colliders never meet, a body's own colliders
    // never meet each other.
    MakeWall("A", {0, 0, 0}, {2, 2, 2})->isTrigger = true;
    MakeWall("B", {0.5f, 0, 0}, {2, 2, 2});
    Ball solid = MakeBall({0, 0, 0});
    solid.collider->isTrigger = false;
    solid.go->name = "Solid";
    solid.go->AddComponent<BoxCollider>();
    h.step(2);
    // The body's sphere and its box each meet the trigger.
    EXPECT_THAT(Heard(), ElementsAre("Solid enter A:Wall", "A enter Solid:Untagged", "Solid enter A:Wall",
                                     "A enter Solid:Untagged"));
}

TEST_F(PhysicsStep, VelocityMovesBodiesAndTeleportsCanSkipTheSweep) {
    Harness h;
    Ball ball = MakeBall({0, 0, 0});
    ball.body->velocity = {0, 50, 0};
    ball.body->angularVelocity = {0, 0, 3.14159265f};  // half a turn a second
    h.step(5);  // five fixed steps of 0.02 s
    EXPECT_NEAR(ball.go->transform()->position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(ball.go->transform()->eulerAngles().z, 18.0f, 1e-2f);

    // A wall between the ball and the start: putting the ball back with ResetSweep crosses nothing,
    // moving it there without it is a sweep through the wall.
    ball.body->velocity = Vector3::zero;
    ball.body->angularVelocity = Vector3::zero;
    MakeWall("Between", {0, 2.5f, 0}, {4, 0.2f, 4});
    h.step();
    ball.go->transform()->SetPosition({0, 0, 0});
    ball.body->ResetSweep();
    h.step();
    EXPECT_THAT(Heard(), IsEmpty());
    ball.go->transform()->SetPosition({0, 5, 0});
    h.step();
    EXPECT_EQ(Heard().size(), 4u);
}

TEST_F(PhysicsStep, DestroyedColliderDuringContactIsDroppedSafely) {
    Harness h;
    Ball ball = MakeBall({0, 0, -10});
    BoxCollider* gem = MakeWall("Gem", {0, 0, 0}, {1, 1, 1}, 0, "Gem");
    ball.listener->onEnter = [](Collider* other) { Object::Destroy(other->gameObject()); };
    h.step();
    (void)gem;
    MoveAndStep(h, ball, {0, 0, 0});  // stops inside the gem, which is destroyed at the frame's end
    h.step(3);
    EXPECT_THAT(Heard(), ElementsAre("Ball enter Gem:Gem"));
    EXPECT_THAT(Physics::TouchingPairs(), IsEmpty());
}

namespace {

// Runs forward in Update like the play ball, counting the gates it enters and when.
class Runner : public Behaviour {
public:
    float speed = 0;
    std::vector<std::string>* order = nullptr;
    int gatesEntered = 0;
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        transform()->Translate({0, 0, speed * Time::deltaTime});
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnTriggerEnter(Collider* other) override {
        Note("OnTriggerEnter");
        if (other->CompareTag("Door")) ++gatesEntered;
    }
    void Note(const char* what) {
        if (order && order->size() < 12) order->push_back(what);
    }
};

}  // namespace

TEST_F(PhysicsStep, BallMovedInUpdatePassesEveryGateOnceAtAnyFrameRate) {
    const double frameDeltas[] = {0.02, 0.005, 0.1, 1.0};  // 1 s is capped at a third of a second
    for (double dt : frameDeltas) {
        SCOPED_TRACE(dt);
        Harness h;
        h.setFrameDelta(dt);
        GameObject* ball = GameObject::Create("Ball");
        ball->AddComponent<Rigidbody>()->isKinematic = true;
        auto* sphere = ball->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.3f;
        auto* runner = ball->AddComponent<Runner>();
        runner->speed = 200;  // 4 units a 1/50 s frame, 66 units in a capped frame
        for (int i = 1; i <= 40; ++i) MakeDoor("Gate" + std::to_string(i), {0, 0, i * 5.0f}, 0.8f);
        while (ball->transform()->position().z < 205) h.step();
        EXPECT_EQ(runner->gatesEntered, 40);
    }
}

TEST_F(PhysicsStep, TriggerStepRunsRightAfterFixedUpdate) {
    Harness h;
    std::vector<std::string> order;
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->isTrigger = true;
    auto* runner = ball->AddComponent<Runner>();
    MakeDoor("Door", {0, 0, 3}, 0.5f);
    h.step();
    runner->order = &order;
    ball->transform()->SetPosition({0, 0, 3});
    h.step();
    EXPECT_THAT(order, ElementsAre("FixedUpdate", "OnTriggerEnter", "Update", "LateUpdate"));
}

TEST_F(PhysicsStep, BrokenPositionTouchesNothingAndRecovers) {
    Harness h;
    Ball ball = MakeBall({0, 0, -10});
    MakeWall("Gate", {0, 0, 0}, {4, 4, 0.2f});
    h.step();
    MoveAndStep(h, ball, {0, std::nanf(""), 0});
    h.step();
    EXPECT_THAT(Heard(), IsEmpty());
    MoveAndStep(h, ball, {0, 0, -10});
    MoveAndStep(h, ball, {0, 0, 10});
    EXPECT_EQ(Heard().size(), 4u);
}
