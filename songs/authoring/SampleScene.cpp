/*
 * Builds the note sample screen in code and registers it with the scene manager.
 * RegisterSampleScene only hands over the builder; BuildSampleScene creates the objects when the
 * scene is loaded. The visible parts go under one canvas, while the audio source and the beat
 * analyser are objects of their own. The Sample component is added last, because it is given
 * references to all the parts it drives, and only then is the Load button connected to it.
 */
#include "songs/authoring/SampleScene.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "songs/OnsetDetector.h"
#include "songs/RhythmAnalyzer.h"
#include "songs/authoring/Sample.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;
namespace anchor = engine::ui::anchor;

constexpr int kMenuSceneIndex = 1;

// The developer screens' button: dark slate, with a large caption.
const ui::ButtonLook kButton{"Button", Color(0.25f, 0.3f, 0.45f, 1.0f), {44, false, "Text"}};
constexpr Vector2 kButtonSize{760.0f, 130.0f};

}  // namespace

void RegisterSampleScene() { engine::SceneManager::RegisterScene(kSampleSceneIndex, kSampleSceneName, &BuildSampleScene); }

void BuildSampleScene() {
    GameObject* canvas = GameObject::CreateUI(kSampleSceneName);
    canvas->AddComponent<engine::Canvas>();
    ui::Paint(ui::At("Background", canvas->transform(), anchor::Center, {0.0f, 0.0f},
                     {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight}),
              "", Color(0.06f, 0.06f, 0.1f, 1.0f));
    ui::Label(ui::At("Title", canvas->transform(), anchor::Center, {0.0f, 800.0f}, {1000.0f, 140.0f}), "Note sample", 64);

    // One object carries both the painted box and the input field; its typed text and its
    // placeholder are two child labels of the same size, so they sit in the same place.
    GameObject* pathObject = ui::At("Path", canvas->transform(), anchor::Center, {0.0f, 560.0f}, {900.0f, 110.0f});
    ui::Paint(pathObject, "", Color(0.15f, 0.15f, 0.2f, 1.0f));
    auto* field = pathObject->AddComponent<engine::InputField>();
    constexpr Vector2 kFieldText{880.0f, 110.0f};
    field->textComponent = ui::Label(ui::At("Text", pathObject->transform(), anchor::Center, {0.0f, 0.0f}, kFieldText), "", 36);
    auto* hint = ui::Label(ui::At("Placeholder", pathObject->transform(), anchor::Center, {0.0f, 0.0f}, kFieldText),
                           "path of an MP3 file", 36, engine::TextAnchor::MiddleCenter, Color(0.6f, 0.6f, 0.6f, 1.0f));
    field->placeholder = hint;

    // No click action yet, since the Sample it calls does not exist at this point; the listener is
    // added at the end of the builder.
    engine::Button* load = ui::MakeButton("Load", canvas->transform(), anchor::Center, {0.0f, 400.0f}, kButtonSize, kButton,
                                          "Load and find the notes", {});
    engine::Text* status = ui::Label(ui::At("Status", canvas->transform(), anchor::Center, {0.0f, 260.0f}, {1000.0f, 120.0f}), "", 34);

    GameObject* targetObject = ui::At("Target", canvas->transform(), anchor::Center, {0.0f, -100.0f}, {300.0f, 300.0f});
    ui::Paint(targetObject, "", Color(0.95f, 0.75f, 0.2f, 1.0f));
    // Starts at the rest scale, so Update has nothing to ease before the first pulse. The 300 by
    // 300 square shows as a bar 300 wide and 30 high, and a pulse stretches it to 600.
    targetObject->transform()->localScale = engine::Vector3(Sample::ORIGIN_SCALE.x, Sample::ORIGIN_SCALE.y, 0.0f);

    engine::Button* menu = ui::MakeButton("Menu", canvas->transform(), anchor::Center, {0.0f, -600.0f}, kButtonSize, kButton,
                                          "Back to the menu", {});
    menu->onClick.AddListener([] { engine::SceneManager::LoadScene(kMenuSceneIndex); });

    GameObject* audio = GameObject::Create("NoteSampleAudio");
    auto* source = audio->AddComponent<engine::AudioSource>();

    GameObject* generator = GameObject::Create("NoteGenerator");
    auto* analyzer = generator->AddComponent<Palvert::RhythmAnalyzer>();
    generator->AddComponent<Palvert::OnsetDetector>();
    // Sample::GenerateNotes activates this object just before it starts an analysis, so it can
    // stay inactive until then.
    generator->SetActive(false);

    // Sample sits on the canvas that also holds the Load button, so the raw pointer captured by
    // the click listener refers to a component of the same object tree.
    auto* sample = canvas->AddComponent<Sample>();
    sample->target = targetObject->transform();
    sample->source = source;
    sample->input = field;
    sample->downloadBtn = load;
    sample->status = status;
    sample->noteGenerator = analyzer;
    load->onClick.AddListener([sample] { sample->LoadFromPath(); });
}
