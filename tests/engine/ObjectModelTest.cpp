/*
 * Checks which callbacks components get, and in what order, as objects are created, shown, hidden,
 * reparented and destroyed, then how objects are found and arranged in the hierarchy. Recorder
 * components append a line per callback to the shared EventLog, and tests compare the whole log
 * with an expected list, so an extra or missing callback fails just as a wrong order does. Objects
 * are built while a Harness is alive, and h.step() advances the frames. The log outlives a single
 * test, so the fixture empties it before each one.
 */
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Weak.h"
#include "tests/engine/Recorder.h"
#include "tests/support/Harness.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using gatebeat::test::EventLog;
using gatebeat::test::Harness;
using gatebeat::test::LogCapture;
using gatebeat::test::Recorder;

namespace {

using Log = std::vector<std::string>;

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override { EventLog().clear(); }
    // The id becomes the prefix of the logged lines, so recorders on different objects can be told
    // apart. A Recorder added without an id logs as "R".
    Recorder* Add(GameObject* go, const std::string& id) {
        return go->AddComponent<Recorder>(id);
    }
};

TEST_F(ObjectModel, AddComponentOnActiveObjectRunsAwakeAndOnEnableInsideTheCall) {
    Harness h;
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(EventLog(), (Log{"R.Awake", "R.OnEnable"}));
    h.step();
    // Pause(false) arrives once, in the first frame and ahead of Start. Start itself waits for the
    // frame, unlike Awake and OnEnable, which came inside AddComponent.
    EXPECT_EQ(EventLog(), (Log{"R.Awake", "R.OnEnable", "R.Pause(false)", "R.Start", "R.FixedUpdate", "R.Update",
                               "R.LateUpdate"}));
}

TEST_F(ObjectModel, OnEnableWaitsForTheEndOfAwakeWhateverAwakeDoesToItsObject) {
    // Awake moves its object under another active one, and hides and shows it: OnEnable still
    // comes once, after Awake has finished.
    struct Mover : Recorder {
        engine::Transform* target = nullptr;
        void Awake() override {
            Note("Awake begins");
            transform()->SetParent(target);
            gameObject()->SetActive(false);
            gameObject()->SetActive(true);
            Note("Awake ends");
        }
    };
    Harness h;
    GameObject* parent = GameObject::Create("P");
    GameObject* go = GameObject::Create("A");
    // Hidden before the component is added, so that Awake doesn't run inside AddComponent and
    // target can still be set. On an active object Awake would see a null target.
    go->SetActive(false);
    auto* mover = go->AddComponent<Mover>();
    mover->target = parent->transform();
    go->SetActive(true);
    // The hide and show inside Awake leave no OnDisable and no second OnEnable, because the
    // component had not been enabled yet when they happened.
    EXPECT_EQ(EventLog(), (Log{"R.Awake begins", "R.Awake ends", "R.OnEnable"}));
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    EXPECT_TRUE(mover->isActiveAndEnabled());
}

TEST_F(ObjectModel, InactiveObjectDefersAwakeUntilFirstActivation) {
    Harness h;
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    // A whole frame passes without a line: a component that hasn't woken gets no Start or update
    // calls either.
    h.step();
    EXPECT_TRUE(EventLog().empty());
    go->SetActive(true);
    EXPECT_EQ(EventLog(), (Log{"R.Awake", "R.OnEnable"}));
    // The second round brings OnDisable and OnEnable but no Awake, which runs once in a
    // component's life.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(EventLog(), (Log{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnEnable"}));
}

TEST_F(ObjectModel, DisabledComponentGetsAwakeButNotOnEnableOrStart) {
    Harness h;
    GameObject* go = GameObject::Create("A");
    // The object is hidden first so that SetEnabled(false) takes effect before activation. On an
    // active object, OnEnable would already have run inside AddComponent.
    go->SetActive(false);
    Recorder* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    go->SetActive(true);
    h.step();
    EXPECT_EQ(EventLog(), (Log{"R.Awake"}));
    EventLog().clear();
    r->SetEnabled(true);
    h.step();
    // Start was held back while the component was disabled and comes in the first frame after
    // enabling, before FixedUpdate. There is no Pause(false), since the component was disabled
    // during the first frame.
    EXPECT_EQ(EventLog(), (Log{"R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
}

TEST_F(ObjectModel, SetActiveIsHierarchicalAndSynchronous) {
    Harness h;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    GameObject* grandchild = GameObject::Create("Grand", child);
    Add(root, "root");
    Add(grandchild, "grand");
    // Hiding the child changes only its own flag. The grandchild keeps activeSelf and is inactive
    // merely because a parent is.
    child->SetActive(false);
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf);
    EventLog().clear();
    root->SetActive(false);
    EXPECT_EQ(EventLog(), (Log{"root.OnDisable"}));  // the grandchild was already inactive
    EventLog().clear();
    child->SetActive(true);
    EXPECT_TRUE(EventLog().empty());  // still under an inactive root
    // The child's flag was set while the root was hidden, so showing the root now reaches the
    // grandchild as well, parent before child.
    root->SetActive(true);
    EXPECT_EQ(EventLog(), (Log{"root.OnEnable", "grand.OnEnable"}));
}

// The reader sits on A, which is created before B. Its Start must still find that B's Recorder has
// already logged Awake, so creation order doesn't matter between Awake and Start.
TEST_F(ObjectModel, StartRunsAfterEveryAwakeOfObjectsBuiltTogether) {
    struct Reader : Behaviour {
        Behaviour* peer = nullptr;
        bool peerAwakeAtStart = false;
        void Start() override { peerAwakeAtStart = peer && peer->gameObject()->name == "B" &&
                                               std::count(EventLog().begin(), EventLog().end(), "R.Awake") == 1; }
    };
    Reader* reader = nullptr;
    // Objects made in this function wake after it returns but before the Harness constructor ends:
    // the log is empty inside it and filled on the next line after it, without a step.
    Harness h([&] {
        GameObject* a = GameObject::Create("A");
        reader = a->AddComponent<Reader>();
        GameObject* b = GameObject::Create("B");
        Recorder* r = b->AddComponent<Recorder>();
        reader->peer = r;
        // Built by a scene builder: nothing has woken up yet, so wiring fields here is safe.
        EXPECT_TRUE(EventLog().empty());
    });
    EXPECT_EQ(EventLog(), (Log{"R.Awake", "R.OnEnable"}));
    h.step();
    EXPECT_TRUE(reader->peerAwakeAtStart);
}

TEST_F(ObjectModel, InstantiateWakesTheTreeAfterTheFactoryWiredIt) {
    Harness h;
    struct Wired : Behaviour {
        int value = 0;
        // Starts at -1 so that a failure tells an Awake that never ran (-1) from one that ran
        // before the factory set value (0).
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    GameObject* parent = GameObject::Create("Parent");
    // The parent is active, so a plain AddComponent here would run Awake at once and record 0.
    // Instantiate has to hold Awake back until the factory returns for it to see 7.
    Prefab prefab = [](Transform* p) {
        GameObject* root = GameObject::Create("Row", p);
        Wired* w = root->AddComponent<Wired>();
        w->value = 7;
        GameObject* hidden = GameObject::Create("Hidden", root);
        hidden->AddComponent<Recorder>();
        // The Recorder is added while this object is still active. Hiding it before the factory
        // returns is enough to keep it from waking.
        hidden->SetActive(false);
        return root;
    };
    Wired* w = Object::Instantiate<Wired>(prefab, parent->transform());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->seenInAwake, 7);
    EXPECT_EQ(w->transform()->parent(), parent->transform());
    EXPECT_TRUE(EventLog().empty());  // the hidden child has not been active yet
}

TEST_F(ObjectModel, DestroyIsDeferredToTheEndOfTheFrame) {
    Harness h;
    GameObject* go = GameObject::Create("A");
    GameObject* child = GameObject::Create("Child", go);
    Add(go, "a");
    Recorder* c = Add(child, "c");
    // Weak handles turn false once their object is gone, so they can be asked after the frame in
    // which go and c become dangling.
    Weak<GameObject> weakGo(go);
    Weak<Recorder> weakChild(c);
    h.step();
    EventLog().clear();
    Destroy(go);
    EXPECT_TRUE(weakGo);  // still there for the rest of the frame
    EXPECT_TRUE(EventLog().empty());
    h.step();
    // Destroy was called between frames, so the next frame still runs in full for both objects.
    // After it the whole tree gets OnDisable before any of it gets OnDestroy.
    EXPECT_EQ(EventLog(), (Log{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update", "a.LateUpdate",
                               "c.LateUpdate", "a.OnDisable", "c.OnDisable", "a.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(weakGo);
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(weakGo.get(), nullptr);
    EXPECT_EQ(h.find("A"), nullptr);
    EventLog().clear();
    h.step();
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(ObjectModel, DestroyImmediateRunsCallbacksNowAndIsSafeFromOwnCallback) {
    struct SelfDestroyer : Behaviour {
        int updates = 0;
        void Update() override {
            ++updates;
            DestroyImmediate(gameObject());
            // Still safe to touch our own members: the memory goes at the end of the frame.
            ++updates;
        }
    };
    Harness h;
    GameObject* go = GameObject::Create("A");
    // Added before the Recorder, so its Update comes first and the object is already destroyed
    // when the Recorder's turn would come. That is why the log has FixedUpdate but neither Update
    // nor LateUpdate.
    Weak<SelfDestroyer> s(go->AddComponent<SelfDestroyer>());
    Add(go, "a");
    h.step();
    EXPECT_FALSE(s);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(EventLog(),
              (Log{"a.Awake", "a.OnEnable", "a.Pause(false)", "a.Start", "a.FixedUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ObjectModel, DestroyingAComponentLeavesTheObject) {
    Harness h;
    GameObject* go = GameObject::Create("A");
    Recorder* r = Add(go, "a");
    Destroy(r);
    h.step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_EQ(EventLog().back(), "a.OnDestroy");
}

TEST_F(ObjectModel, OnDestroyOnlyForObjectsThatWereEverActive) {
    Harness h;
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    // The component never woke because its object was hidden, so its removal is silent: no
    // OnDisable and no OnDestroy.
    Add(go, "a");
    Destroy(go);
    h.step();
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(ObjectModel, ExceptionInCallbackIsLoggedWithObjectNameAndFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture logs;
    Harness h;
    GameObject* bad = GameObject::Create("Bad");
    bad->AddComponent<Thrower>();
    Add(GameObject::Create("Good"), "good");
    h.step(2);
    // One exception for each of the two frames: throwing doesn't disable the component, which is
    // called again in the next frame.
    EXPECT_EQ(logs.Count(LogType::Exception), 2);
    // The type name is checked only by its ending, so the text between the bracket and "Thrower"
    // is left open.
    EXPECT_TRUE(logs.Contains("Exception in Update of 'Bad' ("));
    EXPECT_TRUE(logs.Contains("Thrower)"));
    EXPECT_TRUE(logs.Contains("boom"));
    int goodUpdates = 0;
    for (const auto& e : EventLog()) goodUpdates += e == "good.Update";
    EXPECT_EQ(goodUpdates, 2);
}

TEST_F(ObjectModel, FindByPathAndTagSeesActiveObjectsOnly) {
    Harness h;
    GameObject* home = GameObject::Create("Home");
    GameObject* panel = GameObject::Create("GiftPanel", home);
    GameObject* gift = GameObject::Create("X2Gift", panel);
    gift->tag = "Gift";
    EXPECT_EQ(GameObject::Find("Home/GiftPanel/X2Gift"), gift);
    EXPECT_EQ(GameObject::Find("/Home/GiftPanel/X2Gift"), gift);
    EXPECT_EQ(GameObject::Find("X2Gift"), gift);
    EXPECT_EQ(GameObject::FindWithTag("Gift"), gift);
    // A path given to Transform::Find starts below that transform, so it leaves out "Home".
    // GameObject::Find takes the path from the root, with or without a leading slash, or a bare
    // name at any depth.
    EXPECT_EQ(home->transform()->Find("GiftPanel/X2Gift"), gift->transform());
    EXPECT_EQ(home->transform()->Find("GiftPanel/Nope"), nullptr);
    // Only the panel is hidden. The gift's own flag stays set, yet the global lookups skip it
    // because they go by the state of the whole hierarchy.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Home/GiftPanel/X2Gift"), nullptr);
    EXPECT_EQ(GameObject::Find("X2Gift"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Gift"), nullptr);
    EXPECT_EQ(home->transform()->Find("GiftPanel/X2Gift"), gift->transform());  // inactive included
    EXPECT_EQ(gift->Path(), "Home/GiftPanel/X2Gift");
}

TEST_F(ObjectModel, FindObjectOfTypeAndGetComponentInChildrenSkipInactive) {
    Harness h;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    Recorder* r = Add(child, "c");
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), r);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    // The search upwards begins at the component's own object, so it returns the child's Transform
    // and not the root's.
    EXPECT_EQ(r->GetComponentInParent<Transform>(), child->transform());
    child->SetActive(false);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(ObjectModel, SetParentKeepsWorldPoseAndReRunsActivation) {
    Harness h;
    GameObject* a = GameObject::Create("A");
    a->transform()->localPosition = {10, 0, 0};
    a->transform()->localScale = {2, 2, 2};
    GameObject* b = GameObject::Create("B");
    b->transform()->localPosition = {12, 4, 0};
    Add(b, "b");
    // The world pose is kept by recomputing the local one. With the parent at x = 10 and scale 2,
    // world (12, 4, 0) becomes ((12 - 10) / 2, 4 / 2, 0) = (1, 2, 0), and the local scale halves
    // so that the world scale stays 1.
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(b->transform()->position(), Vector3(12, 4, 0));
    EXPECT_EQ(b->transform()->localPosition, Vector3(1, 2, 0));
    EXPECT_EQ(b->transform()->lossyScale(), Vector3::one);
    a->SetActive(false);
    EventLog().clear();
    GameObject* c = GameObject::Create("C");
    Recorder* rc = Add(c, "c");
    // Drops the Awake and OnEnable that adding the component to an active object has just logged.
    EventLog().clear();
    // The object's own flag is untouched by the moves. Going under a hidden parent disables the
    // component, and going back to the root enables it again.
    c->transform()->SetParent(a->transform());
    EXPECT_EQ(EventLog(), (Log{"c.OnDisable"}));
    c->transform()->SetParent(nullptr);
    EXPECT_EQ(EventLog(), (Log{"c.OnDisable", "c.OnEnable"}));
    EXPECT_TRUE(rc->isActiveAndEnabled());
    // An object can't go under its own child.
    LogCapture logs;
    // b is a child of a by now, so this would close a loop. The call is refused with one logged
    // error and a stays a root.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(logs.Count(LogType::Error), 1);
}

TEST_F(ObjectModel, RectTransformFromCreateUIOrAddComponent) {
    Harness h;
    GameObject* ui = GameObject::CreateUI("Panel");
    EXPECT_NE(dynamic_cast<RectTransform*>(ui->transform()), nullptr);
    GameObject* plain = GameObject::Create("Plain");
    GameObject* kid = GameObject::Create("Kid", plain);
    plain->transform()->localPosition = {1, 2, 3};
    // The RectTransform takes the place of the plain Transform, carrying over its position and
    // children, so transform() has to be fetched again afterwards. Adding it a second time returns
    // the existing one.
    RectTransform* rt = plain->AddComponent<RectTransform>();
    EXPECT_EQ(plain->transform(), rt);
    EXPECT_EQ(rt->localPosition, Vector3(1, 2, 3));
    EXPECT_EQ(kid->transform()->parent(), rt);
    EXPECT_EQ(plain->AddComponent<RectTransform>(), rt);
    EXPECT_EQ(rt->pivot, Vector2(0.5f, 0.5f));
}

TEST_F(ObjectModel, SiblingOrder) {
    Harness h;
    GameObject* p = GameObject::Create("P");
    GameObject* a = GameObject::Create("a", p);
    GameObject* b = GameObject::Create("b", p);
    GameObject* c = GameObject::Create("c", p);
    // The order goes from a, b, c to c, a, b, which puts b at index 2. Moving a to the end then
    // gives c, b, a. An index past the last child yields null.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), c->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(p->transform()->GetChild(2), a->transform());
    EXPECT_EQ(p->transform()->GetChild(3), nullptr);
}

}  // namespace
