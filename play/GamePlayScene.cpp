// The play scene "GamePlay": the play root with the controller, the track, the ball, the camera
// and the play display, all wired here.
#include "play/GamePlayScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SFXControl.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/CameraControl.h"
#include "play/FlyingPoints.h"
#include "play/GemBonus.h"
#include "play/InGameControl.h"
#include "play/PlayConfig.h"
#include "play/PlayShapes.h"
#include "play/PlayerControl.h"
#include "play/ResultScene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;
namespace anchor = engine::ui::anchor;

// ---- Small builders ------------------------------------------------------------------------------

GameObject* Node(engine::Transform* parent, const std::string& name, Vector3 local = Vector3::zero) {
    // The object is created under its parent first and moved second, so `local` counts from the
    // parent and not from the world origin.
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = local;
    return go;
}

// Adds the renderer to an object that already exists and may carry colliders or other components.
// Size and colour belong to the renderer, so the object's own scale stays untouched and children
// are not stretched by it.
engine::Renderer* Shape(GameObject* go, engine::ShapeKind kind, Vector3 size, const std::string& material,
                        Color color = Color::white) {
    auto* r = go->AddComponent<engine::Renderer>();
    r->shape = kind;
    r->size = size;
    r->material.name = material;
    r->material.color = color;
    return r;
}

// One of the play's own shapes (play/PlayShapes.h).
engine::Renderer* Shape(GameObject* go, const char* playShape, Vector3 size, const std::string& material,
                        Color color = Color::white) {
    engine::Renderer* r = Shape(go, engine::ShapeKind::Cube, size, material, color);
    r->customShape = playShape;
    return r;
}

// A trigger box across the whole tube, tagged `tag`.
void CrossSection(GameObject* go, const char* tag) {
    go->tag = tag;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The constant is a half-size, hence the doubling: a half-size of 3 would give a box 6 wide
    // and 6 high. Only the thickness along the track is used as it stands.
    box->size = {PlayConfig::kWallHalfSize * 2.0f, PlayConfig::kWallHalfSize * 2.0f, PlayConfig::kWallThickness};
}

// A point on the ball's orbit at tilt `degrees`, in the track's space.
Vector3 OnOrbit(float degrees) {
    // Turns the topmost point of the orbit about the track axis. At 0 degrees the result is (0, r,
    // 0); at 180 degrees it is (0, -r, 0), the lowest point, which is also the middle of the 137
    // to 223 range the gates swing in.
    return engine::Quaternion::Euler(0, 0, degrees) * Vector3{0, PlayConfig::kOrbitRadius, 0};
}

// Builds a controller from bare names: the states all get the same settings, and each name in
// `bools` becomes a Bool parameter that starts false. The lists are taken by value so their
// strings can be moved out. The result is shared as const, so it cannot be altered through the
// returned pointer.
std::shared_ptr<const engine::AnimatorController> Controller(std::string name, std::vector<std::string> states,
                                                             std::vector<std::string> bools = {}) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = std::move(name);
    for (std::string& s : states) c->states.push_back({std::move(s), 0.5f, false, 1.0f, {}});
    for (std::string& b : bools) c->parameters.push_back({std::move(b), engine::AnimatorParameterType::Bool, false});
    return c;
}

// A one-shot clip that starts at 1.6 times normal size and settles at scale one. The tween ends
// with the clip at 0.3 seconds; change both numbers together, or the object may stop short of its
// normal size.
engine::AnimationClip Pop(std::string name) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = 0.3f;
    clip.tweens.push_back({engine::TweenProperty::LocalScale, 0.0f, 0.3f, Vector3::one * 1.6f, Vector3::one, true});
    return clip;
}

// ---- Play display widgets -------------------------------------------------------------------------

// The play display's buttons: the plain button picture with a large caption.
const ui::ButtonLook kButton{"Button", Color::white, {44, false, "Text"}};

// A full-screen panel that takes every press while it is shown.
GameObject* Panel(engine::Transform* parent, const std::string& name, Color shade) {
    GameObject* go = ui::At(name, parent, anchor::Center, {0, 0},
                            {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    ui::Paint(go, "Panel", shade);
    // Hidden before it is returned, so whatever a caller adds to the panel stays out of sight
    // until the panel itself is activated.
    go->SetActive(false);
    return go;
}

engine::Image* FilledBar(engine::Transform* parent, const std::string& name, Vector2 size, const std::string& sprite) {
    GameObject* go = ui::At(name, parent, anchor::Left, {0, 0}, size);
    // With the pivot on its left edge the bar reaches rightwards from the parent's left end. A
    // centred pivot would leave half of it hanging outside the parent.
    ui::RectOf(go)->pivot = {0.0f, 0.5f};
    engine::Image* image = ui::Picture(go, sprite);
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    image->fillAmount = 0.0f;
    return image;
}

// The progress bars under the song's name, and where they stand from the top of the screen.
constexpr float kBarWidth = 640.0f;
constexpr float kBarFromTop = -190.0f;

// A progress bar: the fill, the marker sliding along it and the marker's end point.
struct Bar {
    GameObject* root;
    engine::Image* fill;
    engine::Transform* marker;
    engine::Transform* end;
};

// The fill, the marker and the end point are all children of the bar's root, so the positions of
// marker and end can be compared in one local space, and hiding the root hides them together.
Bar ProgressBar(engine::Transform* parent, const std::string& name, const std::string& fillName,
                const std::string& markerName, const std::string& endName) {
    constexpr float kWidth = kBarWidth;
    Bar bar;
    // Short enough that the last star, riding on its end, stays clear of the pause button.
    bar.root = ui::At(name, parent, anchor::Top, {-kWidth / 2, kBarFromTop}, {kWidth, 24});
    // The left pivot goes with the x offset of minus half the width: the bar starts 320 units left
    // of the screen's centre and, being 640 wide, ends 320 units right of it. Changing one without
    // the other moves the bar off centre.
    ui::RectOf(bar.root)->pivot = {0.0f, 0.5f};
    ui::Picture(ui::At("Back", bar.root->transform(), anchor::Center, {0, 0}, {kWidth, 24}), "BarBack", {1, 1, 1, 0.25f});
    bar.fill = FilledBar(bar.root->transform(), fillName, {kWidth, 24}, "BarFill");
    bar.marker = ui::At(markerName, bar.root->transform(), anchor::Left, {0, 0}, {40, 40})->transform();
    ui::Picture(bar.marker->gameObject(), "BarMarker");
    bar.end = ui::At(endName, bar.root->transform(), anchor::Left, {0, 0}, {1, 1})->transform();
    // The root's origin is its left end because of its pivot, so a local x equal to the width,
    // 640, is exactly the right end.
    bar.end->localPosition = {kWidth, 0, 0};
    return bar;
}

// A progress star on the bar: its clip lights it (the play controller's lit sprite) as it pops.
engine::Animation* Star(engine::Transform* parent, const std::string& name, float x, const std::string& sprite) {
    // `x` runs from the bar's left end, and the star sits 45 units above the bar's middle line.
    GameObject* go = ui::At(name, parent, anchor::Left, {x, 45}, {64, 64});
    engine::Image* image = ui::Picture(go, sprite);
    auto* anim = go->AddComponent<engine::Animation>();
    // Without this the star could pop and light up as soon as it is shown, before it has been
    // earned.
    anim->playAutomatically = false;
    engine::AnimationClip clip = Pop("StarWin");
    // The event sits at time zero, so the picture changes at the start of the pop, while the star
    // is at its largest.
    clip.events.push_back({0.0f, "LightStar"});
    anim->AddClip(std::move(clip));
    // The lit picture is looked up when the event fires, because the stars are built before the
    // controller exists. With no controller at that time the star falls back to "StarOn". The
    // image is held weakly, so an event after its destruction does nothing.
    anim->SetEventMethod("LightStar", [weak = engine::Weak<engine::Image>(image)] {
        if (weak) weak->sprite = InGameControl::Instance ? InGameControl::Instance->StarSL : std::string("StarOn");
    });
    return anim;
}

void BuildTuningPanel(engine::Transform* parent, PlayerControl* player) {
    GameObject* panel = ui::At("TuningPanel", parent, anchor::Center, {0, 300}, {900, 400});
    ui::Paint(panel, "Panel", {0, 0, 0, 0.6f});
    // Builds one setting's slider, readout and number field, and stores each in the player field
    // passed by reference. The two method pointers say which player calls answer the slider and
    // the field, so both settings share this code.
    auto row = [&](const std::string& name, float y, float min, float max, engine::Weak<engine::Slider>& slider,
                   engine::Weak<engine::Text>& readout, engine::Weak<engine::InputField>& field,
                   void (PlayerControl::*onSlider)(), void (PlayerControl::*onField)()) {
        GameObject* s = ui::At(name + "SL", panel->transform(), anchor::Center, {-150, y}, {500, 40});
        ui::Paint(s, "Slider", Color::white);
        auto* sl = s->AddComponent<engine::Slider>();
        sl->minValue = min;
        sl->maxValue = max;
        slider = sl;
        readout = ui::Label(ui::At(name + "txt", panel->transform(), anchor::Center, {200, y}, {150, 60}), "", 36);
        GameObject* f = ui::At(name + "IP", panel->transform(), anchor::Center, {350, y}, {150, 60});
        ui::Paint(f, "Field", Color::white);
        auto* input = f->AddComponent<engine::InputField>();
        input->contentType = engine::InputField::ContentType::DecimalNumber;
        input->textComponent = ui::Label(ui::At("Text", f->transform(), anchor::Center, {0, 0}, {150, 60}), "", 36);
        field = input;
        // The listeners live in the widgets, not in the player, so they hold it weakly and do
        // nothing once it is gone. They also drop the value they are given: the player's methods
        // take no argument.
        engine::Weak<PlayerControl> weak = player;
        sl->onValueChanged.AddListener([weak, onSlider](float) {
            if (weak) (weak.get()->*onSlider)();
        });
        input->onEndEdit.AddListener([weak, onField](const std::string&) {
            if (weak) (weak.get()->*onField)();
        });
    };
    row("Sensitivity", 80, 1, 200, player->SensitivitySL, player->Sensitivitytxt, player->SensitivityIP,
        &PlayerControl::OnChangedSLSensitivity, &PlayerControl::OnChangedIPSensitivity);
    row("SpeedLerp", -80, 1, 60, player->SpeedLerpSL, player->SpeedLerptxt, player->SpeedLerpIP,
        &PlayerControl::OnChangedSLSpeedLerp, &PlayerControl::OnChangedIPSpeedLerp);
    // Comes after both rows, because only then are the player's sliders, readouts and fields set.
    // The listeners are in place by now too, so a slider value changed in here can already call
    // back into the player.
    player->Uploadvalue();
    panel->SetActive(false);  // a developer's panel; nothing in the game shows it
}

// The play display's objects that the controller reaches, wired once it exists.
struct Hud {
    // Carries the display's references from BuildPlayDisplay to Wire, since the controller does
    // not exist while the display is built. They are weak; the scene's objects own the widgets. A
    // new entry must also be copied in Wire, or the controller's field stays empty.
    engine::Weak<engine::Image> citybg, cityRotation, WayFinish, Waytonextphase;
    engine::Weak<engine::Text> NameSongtxt, Phasetxt, ScoreTxt, GemTotal, speedtext, phaseText, phaseSpeedtxt;
    engine::Weak<GameObject> WayNorm, Wayenless, scorobj, hiscore, Guide, Pausepn, GuideFirst;
    EndOfRunDisplay endOfRun;
    engine::Weak<engine::Transform> PointLine, FinishPoint, PointLineEnless, FinishPointenless;
    engine::Weak<engine::Animation> Star_1, Star_2, Star_3, EnlesStar1, EnlesStar2;
    engine::Weak<engine::Animator> phaseanimator, baranim;
};

// A button's call on the play controller, looked up when it is pressed.
std::function<void()> Call(void (InGameControl::*method)()) {
    // Only the method pointer is captured, never a controller, so buttons can be made before there
    // is one. A press while no controller is registered does nothing.
    return [method] {
        if (InGameControl* ctrl = InGameControl::Instance) (ctrl->*method)();
    };
}

// Builds the whole display under one canvas and returns what the controller needs. The player must
// already exist, as the tuning panel stores its widgets in it. `emptyStar` is the picture the
// progress stars show until their clip lights them.
Hud BuildPlayDisplay(engine::Transform* root, PlayerControl* player, const std::string& emptyStar) {
    Hud h;
    GameObject* canvasObject = GameObject::CreateUI("PlayDisplay", root);
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::Transform* hud = canvasObject->transform();

    // City layers of background 0, behind everything else.
    h.citybg = ui::Picture(ui::At("CityBg", hud, anchor::Center, {0, 300}, {1080, 600}), "CityBg");
    h.cityRotation = ui::Picture(ui::At("CityRotation", hud, anchor::Center, {0, 300}, {1080, 600}), "CityRotation");

    h.NameSongtxt = ui::Label(ui::At("NameSong", hud, anchor::Top, {0, -70}, {700, 70}), "", 48);
    h.NameSongtxt->ShrinkThenElide(30);  // an own song's file name can be long

    Bar normal = ProgressBar(hud, "WayNorm", "WayFinish", "PointLine", "FinishPoint");
    h.WayNorm = normal.root;
    h.WayFinish = normal.fill;
    h.PointLine = normal.marker;
    h.FinishPoint = normal.end;
    // The stars mark thirds of the way: x is about 213, 427 and 640, so the last one stands at the
    // bar's right end, where the marker's end point is.
    h.Star_1 = Star(normal.root->transform(), "Star1", kBarWidth / 3, emptyStar);
    h.Star_2 = Star(normal.root->transform(), "Star2", kBarWidth * 2 / 3, emptyStar);
    h.Star_3 = Star(normal.root->transform(), "Star3", kBarWidth, emptyStar);

    Bar endless = ProgressBar(hud, "Wayenless", "Waytonextphase", "PointLineEnless", "FinishPointenless");
    h.Wayenless = endless.root;
    h.Waytonextphase = endless.fill;
    h.PointLineEnless = endless.marker;
    h.FinishPointenless = endless.end;
    // Just two stars here, at one and two thirds. The right end belongs to the next phase instead,
    // named by the label after it: 130 wide around x 720, it begins at 655, 15 units past the bar.
    h.EnlesStar1 = Star(endless.root->transform(), "EnlesStar1", kBarWidth / 3, emptyStar);
    h.EnlesStar2 = Star(endless.root->transform(), "EnlesStar2", kBarWidth * 2 / 3, emptyStar);
    h.Phasetxt = ui::Label(ui::At("Phasetxt", endless.root->transform(), anchor::Left, {kBarWidth + 80, 0}, {130, 50}),
                           "Phase 2", 30);
    // The speed of the endless phase belongs to the endless bar: shown with it, hidden with it.
    h.speedtext = ui::Label(ui::At("speedtext", endless.root->transform(), anchor::Left, {150, -60}, {300, 60}), "", 36);
    // Both bars are built at the same place, so only one should show at a time. The normal bar is
    // the one left visible; the endless one takes its speed and phase labels with it when hidden.
    endless.root->SetActive(false);

    // Anchored a little below the upper quarter, so the score stays clear of the progress bar.
    GameObject* score = ui::At("scorobj", hud, {0.5f, 0.735f}, {0, 120}, {600, 160});
    h.scorobj = score;
    h.ScoreTxt = ui::Label(ui::At("ScoreTxt", score->transform(), anchor::Center, {0, 0}, {600, 120}), "0", 96);
    h.hiscore = ui::Label(ui::At("hiscore", score->transform(), anchor::Center, {0, -90}, {600, 50}), "", 36)->gameObject();
    // The run's gems, under the gift mark at the bar's end: a gem, then the count.
    ui::Picture(ui::At("GemIcon", hud, anchor::TopRight, {-190, -260}, {52, 52}), "Gem");
    h.GemTotal = ui::Label(ui::At("GemTotal", hud, anchor::TopRight, {-90, -260}, {140, 60}), "0", 44);
    // Left-aligned so the count grows away from the gem. The label spans 160 to 20 units from the
    // right edge and the 52-wide gem spans 216 to 164, which leaves a gap of 4 whatever the number
    // of digits.
    h.GemTotal->alignment = engine::TextAnchor::MiddleLeft;

    GameObject* banner = ui::At("PhaseBanner", hud, anchor::Center, {0, 200}, {800, 240});
    h.phaseText = ui::Label(ui::At("phaseText", banner->transform(), anchor::Center, {0, 50}, {800, 100}), "", 80);
    h.phaseSpeedtxt = ui::Label(ui::At("phaseSpeedtxt", banner->transform(), anchor::Center, {0, -50}, {800, 70}), "", 48);
    auto* phaseAnimator = banner->AddComponent<engine::Animator>();
    // In this controller "feveron" is a state; in the fever bar's controller below, the same name
    // is a Bool parameter. The two are reached in different ways, so a rename in one does not
    // carry over to the other.
    phaseAnimator->SetController(Controller("PhaseBanner", {"Idle", "Phase", "feveron"}));
    h.phaseanimator = phaseAnimator;

    GameObject* fever = ui::At("FeverBar", hud, anchor::Bottom, {0, 120}, {800, 30});
    auto* feverAnimator = fever->AddComponent<engine::Animator>();
    feverAnimator->SetController(
        Controller("FeverBar", {"Idle", "bafeverrhide", "feverbarstart", "feverscale"}, {"feveron"}));
    h.baranim = feverAnimator;

    // The tap hint takes no presses: the tap that starts play lands on the track behind it.
    h.Guide = ui::Label(ui::At("Guide", hud, anchor::Bottom, {0, 520}, {900, 120}), "Tap to start", 60)->gameObject();

    ui::MakeButton("PauseButton", hud, anchor::TopRight, {-90, -90}, {120, 120}, kButton, "II", Call(&InGameControl::PauseGame));

    GameObject* pause = Panel(hud, "Pausepn", {0, 0, 0, 0.7f});
    // The back key resumes, as the resume button does.
    engine::BackKey::Presses(pause, ui::MakeButton("Resume", pause->transform(), anchor::Center, {0, 200}, {500, 140}, kButton,
                                                   "Resume", Call(&InGameControl::Resume)));
    ui::MakeButton("Restart", pause->transform(), anchor::Center, {0, 0}, {500, 140}, kButton, "Restart",
                   Call(&InGameControl::RestartGame));
    ui::MakeButton("Home", pause->transform(), anchor::Center, {0, -200}, {500, 140}, kButton, "Home",
                   Call(&InGameControl::Home));
    h.Pausepn = pause;

    GameObject* guideFirst = Panel(hud, "GuideFirst", {0, 0, 0, 0.6f});
    ui::Label(ui::At("Text", guideFirst->transform(), anchor::Center, {0, 200}, {900, 300}),
              "Drag left and right to steer the ball through the gates", 52);
    // The back key is tied to OK, so closing the guide with it runs the same controller call as
    // pressing the button.
    engine::BackKey::Presses(guideFirst, ui::MakeButton("OK", guideFirst->transform(), anchor::Center, {0, -200}, {400, 140},
                                                        kButton, "OK", Call(&InGameControl::OffGuideFirst)));
    h.GuideFirst = guideFirst;

    // Scoring labels, fever bar, revive pop-up, gift box and result panel.
    h.endOfRun = BuildEndOfRunDisplay(hud);

    BuildTuningPanel(hud, player);
    return h;
}

// Copies the references into the controller's fields of the same names. The end-of-run widgets are
// not among them: they stay in `endOfRun` and are handed over by WireEndOfRun, so both calls are
// needed for a complete controller.
void Wire(InGameControl* c, const Hud& h) {
    c->citybg = h.citybg;
    c->cityRotation = h.cityRotation;
    c->NameSongtxt = h.NameSongtxt;
    c->WayNorm = h.WayNorm;
    c->WayFinish = h.WayFinish;
    c->PointLine = h.PointLine;
    c->FinishPoint = h.FinishPoint;
    c->Star_1 = h.Star_1;
    c->Star_2 = h.Star_2;
    c->Star_3 = h.Star_3;
    c->Wayenless = h.Wayenless;
    c->Waytonextphase = h.Waytonextphase;
    c->PointLineEnless = h.PointLineEnless;
    c->FinishPointenless = h.FinishPointenless;
    c->EnlesStar1 = h.EnlesStar1;
    c->EnlesStar2 = h.EnlesStar2;
    c->Phasetxt = h.Phasetxt;
    c->scorobj = h.scorobj;
    c->ScoreTxt = h.ScoreTxt;
    c->hiscore = h.hiscore;
    c->GemTotal = h.GemTotal;
    c->speedtext = h.speedtext;
    c->phaseText = h.phaseText;
    c->phaseSpeedtxt = h.phaseSpeedtxt;
    c->phaseanimator = h.phaseanimator;
    c->baranim = h.baranim;
    c->Guide = h.Guide;
    c->Pausepn = h.Pausepn;
    c->GuideFirst = h.GuideFirst;
}

// ---- The track ------------------------------------------------------------------------------------

GemBonus* GemRow(engine::Transform* parent, int index) {
    GameObject* row = Node(parent, "GemBonus" + std::to_string(index));
    GemBonus* bonus = row->AddComponent<GemBonus>();
    bonus->tranf = row->transform();
    // Pointers to the three separate fields, so the loop can fill them by index; slot 0 is Gem_1.
    engine::Weak<GameObject>* slots[] = {&bonus->Gem_1, &bonus->Gem_2, &bonus->Gem_3};
    for (int i = 0; i < 3; ++i) {
        // The factor i - 1 runs through -1, 0 and 1, so the middle gem lies at the start tilt and
        // its neighbours one spread to either side, all at the ball's orbit radius.
        GameObject* gem = Node(row->transform(), "Gem_" + std::to_string(i + 1),
                               OnOrbit(PlayConfig::kStartTilt + PlayConfig::kGemRowSpread * float(i - 1)));
        gem->tag = "Gem";
        auto* sphere = gem->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = PlayConfig::kGemRadius;
        // The gem is drawn 1.5 radii in size while its trigger is 2 radii across, so a pick-up
        // already counts slightly outside the visible gem.
        Shape(gem, playshapes::kGem, Vector3::one * (PlayConfig::kGemRadius * 1.5f), "Gem");
        *slots[i] = gem;
    }
    row->SetActive(false);
    return bonus;
}

// Serves both the real end gate and its decoy. Without triggers the result is only a frame to look
// at, which the ball cannot set off. With them, the gate gets its own cross-section and a wall as
// a child, which moves and hides with it.
GameObject* EndGate(engine::Transform* parent, const char* name, bool withTriggers) {
    GameObject* gate = Node(parent, name);
    Shape(gate, playshapes::kGateFrame, {PlayConfig::kTubeRadius * 2.0f, 0.5f, 0.4f}, "EndGate",
          {1.0f, 0.85f, 0.3f, 1.0f});
    if (withTriggers) {
        CrossSection(gate, "EndDoor");
        // The end wall: a round glowing pane across the tube with a halo behind it (the gradient,
        // hidden once it breaks); breaking swaps its look for the broken rim and bursts shards.
        GameObject* wall = Node(gate->transform(), "WallEnd", {0, 0, PlayConfig::kEndWallBehind});
        CrossSection(wall, "WallEnd");
        Shape(wall, engine::ShapeKind::Cube, {PlayConfig::kTubeRadius * 2.0f, PlayConfig::kTubeRadius * 2.0f, 0.1f},
              "GateWin");
        GameObject* glow = Node(wall->transform(), "WallGardient", {0, 0, 0.5f});
        Shape(glow, engine::ShapeKind::Sphere, Vector3::one * (PlayConfig::kTubeRadius * 3.0f), "WallGlow",
              {1.0f, 0.85f, 0.35f, 0.45f});
        auto* shards = wall->AddComponent<engine::ParticleSystem>();
        shards->burstCount = 90;
        shards->startSpeed = 7.0f;
        shards->startSize = 0.25f;
        shards->startLifetime = 1.2f;
        // The burst starts from within 0.8 of the tube's radius, which keeps the shards clear of
        // the tube's side when they appear.
        shards->shapeRadius = PlayConfig::kTubeRadius * 0.8f;
        shards->startColor = {1.0f, 0.85f, 0.35f, 1.0f};
    }
    gate->SetActive(false);
    return gate;
}

}  // namespace

// Builds in order of need: the runner with the ball, the track, the camera that is given the
// runner, the effects and sounds, the display that is given the player, and last the controller,
// which receives references to all of them.
void BuildGamePlayScene() {
    GameObject* root = GameObject::Create("GamePlayControl");
    engine::Transform* top = root->transform();

    // The runner carries the ball, the tube and the markers along +z.
    GameObject* runner = Node(top, "Runner");
    // Since the tube travels with the ball, a fixed length of 200 serves a run of any length.
    Shape(Node(runner->transform(), "Tube", {0, 0, -20}), engine::ShapeKind::Tube,
          {PlayConfig::kTubeRadius * 2.0f, 0, 200.0f}, "Tube");
    // Minus the tube's radius is its lowest point. The extra 0.02 lifts the line just off that
    // surface, so the two do not share a plane and flicker.
    Shape(Node(runner->transform(), "LineLight", {0, -PlayConfig::kTubeRadius + 0.02f, 40}), engine::ShapeKind::Plane,
          {0.3f, 0, 200.0f}, "Line");
    // These markers ride on the runner and so keep their distance from the ball, while the gates
    // stay on the track and are passed by. Putting a marker on the track would freeze its point.
    GameObject* spawn = Node(runner->transform(), "PosInstan", {0, 0, PlayConfig::kSpawnAhead});
    GameObject* retire = Node(runner->transform(), "PosAtv", {0, 0, PlayConfig::kRetireBehind});
    GameObject* snowReset = Node(runner->transform(), "PointReset", {0, 0, 120});
    // The decoy hangs on the runner and so stays equally far ahead however far the ball gets. The
    // real end gate below is on the track, where the ball can reach it.
    GameObject* decoy = EndGate(runner->transform(), "EndDoorFake", false);
    decoy->transform()->localPosition = {0, 0, PlayConfig::kDecoyEndAhead};
    PlayerControl* player = gameplayscene::BuildBallRig(runner->transform());

    // The track: gates, gem rows, end gates, the endless phase gate and the backgrounds.
    GameObject* track = Node(top, "Track");
    GameObject* gates = Node(track->transform(), "Gates");
    GameObject* endGate = EndGate(track->transform(), "EndDoor", true);
    GameObject* phase = Node(track->transform(), "Phasedoor");
    CrossSection(phase, "Phase");
    Shape(phase, playshapes::kGateFrame, {PlayConfig::kTubeRadius * 2.0f, 0.5f, 0.4f}, "PhaseGate",
          {0.3f, 1.0f, 0.6f, 1.0f});
    // Shifted towards -z from the phase gate. The runner moves along +z, so the ball crosses this
    // trigger before it reaches the gate. As a child it follows the gate wherever that is placed.
    CrossSection(Node(phase->transform(), "Instanephase", {0, 0, -PlayConfig::kInstanephaseBefore}), "Instanephase");
    phase->SetActive(false);

    GameObject* backgrounds = Node(track->transform(), "Backgrounds");
    std::vector<engine::Weak<GameObject>> styleBgs;
    for (int i = 0; i < 10; ++i) {
        GameObject* bg = Node(backgrounds->transform(), "Background" + std::to_string(i), {0, 0, 300});
        Shape(bg, engine::ShapeKind::Plane, {400, 0, 400}, "Background" + std::to_string(i));
        bg->SetActive(false);
        // Stored in build order, so an index into the list matches the number in the object's and
        // the material's name. There are ten, as many as the colours given to `LstColor` below.
        styleBgs.push_back(bg);
    }
    std::vector<engine::Weak<engine::Transform>> snowmen;
    for (int i = 0; i < 4; ++i) {
        // Even numbers stand on the left at x -4, odd ones on the right at x 4. All share one z
        // and start hidden, so they need to be placed before they are shown.
        GameObject* man = Node(track->transform(), "ManSnow" + std::to_string(i), {i % 2 ? 4.0f : -4.0f, -1.5f, 0});
        Shape(man, engine::ShapeKind::Sphere, {1.2f, 1.2f, 1.2f}, "Snowman");
        man->SetActive(false);
        snowmen.push_back(man->transform());
    }

    gameplayscene::PlayCameraRig camera = gameplayscene::BuildCamera(top, runner->transform());
    // FlyingPoints makes its own object the parent of both pools when it awakes, so it has to sit
    // on the camera's layer itself for the sprites to appear there.
    FlyingPoints* points = camera.layer->gameObject()->AddComponent<FlyingPoints>();
    points->PosGem = camera.gemTarget;
    points->ComboTarget = camera.comboTarget;
    // The gem pool gets the builder function itself, while the combo template is produced by a
    // call here, because it depends on the camera rig's finish effect.
    points->gems.prefab = &gameplayscene::BuildPointGem;
    points->combos.prefab = gameplayscene::ComboFxTemplate(camera.finishfx);

    GameObject* audio = Node(top, "PlayAudio");
    auto* source = audio->AddComponent<engine::AudioSource>();
    // One mixer group, shared by the audio source and the controller's `audiomix`, so what the
    // controller changes on the group applies to what this source plays.
    auto mixer = std::make_shared<engine::AudioMixerGroup>();
    mixer->name = "Play";
    mixer->audioMixer = std::make_shared<engine::AudioMixer>("PlayMixer");
    source->outputAudioMixerGroup = mixer;

    GameObject* confetti = Node(top, "ConfettiEf", {0, 0, 20});
    auto* confettiFx = confetti->AddComponent<engine::ParticleSystem>();
    confettiFx->burstCount = 80;
    confettiFx->startSpeed = 6.0f;

    // The gate-pass light: a flash of the track line's blue under the ball at every gate passed.
    GameObject* ledLight = Node(runner->transform(), "FxLedLight", {0, -PlayConfig::kOrbitRadius, 1.0f});
    auto* ledFx = ledLight->AddComponent<engine::ParticleSystem>();
    ledFx->burstCount = 24;
    ledFx->duration = 0.1f;
    ledFx->startSpeed = 3.0f;
    ledFx->startLifetime = 0.35f;
    ledFx->startSize = 0.15f;
    ledFx->shapeRadius = 0.4f;
    ledFx->startColor = {0.0f, 0.62f, 1.0f, 1.0f};

    // The pick-up blip and the rising call of fever.
    auto* eatGem = Node(top, "SoundEatGem")->AddComponent<engine::AudioSource>();
    eatGem->clip = sfx::Synthesize("EatGem", {{1800, 2400, 0.06f, 0}, {2400, 2700, 0.08f, 0.04f}}, 0.35f);
    auto* feverSound = Node(top, "feversound")->AddComponent<engine::AudioSource>();
    feverSound->clip = sfx::Synthesize(
        "FeverStart", {{300, 1200, 0.5f, 0}, {600, 600, 0.15f, 0.1f}, {900, 900, 0.15f, 0.25f}, {1200, 1200, 0.4f, 0.4f}},
        0.3f);

    // Needs the player, so it follows the ball rig. It can precede the controller because its
    // buttons look the controller up only when pressed.
    const Hud hud = BuildPlayDisplay(top, player, "StarOff");

    // The controller comes last, so everything it reaches has had its Awake when it resets the run.
    InGameControl* ctrl = root->AddComponent<InGameControl>();
    // From here on the controller's fields are filled, after AddComponent has returned. Anything
    // in InGameControl that runs during that call still finds them empty and must not depend on
    // them.
    Wire(ctrl, hud);
    ctrl->Player = player;
    ctrl->Tranf = runner->transform();
    ctrl->AdSource = source;
    ctrl->audiomix = mixer;
    ctrl->GamePlayControl = root;
    ctrl->CamPlayer = camera.control->transform();
    // A function, not a finished object: gates are built on demand and collected under `Parent`,
    // so the scene starts without any.
    ctrl->Door = &gameplayscene::BuildGate;
    ctrl->Parent = gates->transform();
    ctrl->EndDoor = endGate->transform();
    ctrl->EndDoorFake = decoy->transform();
    ctrl->Phasedoor = phase->transform();
    ctrl->PosInstan = spawn->transform();
    ctrl->PosAtv = retire->transform();
    ctrl->PointReset = snowReset->transform();
    ctrl->ManSnows = snowmen;
    ctrl->StyleBgs = styleBgs;
    ctrl->LstColor = {{0.10f, 0.12f, 0.25f, 1}, {0.20f, 0.05f, 0.25f, 1}, {0.05f, 0.20f, 0.25f, 1},
                      {0.05f, 0.05f, 0.15f, 1}, {0.55f, 0.70f, 0.85f, 1}, {0.35f, 0.05f, 0.05f, 1},
                      {0.85f, 0.55f, 0.60f, 1}, {0.20f, 0.08f, 0.02f, 1}, {0.10f, 0.05f, 0.30f, 1},
                      {0.95f, 0.75f, 0.40f, 1}};
    // All gem rows are made up front and hidden. They belong to the track, not the runner, so the
    // ball moves past them.
    for (int i = 0; i < PlayConfig::kGemRows; ++i) ctrl->LtGemBonus.push_back(GemRow(track->transform(), i));
    // "Line" is also the material name of the light strip on the runner; keep the two names the
    // same.
    ctrl->LineColor.name = "Line";
    ctrl->GlassMt.name = "Glass";
    ctrl->LightLine.name = "LightLine";
    ctrl->Thorn.name = "Thorn";
    ctrl->ConfettiEf = confettiFx;
    ctrl->FxLedLight = ledFx;
    ctrl->SoundEatGem = eatGem;
    ctrl->feversound = feverSound;
    // Hands over the widgets that Wire left out.
    WireEndOfRun(ctrl, hud.endOfRun);
}
