// The opening sequence after the merge: the splash percentage and the first load of the menu.
//
// A first run goes to the menu 0.3 s after "open_game" (the menu starts the tutorial song). Later
// runs count the bar up to 100 in 0.005 s steps (each step lasts at least one frame) and then open
// the menu. The online catalog road has the bar climb to 50..69 while it fetches; both counters
// advance the same Numberic. Whichever way, the menu is loaded once per process.
#include "data/database.h"

#include <optional>
#include <string>
#include <utility>

#include "data/Data.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kMenuScene = 1;

void LogToCloud(const char* event) {
    if (const auto& log = database::Services().cloudEvent) log(event);
}

// "57<size=20>%</size>"
std::string SplashText(int percent) { return std::to_string(percent) + "<size=20>%</size>"; }

// Loads the menu and reports it; a second request in the same process is refused.
void OpenMenu(bool& requested) {
    if (requested) {
        engine::Debug::LogWarning("database: the menu was already opened; a second opening is ignored");
        return;
    }
    requested = true;
    engine::Debug::Log("database: start-up done, opening the menu");
    engine::SceneManager::LoadScene(kMenuScene);
    LogToCloud(Data::headphone_suggestion);
}

}  // namespace

engine::Coroutine database::startGame() {
    LogToCloud(Data::open_game);
    LogToCloud(Data::zyl_logo);
    co_await engine::WaitForSeconds(0.3f);
    if (engine::PlayerPrefs::HasKey(Data::FirstLogin)) {
        // A named routine: GCC 12 may destroy a temporary inside a co_await operand twice.
        engine::Coroutine count = Loading(100, 0.005f);
        co_await std::move(count);
    } else {
        OpenMenu(menuSceneRequested_);
    }
}

engine::Coroutine database::Loading(int target, float step) {
    while (true) {
        ++Numberic;
        if (engine::Text* number = Number.get()) {
            number->richText = true;
            number->text = SplashText(Numberic);
        }
        if (engine::Image* bar = processing.get()) bar->fillAmount = static_cast<float>(Numberic) / 100.0f;
        co_await engine::WaitForSeconds(step);
        if (Numberic >= target) {
            // The runtime is asked to give back free memory here on phones; our allocator needs no
            // such hint.
            if (target == 100) OpenMenu(menuSceneRequested_);
            co_return;
        }
    }
}
