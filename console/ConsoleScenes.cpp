/*
 * Assembles the console's objects and the two developer screens in code. Each screen starts from
 * Screen, which makes the canvas root, and its builder then hangs buttons, panels and helper
 * objects below that root. Button handlers capture plain pointers to objects and components of the
 * same tree, so they belong together and go together when Close destroys the root. The same
 * builders serve both ways in: OpenDeveloperScreen calls them directly, and RegisterConsoleScenes
 * hands them to the scene manager.
 */
#include "console/ConsoleScenes.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/CellItem.h"
#include "console/DeveloperSwitch.h"
#include "console/GMCommandMobileConsole.h"
#include "console/GlobalCallFunc.h"
#include "console/TestFunction.h"
#include "console/UIDemoSceme.h"
#include "console/testaudiomix.h"
#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdsBannerControl.h"
#include "services/AdsManagerDemo.h"
#include "services/AnalyticsManagerDemo.h"

namespace Tarq::GMConsole {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;
namespace anchor = engine::ui::anchor;

// The developer screens' button: dark slate, with a large caption.
const ui::ButtonLook kButton{"Button", Color(0.25f, 0.3f, 0.45f, 1.0f), {44, false, "Text"}};
constexpr Vector2 kButtonSize{760.0f, 130.0f};

// The screens' buttons stand in one centred column.
engine::Button* ButtonAt(engine::Transform* parent, const std::string& name, Vector2 pos, const std::string& caption,
                         std::function<void()> onClick) {
    return ui::MakeButton(name, parent, anchor::Center, pos, kButtonSize, kButton, caption, std::move(onClick));
}

constexpr Vector2 kScreenSize{engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};

// Low enough that the frame-rate box in the window's top left corner (80, 40, 75 × 50 pixels) stays
// above it, in a small window as in a large one.
engine::Text* Title(GameObject* screen, const std::string& title, int size) {
    return ui::Label(ui::At("Title", screen->transform(), anchor::Center, {0.0f, 720.0f}, {1000.0f, 140.0f}), title, size);
}

// The name given here is the one OpenDeveloperScreen searches for, so a screen's root has to carry
// its scene name for the check against a second copy to work. The backdrop is added first, so what
// the builder adds later lies over it.
GameObject* Screen(const std::string& name, const std::string& title) {
    GameObject* canvas = GameObject::CreateUI(name);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kDeveloperScreenOrder;
    // A raycast target: nothing of the game under the screen takes a press.
    ui::Paint(ui::At("Background", canvas->transform(), anchor::Center, {0.0f, 0.0f}, kScreenSize), "",
              Color(0.06f, 0.06f, 0.1f, 1.0f));
    Title(canvas, title, 64);
    return canvas;
}

// The panel is left active and in order of creation; buttons added to the canvas afterwards would
// lie over it, which is why BuildDemoScene moves its panels to the end.
GameObject* Panel(GameObject* canvas, const std::string& name, const std::string& title) {
    GameObject* panel = ui::At(name, canvas->transform(), anchor::Center, {0.0f, 0.0f}, kScreenSize);
    ui::Paint(panel, "", Color(0.04f, 0.04f, 0.07f, 1.0f));  // opaque: the screen's own buttons never show through
    Title(panel, title, 60);
    return panel;
}

// One second of a 440 Hz tone for the sound test.
std::shared_ptr<engine::AudioClip> Tone() {
    constexpr int kRate = 44100;
    std::vector<float> samples(kRate);
    // 440 whole cycles fit into the one second of samples, so the end meets the start without a
    // jump when the clip loops, as it does in the sound test. The factor 0.2 keeps the peaks at a
    // fifth of full scale.
    for (int i = 0; i < kRate; ++i) samples[i] = 0.2f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / kRate);
    return engine::AudioClip::FromSamples("tone", 1, kRate, std::move(samples)).clip;
}

}  // namespace

// Makes two separate objects; the switch holds a plain pointer to the console component, so the
// console has to exist first and has to outlive the switch's use of it.
GameObject* AddDeveloperConsole() {
    GameObject* console = GameObject::Create("GMCommand");
    auto* gm = console->AddComponent<GMCommandMobileConsole>();
    gm->render = true;
    GameObject* switchObject = GameObject::Create("DeveloperSwitch");
    switchObject->AddComponent<DeveloperSwitch>()->console = gm;
    return console;
}

bool OpenDeveloperScreen(const char* name) {
    // The lookup goes by object name over the running scene and comes before the choice of
    // builder, so an open screen is never built twice.
    if (engine::GameObject::Find(name) != nullptr) return false;
    // Compared as string_view to match the characters; comparing the pointers would only match the
    // very same constant. The name must not be null.
    if (std::string_view(name) == kDemoSceneName) BuildDemoScene();
    else if (std::string_view(name) == kTestSceneName) BuildTestScene();
    else return false;
    return true;
}

void RegisterConsoleScenes() {
    engine::SceneManager::RegisterScene(kDemoSceneIndex, kDemoSceneName, &BuildDemoScene);
    engine::SceneManager::RegisterScene(kTestSceneIndex, kTestSceneName, &BuildTestScene);
}

// Works in three stages: the two panels with their contents, then the screen's own buttons, then
// the reordering that puts the panels on top.
void BuildDemoScene() {
    GameObject* canvas = Screen(kDemoSceneName, "Services demo");
    auto* demo = canvas->AddComponent<UIDemoSceme>();

    // The advertisement panel drives the ad front with its own demo gems ("AdsDemo").
    GameObject* ads = AdsManagerDemo::Build(canvas->transform())->gameObject()->transform()->parent()->gameObject();

    GameObject* analytics = Panel(canvas, "AnalyticsDemo", "Analytics");
    auto* events = analytics->AddComponent<AnalyticsManagerDemo>();
    // Each row pairs a caption, used as the object name too, with the method its button calls; a
    // further event needs only a row here and room in the column.
    const std::pair<const char*, void (AnalyticsManagerDemo::*)()> kEventButtons[] = {
        {"Send to all", &AnalyticsManagerDemo::OnClickSendAll},
        {"Engine only", &AnalyticsManagerDemo::OnClickSendEngine},
        {"Cloud only", &AnalyticsManagerDemo::OnClickSendCloud},
        {"Attribution only", &AnalyticsManagerDemo::OnClickSendAttribution},
        {"Social", &AnalyticsManagerDemo::OnClickSendSocial},
        {"No parameters", &AnalyticsManagerDemo::OnClickNoParams},
        {"One parameter", &AnalyticsManagerDemo::OnClickOneParam},
        {"All parameters", &AnalyticsManagerDemo::OnClickAllParams},
    };
    // Eight buttons 150 apart run from 600 down to -450. At a height of 130 that leaves gaps of 20
    // and keeps the last one clear of Back at -600.
    float y = 600.0f;
    for (const auto& [caption, method] : kEventButtons) {
        // The method pointer is copied into the handler because the table is local and gone by the
        // time a button is pressed.
        ButtonAt(analytics->transform(), caption, {0.0f, y}, caption, [events, click = method] { (events->*click)(); });
        y -= 150.0f;
    }
    // Back only deactivates the panel, so it can be shown again with its contents; Close on the
    // screen itself destroys everything.
    ButtonAt(analytics->transform(), "Back", {0.0f, -600.0f}, "Back", [analytics] { analytics->SetActive(false); });

    // The ads pointer is the parent of the object that carries the AdsManagerDemo component, not
    // that object itself.
    demo->adsDemo = ads;
    demo->analyticsDemo = analytics;
    ButtonAt(canvas->transform(), "Ads", {0.0f, 400.0f}, "Advertisements", [demo] { demo->OnClickAdsScene(); });
    ButtonAt(canvas->transform(), "Analytics", {0.0f, 230.0f}, "Analytics", [demo] { demo->OnClickAnalyticScene(); });
    ButtonAt(canvas->transform(), "GM", {0.0f, 60.0f}, "Show or hide the console", [demo] { demo->OnShowHideGM(); });
    // The stand-alone banner: the network's standard banner at the bottom, with the banner test's
    // own app key and without the ad front. Once is enough: it stays while the screen is open.
    ButtonAt(canvas->transform(), "BannerTest", {0.0f, -110.0f}, "Banner test", [canvas] {
        // Checked at each press by the child's name, so the name here and the one given to Create
        // must stay the same. As a child of the canvas the banner object goes away with the
        // screen.
        if (canvas->transform()->Find("AdsBannerControl") == nullptr)
            GameObject::Create("AdsBannerControl", canvas)->AddComponent<AdsBannerControl>();
    });
    ButtonAt(canvas->transform(), "Close", {0.0f, -600.0f}, "Close", [canvas] { engine::Destroy(canvas); });
    // The panels lie over the buttons; they are hidden when the screen starts.
    ads->transform()->SetAsLastSibling();
    // Moved after the ads panel, so analytics is the upper one if both are active.
    analytics->transform()->SetAsLastSibling();
}

void BuildTestScene() {
    GameObject* canvas = Screen(kTestSceneName, "Console test");

    // GlobalCallFunc and the TestFunction it is given sit on one object below the canvas.
    GameObject* calls = GameObject::Create("GlobalCallFunc", canvas);
    auto* global = calls->AddComponent<GlobalCallFunc>();
    global->testFunc = calls->AddComponent<TestFunction>();
    ButtonAt(canvas->transform(), "Test1", {0.0f, 560.0f}, "Test1: count the test methods", [global] { global->Test1(); });
    ButtonAt(canvas->transform(), "Test2", {0.0f, 400.0f}, "Test2: message Test1", [global] { global->Test2(); });
    ButtonAt(canvas->transform(), "Test3", {0.0f, 240.0f}, "Test3: message Test2 \"abcd\"", [global] { global->Test3(); });

    // The cells are centred at x = -300, 0 and 300; with a width of 240 they stand 60 apart.
    for (int i = 0; i < 3; ++i) {
        GameObject* cell =
            ui::At("Cell" + std::to_string(i), canvas->transform(), anchor::Center, {-300.0f + 300.0f * i, 40.0f}, {240.0f, 120.0f});
        ui::Paint(cell, "", Color(0.2f, 0.2f, 0.25f, 1.0f));
        auto* item = cell->AddComponent<CellItem>();
        item->IDtxt = ui::Label(ui::At("ID", cell->transform(), anchor::Center, {0.0f, 0.0f}, {240.0f, 120.0f}), "", 48);
        // Called after IDtxt is set, so the label is there when the cell is set up. The cells are
        // numbered 1 to 3.
        item->SetUpCell(i + 1);
    }

    GameObject* sound = GameObject::Create("SoundTest", canvas);
    auto* source = sound->AddComponent<engine::AudioSource>();
    source->clip = Tone();
    source->loop = true;
    // The source and testaudiomix share this one group, so a change made through the component's
    // audiomix reaches the group the tone is routed to.
    auto group = std::make_shared<engine::AudioMixerGroup>();
    group->name = "Test";
    group->audioMixer = std::make_shared<engine::AudioMixer>("TestMixer");
    source->outputAudioMixerGroup = group;
    sound->AddComponent<testaudiomix>()->audiomix = group;
    ButtonAt(canvas->transform(), "Sound", {0.0f, -160.0f}, "Play the pitch test (A: two thirds)", [source] {
        // The handler asks the source instead of keeping a flag of its own; as the clip loops, a
        // second press is what stops it.
        if (source->isPlaying()) source->Stop();
        else source->Play();
    });
    // The note sample screen is registered by the game under this name; it replaces the scene.
    ButtonAt(canvas->transform(), "NoteSample", {0.0f, -330.0f}, "Note sample screen",
             [] { engine::SceneManager::LoadScene("NoteSample"); });
    ButtonAt(canvas->transform(), "Close", {0.0f, -600.0f}, "Close", [canvas] { engine::Destroy(canvas); });
}

}  // namespace Tarq::GMConsole
