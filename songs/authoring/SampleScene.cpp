#include "songs/authoring/SampleScene.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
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

constexpr int kMenuSceneIndex = 1;

GameObject* Ui(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* r = static_cast<engine::RectTransform*>(go->transform());
    r->anchorMin = r->anchorMax = {0.5f, 0.5f};
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return go;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size, const std::string& text,
                    int fontSize) {
    auto* t = Ui(parent, name, pos, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

engine::Button* ButtonAt(engine::Transform* parent, const std::string& name, Vector2 pos, const std::string& caption) {
    const Vector2 size{760.0f, 130.0f};
    GameObject* go = Ui(parent, name, pos, size);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = "Button";
    image->color = Color(0.25f, 0.3f, 0.45f, 1.0f);
    image->raycastTarget = true;
    auto* button = go->AddComponent<engine::Button>();
    Label(go->transform(), "Text", {0.0f, 0.0f}, size, caption, 44);
    return button;
}

}  // namespace

void RegisterSampleScene() { engine::SceneManager::RegisterScene(kSampleSceneIndex, kSampleSceneName, &BuildSampleScene); }

void BuildSampleScene() {
    GameObject* canvas = GameObject::CreateUI(kSampleSceneName);
    canvas->AddComponent<engine::Canvas>();
    Ui(canvas->transform(), "Background", {0.0f, 0.0f}, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight})
        ->AddComponent<engine::Image>()
        ->color = Color(0.06f, 0.06f, 0.1f, 1.0f);
    Label(canvas->transform(), "Title", {0.0f, 800.0f}, {1000.0f, 140.0f}, "Note sample", 64);

    GameObject* pathObject = Ui(canvas->transform(), "Path", {0.0f, 560.0f}, {900.0f, 110.0f});
    auto* pathBack = pathObject->AddComponent<engine::Image>();
    pathBack->color = Color(0.15f, 0.15f, 0.2f, 1.0f);
    pathBack->raycastTarget = true;
    auto* field = pathObject->AddComponent<engine::InputField>();
    field->textComponent = Label(pathObject->transform(), "Text", {0.0f, 0.0f}, {880.0f, 110.0f}, "", 36);
    auto* hint = Label(pathObject->transform(), "Placeholder", {0.0f, 0.0f}, {880.0f, 110.0f}, "path of an MP3 file", 36);
    hint->color = Color(0.6f, 0.6f, 0.6f, 1.0f);
    field->placeholder = hint;

    engine::Button* load = ButtonAt(canvas->transform(), "Load", {0.0f, 400.0f}, "Load and find the notes");
    engine::Text* status = Label(canvas->transform(), "Status", {0.0f, 260.0f}, {1000.0f, 120.0f}, "", 34);

    GameObject* targetObject = Ui(canvas->transform(), "Target", {0.0f, -100.0f}, {300.0f, 300.0f});
    targetObject->AddComponent<engine::Image>()->color = Color(0.95f, 0.75f, 0.2f, 1.0f);
    targetObject->transform()->localScale = engine::Vector3(Sample::ORIGIN_SCALE.x, Sample::ORIGIN_SCALE.y, 0.0f);

    engine::Button* menu = ButtonAt(canvas->transform(), "Menu", {0.0f, -600.0f}, "Back to the menu");
    menu->onClick.AddListener([] { engine::SceneManager::LoadScene(kMenuSceneIndex); });

    GameObject* audio = GameObject::Create("NoteSampleAudio");
    auto* source = audio->AddComponent<engine::AudioSource>();

    GameObject* generator = GameObject::Create("NoteGenerator");
    auto* analyzer = generator->AddComponent<Palvert::RhythmAnalyzer>();
    generator->AddComponent<Palvert::OnsetDetector>();
    generator->SetActive(false);

    auto* sample = canvas->AddComponent<Sample>();
    sample->target = targetObject->transform();
    sample->source = source;
    sample->input = field;
    sample->downloadBtn = load;
    sample->status = status;
    sample->noteGenerator = analyzer;
    load->onClick.AddListener([sample] { sample->LoadFromPath(); });
}
