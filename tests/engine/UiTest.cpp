// Widgets and the event system, driven through real frames as a finger would.
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiGeometry.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using gatebeat::test::Harness;
using gatebeat::test::UiDriver;

namespace {

// The cast gives null for an object with a plain Transform, and the callers here use the result
// unchecked, so pass only objects made by GameObject::CreateUI.
RectTransform* rectOf(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

// A UI object centred at `pos` (offset from the parent's centre) with the given size.
GameObject* Node(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    // A null parent is handed on as a null transform rather than dereferenced, so a root object
    // can be made this way too.
    GameObject* go = GameObject::CreateUI(name, parent ? parent->transform() : nullptr);
    // Reading the position as an offset from the parent's centre holds only while the anchors stay
    // as created. A test that moves the anchors afterwards changes the meaning of both values:
    // with anchors spread apart, sizeDelta is added to the span between them, so a negative size
    // becomes a margin.
    rectOf(go)->anchoredPosition = pos;
    rectOf(go)->sizeDelta = size;
    return go;
}

// The order matters only where a test has several canvases: the higher sortingOrder lies on top,
// whichever canvas was created first.
GameObject* MakeCanvas(const char* name = "Canvas", int order = 0) {
    GameObject* go = GameObject::CreateUI(name);
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
}

// The button is 200 × 100, and its Image is what a raycast can hit. The listener keeps the
// `clicks` pointer, so the counter must outlive the scene; with null no listener is added and the
// press is still handled.
Button* MakeButton(const char* name, GameObject* parent, Vector2 pos, int* clicks) {
    GameObject* go = Node(name, parent, pos, {200, 100});
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

// Screen is global state, so it is set before and put back after each test. At 1080 × 1920 the
// scale is 1 and there are no margins, so canvas points and screen points have the same numbers;
// the letterbox test changes the size, and without the reset later tests would inherit it.
struct UiTest : ::testing::Test {
    void SetUp() override {
        Screen::width = 1080;
        Screen::height = 1920;
    }
    void TearDown() override {
        Screen::width = 1080;
        Screen::height = 1920;
    }
};

// Remembers, during its Update, what game code would see about finger 0.
struct TouchWatcher : Behaviour {
    // One entry per press edge, "down" or "up", joined with who owned the press. Comparing the
    // whole list checks order and count together.
    std::vector<std::string> seen;
    // The answer is only of use to game code if the event system has already dealt with the touch
    // when Update runs. The strings recorded here pin that order within a frame.
    void Update() override {
        if (Input::GetMouseButtonDown(0))
            seen.push_back(EventSystem::IsPressConsumed(0) ? "down:widget" : "down:world");
        // On the frame the finger lifts, the press must still count as consumed; otherwise play
        // would see the release of a press whose start it had ignored.
        if (Input::GetMouseButtonUp(0)) seen.push_back(EventSystem::IsPressConsumed(0) ? "up:widget" : "up:world");
    }
};

}  // namespace

// ---- clicks ----------------------------------------------------------------------------------

TEST_F(UiTest, ClickRules) {
    // `setup` is a plain function pointer, so its lambdas cannot capture and must reach what they
    // change through the button and the panel. It runs on the finished scene, before the driver
    // touches anything.
    struct Case {
        const char* name;
        void (*setup)(Button*, GameObject* panel);
        bool clicks;
    };
    // The two "Cover" rows differ only in raycastTarget: the 400 × 400 image lies over the 200 ×
    // 100 button and takes the press, unless it is no target and the ray falls through. In the
    // label row the child is what gets hit, and the click has to find its way up to the button.
    const Case cases[] = {
        {"active and interactable", [](Button*, GameObject*) {}, true},
        {"object inactive", [](Button* b, GameObject*) { b->gameObject()->SetActive(false); }, false},
        {"parent inactive", [](Button*, GameObject* p) { p->SetActive(false); }, false},
        {"not interactable", [](Button* b, GameObject*) { b->interactable = false; }, false},
        {"component disabled", [](Button* b, GameObject*) { b->SetEnabled(false); }, false},
        {"group not interactable", [](Button*, GameObject* p) { p->AddComponent<CanvasGroup>()->interactable = false; }, false},
        {"group ignoring a forbidding parent",
         [](Button* b, GameObject* p) {
             // The panel forbids interaction for what is below it, while the button's own group
             // cuts that inheritance, so the click goes through.
             p->AddComponent<CanvasGroup>()->interactable = false;
             b->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
        {"disabled group does not count",
         [](Button*, GameObject* p) {
             auto* g = p->AddComponent<CanvasGroup>();
             g->interactable = false;
             // A group switched off must be left out of the check altogether, though its
             // interactable is still false.
             g->SetEnabled(false);
         },
         true},
        {"group lets touches through", [](Button*, GameObject* p) { p->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
        {"covered by a later sibling",
         [](Button*, GameObject* p) { Node("Cover", p, {0, 0}, {400, 400})->AddComponent<Image>(); }, false},
        {"covered by a graphic that is no raycast target",
         [](Button*, GameObject* p) { Node("Cover", p, {0, 0}, {400, 400})->AddComponent<Image>()->raycastTarget = false; }, true},
        {"label inside the button", [](Button* b, GameObject*) { Node("Label", b->gameObject(), {}, {200, 100})->AddComponent<Text>()->raycastTarget = true; }, true},
        {"canvas disabled", [](Button*, GameObject* p) { p->transform()->parent()->gameObject()->GetComponent<Canvas>()->SetEnabled(false); }, false},
        {"nested canvas disabled", [](Button*, GameObject* p) { p->AddComponent<Canvas>()->SetEnabled(false); }, false},
    };
    // A new Harness per case keeps one case's disabled objects and components out of the next. The
    // case name is printed on failure because the checks share the same lines.
    for (const Case& c : cases) {
        int clicks = 0;
        Button* button = nullptr;
        GameObject* panel = nullptr;
        Harness h([&] {
            GameObject* canvas = MakeCanvas();
            // The panel fills the canvas but has no graphic, so it carries groups and activity to
            // the button without being hit itself.
            panel = Node("Panel", canvas, {}, {1080, 1920});
            button = MakeButton("Play", panel, {0, 0}, &clicks);
        });
        c.setup(button, panel);
        UiDriver ui(h);
        // The driver's verdict is checked beside the counter, so tests that rely only on Click's
        // result can tell a refused click from one that landed.
        const bool reported = ui.Click("Canvas/Panel/Play");
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.name;
        EXPECT_EQ(reported, c.clicks) << c.name;
    }
}

TEST_F(UiTest, PressThenSlideOffOrCancelDoesNotClick) {
    int clicks = 0;
    Harness h([&] { MakeButton("Play", MakeCanvas(), {0, 0}, &clicks); });
    UiDriver ui(h);
    const Vector2 centre{540, 960};
    // The button covers 440..640 × 910..1010, so the centre is on it and (540, 1300) is well above
    // it.
    ui.Press(centre);
    ui.MoveTo({540, 1300});  // off the button
    ui.Release();
    EXPECT_EQ(clicks, 0);
    ui.Press(centre);
    // The cancel is injected straight into Input, which takes screen points, hence the conversion.
    // It is seen by the widgets only in the step that follows.
    Input::InjectTouch(0, TouchPhase::Canceled, Canvas::CanvasToScreen(centre));
    h.step();
    EXPECT_EQ(clicks, 0);
    // Press, slide off and come back: still a click (no drag handler to take the gesture).
    ui.Press(centre);
    // What counts is where the finger is when it lifts, not the path it took, so leaving and
    // returning gives exactly the one click.
    ui.MoveTo({540, 1300});
    ui.MoveTo(centre);
    ui.Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    int later = 0;
    std::vector<std::string> errors;
    // The exception below is expected. Echo is global, so it is switched back on before the
    // checks.
    Debug::SetEcho(false);
    // The callback holds a reference to `errors`, a local, so it has to be cleared before this
    // test returns.
    Debug::SetCallback([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Exception) errors.push_back(m);
    });
    Harness h([&] {
        Button* b = MakeButton("Play", MakeCanvas(), {0, 0}, nullptr);
        // The throwing listener is added first on purpose: `later` can reach 1 only if the event
        // carries on after catching it.
        b->onClick.AddListener([] { throw std::runtime_error("boom"); });
        b->onClick.AddListener([&] { ++later; });
    });
    UiDriver ui(h);
    // A listener that throws does not turn the click into a failed one.
    EXPECT_TRUE(ui.Click("Canvas/Play"));
    h.step();
    Debug::ClearCallback();
    Debug::SetEcho(true);
    EXPECT_EQ(later, 1);
    // The size is asserted, not just expected, because the next check indexes the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

// The first Invoke runs a, which empties the list, and still goes on to b; the second finds no
// listeners. Both counters therefore end at 1. An Invoke that walked the live list would skip b or
// read removed entries.
TEST_F(UiTest, ListenersMayRemoveThemselvesWhileRunning) {
    UiEvent<> e;
    int a = 0, b = 0;
    e.AddListener([&] { ++a; e.RemoveAllListeners(); });
    e.AddListener([&] { ++b; });
    e.Invoke();  // the call in progress still reaches b
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

// ---- raycasts --------------------------------------------------------------------------------

TEST_F(UiTest, RaycastFindsTheTopMostTargetInCanvasOrder) {
    // Popup covers 390..690 × 810..1110 and Front 390..690 × 1210..1510, so each test point below
    // has one clear winner over Back, which fills the canvas. Top is created before Base to show
    // that sortingOrder outranks creation order.
    Harness h([] {
        GameObject* top = MakeCanvas("Top", 5);  // created first, drawn last
        Node("Popup", top, {0, 0}, {300, 300})->AddComponent<Image>();
        GameObject* base = MakeCanvas("Base", 0);
        Node("Back", base, {0, 0}, {1080, 1920})->AddComponent<Image>();
        Node("Front", base, {0, 400}, {300, 300})->AddComponent<Image>();
        // Clip covers 440..640 × 360..560, while Wide inside it runs from 140 to 940. The point
        // (840, 460) lies in Wide's own rect but outside the mask.
        GameObject* clip = Node("Clip", base, {0, -500}, {200, 200});
        clip->AddComponent<Mask>();
        Node("Wide", clip, {0, 0}, {800, 200})->AddComponent<Image>();
    });
    auto topAt = [](Vector2 canvasPoint) -> std::string {
        // The raycast returns null when it hits nothing, which the helper turns into an empty
        // name.
        GameObject* go = EventSystem::RaycastTop(Canvas::CanvasToScreen(canvasPoint));
        return go ? go->name : "";
    };
    EXPECT_EQ(topAt({540, 960}), "Popup");
    EXPECT_EQ(topAt({540, 1360}), "Front");
    EXPECT_EQ(topAt({100, 100}), "Back");
    EXPECT_EQ(topAt({540, 460}), "Wide");
    EXPECT_EQ(topAt({840, 460}), "Back");  // the part of Wide outside its mask is not there
    // The list runs from the top down: Popup, then Back. Front does not reach this point, so there
    // are two hits across the two canvases.
    auto all = EventSystem::RaycastAll(Canvas::CanvasToScreen({540, 960}));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->name, "Back");
    EXPECT_EQ(topAt({-10, 960}), "");  // off the canvas
}

TEST_F(UiTest, ScreenMapsToTheCanvasWithLetterbox) {
    // Half the canvas size in both directions gives scale 0.5 and no margins, so the screen's
    // middle maps to the canvas's middle.
    Screen::width = 540;
    Screen::height = 960;
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 0.5f);
    EXPECT_EQ(Canvas::ScreenToCanvas({270, 480}), (Vector2{540, 960}));
    // The smaller ratio wins: 960 / 1920 = 0.5 against 1000 / 1080. The canvas is then 540 wide on
    // screen, which leaves (1000 - 540) / 2 = 230 on each side; its right edge lands at 230 + 540
    // = 770.
    Screen::width = 1000;  // too wide: margins left and right
    Screen::height = 960;
    EXPECT_EQ(Canvas::ScreenToCanvas({230, 0}), (Vector2{0, 0}));
    EXPECT_EQ(Canvas::CanvasToScreen({1080, 1920}), (Vector2{770, 960}));
}

TEST_F(UiTest, GeometryFollowsAnchorsPivotAndScale) {
    RectTransform *row = nullptr, *stretched = nullptr;
    Harness h([&] {
        GameObject* canvas = MakeCanvas();
        GameObject* panel = Node("Panel", canvas, {0, 0}, {600, 400});
        // The scale acts on everything inside the panel, offsets included: a distance of 10 in the
        // panel is 5 on the canvas.
        panel->transform()->localScale = {0.5f, 0.5f, 1};
        row = rectOf(Node("Row", panel, {0, 0}, {100, 50}));
        // Moving the anchors and the pivot changes what anchoredPosition measures, so it is set
        // again afterwards: now from the panel's top-left corner to the row's, with y negative
        // going down.
        row->anchorMin = row->anchorMax = {0, 1};  // top-left corner of the panel
        row->pivot = {0, 1};
        row->anchoredPosition = {10, -20};
        // Once the anchors are stretched below, -40 means 40 less than the parent in each
        // direction: 560 × 360, shown at half size as 280 × 180.
        stretched = rectOf(Node("Fill", panel, {0, 0}, {-40, -40}));
        stretched->anchorMin = {0, 0};
        stretched->anchorMax = {1, 1};
    });
    // Panel: 600 × 400 centred, shown at half size: 390..690 × 860..1060.
    EXPECT_EQ(ui::CanvasRect(row), (Rect{395, 1060 - 10 - 25, 50, 25}));
    EXPECT_EQ(ui::CanvasRect(stretched), (Rect{400, 870, 280, 180}));
    // For stretched anchors a size is not the same as sizeDelta: 500 × 300 inside a 600 × 400
    // parent needs a sizeDelta of -100 × -100. RectSize answers in the rect's own units, before
    // the panel's half scale.
    ui::SetSize(stretched, {500, 300});
    EXPECT_EQ(ui::RectSize(stretched), (Vector2{500, 300}));
}

// ---- images and texts ------------------------------------------------------------------------

TEST_F(UiTest, FillAmountStaysWithinZeroAndOne) {
    // Clamping happens on assignment, so a reader never sees a value out of range. NaN needs its
    // own care, since its comparisons are all false and a plain min/max clamp can let it through;
    // here it is stored as 0.
    Image img;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { float in, stored; };
    for (Case c : {Case{0.57f, 0.57f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{nan, 0.0f}, Case{1.0f, 1.0f}}) {
        img.fillAmount = c.in;
        EXPECT_FLOAT_EQ(img.fillAmount, c.stored) << c.in;
    }
    img.fillAmount = 0.95f;
    // Compound assignment must pass through the same clamp: 0.95 + 0.1 would be 1.05 and is stored
    // as 1.
    img.fillAmount += 0.1f;
    EXPECT_FLOAT_EQ(img.fillAmount, 1.0f);
}

TEST_F(UiTest, DataTextsAreLiteralGameTextsCarryMarkup) {
    Text label;
    // The same string is read both ways: literal by default, so text that comes from data cannot
    // change how it is drawn, and as markup only after richText is switched on.
    label.text = "99<size=20>%</size>";
    EXPECT_EQ(label.DisplayText(), "99<size=20>%</size>");  // default: literal
    label.richText = true;
    EXPECT_EQ(label.DisplayText(), "99%");
    // The text splits into "99" at the label's own size and "%" at size 20. The assert guards the
    // index in the next check.
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.Runs()[1].size, 20);
    label.richText = false;
    // The byte FF never occurs in valid UTF-8 and is shown as U+FFFD, the bytes EF BF BD, while
    // the rest survives. The escape ends at "N" because that is no hex digit; a following letter
    // from a to f would become part of it.
    label.text = "Bad\xFFName";
    EXPECT_EQ(label.DisplayText(), "Bad\xEF\xBF\xBDName");
}

TEST_F(UiTest, DriverReadsTextSpriteColourAndVisibility) {
    Harness h([] {
        GameObject* canvas = MakeCanvas();
        GameObject* splash = Node("Splash", canvas, {}, {1080, 1920});
        auto* bar = Node("processing", splash, {0, -600}, {800, 40})->AddComponent<Image>();
        bar->sprite = "bar_fill";
        bar->color = Color::green;
        bar->fillAmount = 0.42f;
        auto* number = Node("Number", splash, {0, -500}, {300, 80})->AddComponent<Text>();
        number->richText = true;
        number->text = "42<size=20>%</size>";
        // From here on each object is hidden for a different reason: inactive, zero alpha from a
        // group, a fully transparent colour, and lying outside a mask.
        Node("Hidden", splash, {}, {10, 10})->SetActive(false);
        Node("Faded", splash, {}, {10, 10})->AddComponent<CanvasGroup>()->alpha = 0.0f;
        Node("Clear", splash, {}, {10, 10})->AddComponent<Image>()->color = Color::clear;
        GameObject* clip = Node("Clip", splash, {0, 800}, {100, 100});
        clip->AddComponent<Mask>();
        // Clip spans 1710..1810 in height and this image 2235..2285, so the mask leaves nothing of
        // it.
        Node("OutOfView", clip, {0, 500}, {50, 50})->AddComponent<Image>();
    });
    UiDriver ui(h);
    // TextAt gives the string as it was set, markup included; DisplayTextAt gives what the player
    // reads.
    EXPECT_EQ(ui.TextAt("Canvas/Splash/Number"), "42<size=20>%</size>");
    EXPECT_EQ(ui.DisplayTextAt("Canvas/Splash/Number"), "42%");
    EXPECT_EQ(ui.SpriteAt("Canvas/Splash/processing"), "bar_fill");
    EXPECT_EQ(ui.ColorAt("Canvas/Splash/processing"), Color::green);
    EXPECT_FLOAT_EQ(ui.FillAt("Canvas/Splash/processing"), 0.42f);
    EXPECT_TRUE(ui.IsVisible("Canvas/Splash/processing"));
    // An object without a graphic still counts as visible, so Hidden and Faded below fail because
    // of activity and alpha, not for want of something to draw.
    EXPECT_TRUE(ui.IsVisible("Canvas/Splash"));
    // The last path names no object; the driver answers that it is not visible instead of failing
    // the test.
    for (const char* hidden : {"Canvas/Splash/Hidden", "Canvas/Splash/Faded", "Canvas/Splash/Clear",
                               "Canvas/Splash/Clip/OutOfView", "Canvas/Nope"})
        EXPECT_FALSE(ui.IsVisible(hidden)) << hidden;
}

// ---- the press consumed by a widget -------------------------------------------------------------

TEST_F(UiTest, PressOnAWidgetIsConsumedAndPlayIgnoresIt) {
    TouchWatcher* watcher = nullptr;
    Harness h([&] {
        GameObject* canvas = MakeCanvas();
        // The button's centre is at (540 + 400, 960 + 850) = (940, 1810), the point tapped and
        // pressed below.
        MakeButton("Pause", canvas, {400, 850}, nullptr);
        // The watcher sits on an ordinary object outside the canvas, so it gets no pointer events
        // and learns of a touch only through Input, as game code does.
        watcher = GameObject::Create("Play")->AddComponent<TouchWatcher>();
    });
    UiDriver ui(h);
    ui.Tap({940, 1810});  // on the pause button
    ui.Tap({540, 500});   // on the open track
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down:widget", "up:widget", "down:world", "up:world"}));
    ui.Press({940, 1810});
    // "Over a widget" follows where the finger is now, "consumed" where the press began. The slide
    // below separates the two. Finger 3 is not down, so it is over nothing.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
    ui.MoveTo({540, 500});  // slides off: no longer over it, but the press still belongs to the UI
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::IsPressConsumed(0));
    ui.Release();
    // The press stays consumed through the frame of the release, which "up:widget" above depends
    // on, and is forgotten one frame later.
    h.step();
    EXPECT_FALSE(EventSystem::IsPressConsumed(0));
}

// ---- pointer enter / exit and triggers --------------------------------------------------------

TEST_F(UiTest, EnterAndExitFollowTheFinger) {
    std::vector<std::string> log;
    Harness h([&] {
        GameObject* canvas = MakeCanvas();
        GameObject* card = Node("Card", canvas, {0, 0}, {400, 400});
        card->AddComponent<Image>();
        auto* t = card->AddComponent<EventTrigger>();
        t->onPointerEnter.AddListener([&](PointerEventData&) { log.push_back("enter card"); });
        t->onPointerExit.AddListener([&](PointerEventData&) { log.push_back("exit card"); });
        // The icon is a child of the card, so a finger on the icon still counts as being inside
        // the card. As siblings the move would log an exit from the card.
        GameObject* icon = Node("Icon", card, {0, 0}, {100, 100});
        icon->AddComponent<Image>();
        auto* ti = icon->AddComponent<EventTrigger>();
        ti->onPointerEnter.AddListener([&](PointerEventData&) { log.push_back("enter icon"); });
        ti->onPointerExit.AddListener([&](PointerEventData&) { log.push_back("exit icon"); });
    });
    UiDriver ui(h);
    // The card covers 340..740 and the icon 490..590, so x = 690 is on the card alone.
    ui.Press({540 + 150, 960});  // card only
    ui.MoveTo({540, 960});       // onto the icon, still inside the card
    ui.MoveTo({540 + 150, 960});
    // Lifting the finger ends the hover, which gives the closing "exit card". The icon was left
    // one move earlier and gets no second exit.
    ui.Release();
    EXPECT_EQ(log, (std::vector<std::string>{"enter card", "enter icon", "exit icon", "exit card"}));
}

// ---- scroll views ----------------------------------------------------------------------------

namespace {

// The listeners capture `this`, so a scene must not be copied or moved after Build and must
// outlive the engine: declare it before the Harness. The pointers stay null until Build has run
// inside the Harness callback.
struct ListScene {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    // One entry per reported move, in normalized units: y is 1 at the top of the list and 0 at the
    // bottom.
    std::vector<Vector2> changes;
    int rowClicks = 0;

    // A 600 × 800 viewport at the canvas centre over a list of 20 rows of 100 (spacing 10).
    void Build() {
        GameObject* canvas = MakeCanvas();
        GameObject* view = Node("List", canvas, {0, 0}, {600, 800});
        view->AddComponent<Image>();
        view->AddComponent<Mask>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* c = Node("Content", view, {0, 0}, {600, 0});
        content = rectOf(c);
        // Anchors and pivot on the top edge make anchoredPosition.y the distance scrolled: 0 shows
        // the top, and larger values move the content up to show later rows.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        // With the anchors spread across the view, a width of 0 means exactly the view's 600; the
        // 600 given to Node would now make it 1200. The height is left to the fitter.
        content->sizeDelta = {0, 0};
        auto* layout = c->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 10;
        // The fitter takes its height from the layout group beside it. Without it the content
        // would stay at height 0 and there would be nothing to scroll.
        c->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 20; ++i) {
            std::string name = "Row" + std::to_string(i);
            GameObject* row = Node(name.c_str(), c, {}, {600, 100});
            row->AddComponent<Image>();
            // All rows add to the same counter, so a stray click on any row shows up.
            row->AddComponent<Button>()->onClick.AddListener([this] { ++rowClicks; });
        }
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v); });
    }
    // Ranges from 0 at the top to 2190 - 800 = 1390 at the bottom; overscroll goes outside that.
    float y() const { return content->anchoredPosition.y; }
};

}  // namespace

TEST_F(UiTest, ListLaysOutItsRowsAndSizesItself) {
    ListScene s;
    Harness h([&] { s.Build(); });
    h.step();
    UiDriver ui(h);
    // Twenty rows and the nineteen gaps between them: 2190.
    EXPECT_FLOAT_EQ(ui::RectSize(s.content).y, 20 * 100 + 19 * 10);
    // The view spans 240..840 × 560..1360, and rows are laid downwards from its top. Row1 starts
    // 110 lower, so its lower edge is at 1360 - 210.
    EXPECT_EQ(ui.RectAt("Canvas/List/Content/Row0"), (Rect{240, 1360 - 100, 600, 100}));
    EXPECT_EQ(ui.RectAt("Canvas/List/Content/Row1"), (Rect{240, 1360 - 210, 600, 100}));
    // No step follows, so the positions and the height read next must reflect the change at once.
    // Nineteen rows remain, with eighteen gaps: 2080.
    h.find("Canvas/List/Content/Row0")->SetActive(false);  // an inactive row takes no room
    EXPECT_EQ(ui.RectAt("Canvas/List/Content/Row1"), (Rect{240, 1360 - 100, 600, 100}));
    EXPECT_FLOAT_EQ(ui::RectSize(s.content).y, 19 * 100 + 18 * 10);
    EXPECT_TRUE(ui.IsVisible("Canvas/List/Content/Row1"));
    // With Row0 gone, fourteen rows come before Row15, so it starts 14 × 110 = 1540 below the top
    // of an 800 high view.
    EXPECT_FALSE(ui.IsVisible("Canvas/List/Content/Row15"));  // clipped by the viewport's mask
    // Rows below the fold cannot be pressed through the mask.
    EXPECT_FALSE(ui.Click("Canvas/List/Content/Row15"));
    EXPECT_EQ(s.rowClicks, 0);
    EXPECT_TRUE(ui.Click("Canvas/List/Content/Row2"));
    EXPECT_EQ(s.rowClicks, 1);
}

TEST_F(UiTest, SwipeScrollsCoastsAndNeverClicksARow) {
    ListScene s;
    Harness h([&] { s.Build(); });
    h.step();
    UiDriver ui(h);
    // The finger starts on Row6 and, as the list moves with it, is still on Row6 at the end. Only
    // the drag itself keeps the release from being a click.
    ui.Drag("Canvas/List", {0, -300}, {0, 100}, 8, false);  // finger up 400 in 8 frames
    EXPECT_NEAR(s.y(), 400.0f, 0.01f);  // the list stays under the finger
    ui.Release();
    EXPECT_EQ(s.rowClicks, 0);
    const float released = s.y();
    EXPECT_GT(s.scroll->velocity.y, 0.0f);
    const std::size_t changesAtRelease = s.changes.size();
    // A lower bound, so an extra report around the release does no harm; the count is then the
    // base for the exact check while coasting.
    EXPECT_GE(changesAtRelease, 8u);  // one per moving frame
    h.step(5);
    EXPECT_GT(s.y(), released);  // coasting on
    EXPECT_EQ(s.changes.size(), changesAtRelease + 5);
    // Long enough for the coasting to die out. The velocity has to become exactly 0, not merely
    // small, or the list would go on reporting moves for ever.
    h.stepSeconds(6.0);
    EXPECT_EQ(s.scroll->velocity.y, 0.0f);
    const std::size_t atRest = s.changes.size();
    const float restY = s.y();
    h.step(10);
    EXPECT_EQ(s.changes.size(), atRest);  // nothing moves, nothing is reported
    EXPECT_EQ(s.y(), restY);
    EXPECT_LE(restY, 2190.0f - 800.0f + 0.01f);  // never rests past the bottom edge
    // The small slack is for rounding; at rest the position must lie between bottom (0) and top
    // (1).
    const float n = s.scroll->verticalNormalizedPosition();
    EXPECT_GE(n, -0.001f);
    EXPECT_LE(n, 1.001f);
}

TEST_F(UiTest, OverscrollSpringsBackToTheEdge) {
    ListScene s;
    Harness h([&] { s.Build(); });
    h.step();
    UiDriver ui(h);
    // Pull the top of the list down by 600: it follows only part of the way.
    ui.Drag("Canvas/List", {0, -100}, {0, -700}, 6, false);
    // Negative means the content's top hangs below the view's top. The finger ends 300 below the
    // view, and the drag still belongs to the list.
    const float pulled = s.y();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -600.0f);
    // That is 800 × 0.55 = 440, a tighter limit than the finger's 600.
    EXPECT_GT(pulled, -800.0f * 0.55f);  // never more than the rubber band allows
    ui.Release();
    h.stepSeconds(1.0);
    EXPECT_NEAR(s.y(), 0.0f, 1e-3f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);  // top
    // A clamped list does not move past the edge at all.
    s.scroll->movementType = ScrollRect::MovementType::Clamped;
    ui.Drag("Canvas/List", {0, -100}, {0, -700}, 6, false);
    EXPECT_NEAR(s.y(), 0.0f, 1e-3f);
    ui.Release();
}

TEST_F(UiTest, NormalizedPositionAndWheel) {
    ListScene s;
    Harness h([&] { s.Build(); });
    h.step();
    UiDriver ui(h);
    s.scroll->SetVerticalNormalizedPosition(0.0f);  // bottom
    // Content height less view height, 1390, is the farthest the list can scroll.
    EXPECT_NEAR(s.y(), 2190.0f - 800.0f, 0.01f);
    h.step();
    // Exactly one entry also shows that building and settling the list reported nothing.
    EXPECT_EQ(s.changes.size(), 1u);  // a move by code is reported too
    EXPECT_NEAR(s.changes.back().y, 0.0f, 1e-4f);
    s.scroll->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_NEAR(s.y(), (2190.0f - 800.0f) / 2, 0.01f);
    // Setting x to 0.5 has no effect on an axis that does not scroll.
    EXPECT_FLOAT_EQ(s.scroll->normalizedPosition().x, 0.0f);  // horizontal is off: unchanged
    const float before = s.y();
    ui.Wheel("Canvas/List", 2.0f);  // away from the user: shows what is above
    // Two notches up move the content down by twice the sensitivity, so y gets smaller. Halfway
    // down there is room enough that no edge interferes.
    EXPECT_NEAR(s.y(), before - 2 * s.scroll->scrollSensitivity, 0.01f);
    // A list shorter than its view rests at its top and reads as the top.
    for (int i = 3; i < 20; ++i) h.find(("Canvas/List/Content/Row" + std::to_string(i)).c_str())->SetActive(false);
    h.stepSeconds(1.0);
    EXPECT_NEAR(s.y(), 0.0f, 1e-3f);
}

TEST_F(UiTest, TriggerForPressFeedbackDoesNotStealTheDrag) {
    ListScene s;
    int downs = 0;
    Harness h([&] {
        s.Build();
        // Build must come first, since `content` is null before it and the rows do not exist.
        auto* t = s.content->Find("Row1")->gameObject()->AddComponent<EventTrigger>();
        t->onPointerDown.AddListener([&](PointerEventData&) { ++downs; });
    });
    h.step();
    UiDriver ui(h);
    // The trigger hears the press once, while the drag passes it by and reaches the scroll view
    // above. Only a lower bound is checked, because the list may coast on after the release.
    ui.Drag("Canvas/List/Content/Row1", {0, 0}, {0, 300}, 6);
    EXPECT_EQ(downs, 1);
    EXPECT_GT(s.y(), 250.0f);
}

// ---- other widgets ---------------------------------------------------------------------------

TEST_F(UiTest, TogglesInAGroupKeepOneOn) {
    std::vector<std::string> log;
    Toggle *a = nullptr, *b = nullptr;
    Image* mark = nullptr;
    Harness h([&] {
        GameObject* canvas = MakeCanvas();
        auto* group = canvas->AddComponent<ToggleGroup>();
        GameObject* ga = Node("A", canvas, {-300, 0}, {200, 100});
        ga->AddComponent<Image>();
        a = ga->AddComponent<Toggle>();
        mark = Node("Check", ga, {}, {50, 50})->AddComponent<Image>();
        a->graphic = mark;
        GameObject* gb = Node("B", canvas, {300, 0}, {200, 100});
        gb->AddComponent<Image>();
        b = gb->AddComponent<Toggle>();
        // A is switched on silently before it joins the group, and the listeners come last, so the
        // log holds only what the clicks cause.
        a->SetIsOnWithoutNotify(true);
        a->SetGroup(group);
        b->SetGroup(group);
        a->onValueChanged.AddListener([&](bool on) { log.push_back(std::string("A ") + (on ? "on" : "off")); });
        b->onValueChanged.AddListener([&](bool on) { log.push_back(std::string("B ") + (on ? "on" : "off")); });
    });
    UiDriver ui(h);
    // The toggle drives its graphic through `enabled`; the check mark goes away with the state and
    // needs no code of its own.
    EXPECT_TRUE(mark->enabled);
    EXPECT_TRUE(ui.Click("Canvas/B"));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(mark->enabled);
    ui.Click("Canvas/B");  // the one that is on stays on
    EXPECT_TRUE(b->isOn());
    // The one going off is reported before the one going on, and the second click on B adds
    // nothing because B may not switch itself off.
    EXPECT_EQ(log, (std::vector<std::string>{"A off", "B on"}));
}

TEST_F(UiTest, SliderFollowsTheFingerAndClampsItsValue) {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> values;
    Harness h([&] {
        GameObject* canvas = MakeCanvas();
        GameObject* go = Node("Volume", canvas, {0, 0}, {800, 60});
        go->AddComponent<Image>();
        slider = go->AddComponent<Slider>();
        // With the slider's range now 0 to 10 over 800 units, one step of the value is 80 units of
        // finger travel.
        slider->maxValue = 10;
        slider->wholeNumbers = true;
        fill = rectOf(Node("Fill", go, {}, {0, 0}));
        // The left edge of the fill is pinned here; the slider then moves anchorMax.x to show the
        // value.
        fill->anchorMin = {0, 0};
        slider->fillRect = fill;
        slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    });
    UiDriver ui(h);
    // The finger ends 300 of 800 along: 0.375 × 10 = 3.75, which wholeNumbers rounds to 4. The
    // fill shows the rounded 0.4, not the finger's 0.375.
    ui.Drag("Canvas/Volume", {-400, 0}, {-100, 0}, 3);  // from the left end to 3/8 of the way
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);            // 3.75 rounded
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 4.0f);
    slider->SetValue(25);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // NaN is refused and the old value kept, unlike Image::fillAmount, which turns it into 0. The
    // last reported value stays 10, so listeners never see the NaN.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_FLOAT_EQ(values.back(), 10.0f);
}

TEST_F(UiTest, InputFieldTakesTypedTextWithinItsRules) {
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> ended;
    Harness h([&] {
        GameObject* canvas = MakeCanvas();
        GameObject* go = Node("Name", canvas, {0, 300}, {600, 100});
        go->AddComponent<Image>();
        field = go->AddComponent<InputField>();
        label = Node("Text", go, {}, {600, 100})->AddComponent<Text>();
        field->textComponent = label;
        // The limit counts characters, not bytes: "ơ" takes more than one byte in UTF-8 and still
        // uses up only one of the five.
        field->characterLimit = 5;
        field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
        Node("Elsewhere", canvas, {0, -500}, {600, 100})->AddComponent<Image>();
    });
    UiDriver ui(h);
    ui.Click("Canvas/Name");
    EXPECT_TRUE(field->isFocused());
    // Without the tab the input is seven characters, "SơnTùng", and the first five are kept.
    Input::InjectText("Sơn\tTùng");  // control characters dropped, five characters kept
    h.step();
    EXPECT_EQ(field->text(), "SơnTù");
    EXPECT_EQ(label->text, "SơnTù");
    // Down and up arrive before the next step, so a key tapped within one frame must not be lost.
    // Backspace takes away the whole "ù"; removing one byte would leave broken UTF-8.
    Input::InjectKey(KeyCode::Backspace, true);
    Input::InjectKey(KeyCode::Backspace, false);
    h.step(2);
    EXPECT_EQ(field->text(), "SơnT");
    ui.Click("Canvas/Elsewhere");  // a press elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"SơnT"}));
    field->contentType = InputField::ContentType::IntegerNumber;
    // Text set by code goes through the same filter as typing: the letter and the point are
    // dropped, and the minus is kept because it comes first. It counts towards the limit, so
    // "-1234" fills the field.
    field->SetText("-12a3.4");
    EXPECT_EQ(field->text(), "-1234");
    ui.Click("Canvas/Name");
    // The digit and the Escape both wait for the same step, after which the field holds what it
    // had when the edit began.
    Input::InjectText("9");
    Input::InjectKey(KeyCode::Escape, true);  // cancels: the text goes back
    h.step();
    EXPECT_EQ(field->text(), "-1234");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(UiTest, ButtonTintShowsPressedAndDisabled) {
    Button* button = nullptr;
    Image* label = nullptr;
    Harness h([&] {
        button = MakeButton("Play", MakeCanvas(), {0, 0}, nullptr);
        // A child of the button, but not its target graphic, so the tint must leave it white.
        label = Node("Icon", button->gameObject(), {}, {50, 50})->AddComponent<Image>();
    });
    Graphic* face = button->GetComponent<Image>();
    UiDriver ui(h);
    EXPECT_EQ(ui::SelectableTint(face), button->colors.normalColor);
    ui.Press({540, 960});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(ui::SelectableTint(face), button->colors.pressedColor);
    EXPECT_EQ(ui::SelectableTint(label), Color::white);  // not the button's target
    ui.Release();
    // No step follows, so the tint has to come from the button's state at the moment it is asked
    // for.
    button->interactable = false;
    EXPECT_EQ(ui::SelectableTint(face), button->colors.disabledColor);
}

TEST_F(UiTest, GridOfCardsSizesItsContent) {
    RectTransform* grid = nullptr;
    Harness h([&] {
        GameObject* g = Node("Shop", MakeCanvas(), {0, 0}, {700, 0});
        grid = rectOf(g);
        auto* layout = g->AddComponent<GridLayoutGroup>();
        // Three columns need 3 × 200 + 2 × 20 = 640, which fits the 700. Five cards fill one row
        // and part of a second.
        layout->cellSize = {200, 300};
        layout->spacing = {20, 30};
        layout->padding.top = 10;
        layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = 3;
        g->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        // The 1 × 1 size is a dummy: the grid gives each card its cellSize.
        for (int i = 0; i < 5; ++i) Node(("Card" + std::to_string(i)).c_str(), g, {}, {1, 1})->AddComponent<Image>();
    });
    UiDriver ui(h);
    const Rect r = ui.RectAt("Canvas/Shop");
    EXPECT_FLOAT_EQ(r.height, 10 + 300 + 30 + 300);
    const Rect card4 = ui.RectAt("Canvas/Shop/Card4");  // second row, second column
    // Card4 has index 4, so row 4 / 3 = 1 and column 4 % 3 = 1. It sits 200 + 20 = 220 to the
    // right, and its top is the padding of 10 plus 300 + 30 below the grid's top.
    EXPECT_EQ(card4, (Rect{r.x + 220, r.yMax() - 10 - 330 - 300, 200, 300}));
}

TEST_F(UiTest, ANewEngineStartsWithNoFingerDown) {
    {
        Harness first([] { MakeButton("Play", MakeCanvas(), {0, 0}, nullptr); });
        // The driver is a temporary and is gone after this statement, yet the finger stays down,
        // as the next check shows. The first engine is thus destroyed in the middle of a press.
        UiDriver(first).Press({540, 960});
        EXPECT_EQ(Input::touchCount(), 1);
        EXPECT_TRUE(EventSystem::IsPressConsumed(0));
    }
    // Input and EventSystem are reached through static calls, so the old touch could leak into the
    // new engine. They are checked before any step and again after one, when a leftover touch
    // might come back.
    Harness second;
    EXPECT_FALSE(EventSystem::IsPressConsumed(0));
    EXPECT_EQ(Input::touchCount(), 0);
    second.step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(UiTest, TheBackKeyClosesOnlyTheTopMostPopUpPerPress) {
    std::vector<std::string> closed;
    GameObject *low = nullptr, *high = nullptr, *later = nullptr;
    Harness h([&] {
        // Canvas order decides first and sibling order second, so the expected closing order is
        // High, Later, Low.
        GameObject* top = MakeCanvas("Top", 5);
        GameObject* bottom = MakeCanvas("Bottom", 0);
        low = Node("Low", bottom, {0, 0}, {500, 500});
        later = Node("Later", bottom, {0, 0}, {500, 500});  // a later sibling: drawn over Low
        high = Node("High", top, {0, 0}, {500, 500});       // a higher canvas: over both
        for (GameObject* popup : {low, later, high})
            BackKey::Closes(popup, [&closed, popup] {
                closed.push_back(popup->name);
                // Closing must deactivate the pop-up: that is what takes it out of the running and
                // lets the next press reach the one below.
                popup->SetActive(false);
            });
    });
    // One whole press: down, held for `frames` steps, then up with a step of its own so that the
    // following call counts as a new press.
    const auto back = [&](int frames) {
        Input::InjectKey(KeyCode::Escape, true);
        h.step(frames);
        Input::InjectKey(KeyCode::Escape, false);
        h.step();
    };
    back(1);
    EXPECT_EQ(closed, (std::vector<std::string>{"High"}));
    back(10);  // held for a while: still one pop-up
    EXPECT_EQ(closed, (std::vector<std::string>{"High", "Later"}));

    // While the key is down after it closed something, the press counts as taken.
    Input::InjectKey(KeyCode::Escape, true);
    h.step();
    EXPECT_TRUE(BackKey::PressTaken());
    Input::InjectKey(KeyCode::Escape, false);
    h.step();
    EXPECT_FALSE(BackKey::PressTaken());
    // The third press closed Low, so no pop-up is open from here on.
    EXPECT_EQ(closed, (std::vector<std::string>{"High", "Later", "Low"}));

    // With nothing open, a press is not taken; a pop-up that opens during the press stays.
    struct OpenOnBack : Behaviour {
        GameObject* target = nullptr;
        void Update() override {
            // High opens on the very frame the key goes down. If pop-ups were looked up again
            // while the key is held, this same press would close it.
            if (Input::GetKeyDown(KeyCode::Escape)) target->SetActive(true);
        }
    };
    // The target is set before the next step, so Update never meets Escape with a null target.
    GameObject::Create("Opener")->AddComponent<OpenOnBack>()->target = high;
    Input::InjectKey(KeyCode::Escape, true);
    h.step();
    EXPECT_FALSE(BackKey::PressTaken());
    Input::InjectKey(KeyCode::Escape, false);
    h.step();
    EXPECT_TRUE(high->activeSelf);
    EXPECT_EQ(closed.size(), 3u);
}
