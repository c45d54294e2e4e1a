#include "app/HomeAutoRun.h"

#include <optional>

#include "data/database.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ControllMenu.h"
#include "play/InGameControl.h"
#include "play/ResultGameControl.h"

namespace {

// The text of the message pop-up while it shows, else nothing.
std::optional<std::string> PopupText() {
    const ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr || !menu->panelOutOF || !menu->panelOutOF->activeInHierarchy()) return std::nullopt;
    return menu->txtoutof ? menu->txtoutof->DisplayText() : std::string();
}

// The loading panel shows: the press started the song, which now loads.
bool Loading() {
    const ControllMenu* menu = ControllMenu::Instance;
    return menu != nullptr && menu->LoadingGame && menu->LoadingGame->activeInHierarchy();
}

bool Playing() {
    const InGameControl* play = InGameControl::Instance;
    return play && play->GamePlayControl && play->GamePlayControl->activeInHierarchy();
}

// The home screen shows and nothing stands over it or is on its way.
bool HomeIdle() {
    const ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr || !menu->gameObject()->activeInHierarchy()) return false;
    return !Loading() && !PopupText() && !Playing();
}

std::string Seconds(float seconds) { return std::to_string(static_cast<int>(seconds)) + " s"; }

int SavedSong() { return database::Instance ? database::Instance->dataConfig.lastSongPlay : -1; }

}  // namespace

void HomeAutoRun::RunEnded() { runEnded_ = true; }

void HomeAutoRun::Enter(Phase phase) {
    phase_ = phase;
    inPhase_ = 0.0f;
}

void HomeAutoRun::Finish(bool ok, const std::string& why) {
    Enter(Phase::Done);
    if (onDone) onDone(ok, why);
}

void HomeAutoRun::Update() {
    inPhase_ += engine::Time::unscaledDeltaTime;
    switch (phase_) {
        case Phase::WaitHome: {
            if (runEnded_) {
                // The result is in: home, as the result screen's home button takes the player.
                runEnded_ = false;
                ResultGameControl* result = ResultGameControl::Instance;
                if (result != nullptr && result->gameObject()->activeInHierarchy()) {
                    result->Home();
                } else if (InGameControl* play = InGameControl::Instance) {
                    play->Home();  // a run reported without its result panel (stuck, or late)
                }
                returning_ = true;
                idle_ = 0.0f;
                inPhase_ = 0.0f;
                return;
            }
            if (returning_ && HomeIdle()) {
                returning_ = false;
                if (onTrace) onTrace("home shown song=" + std::to_string(SavedSong()));
                if (cdRun_) ++cdRunsHome_;
                cdRun_ = false;
                if (cdRuns > 0 && cdRunsHome_ >= cdRuns) {
                    Finish(true, {});
                    return;
                }
            }
            if (!HomeIdle()) {
                idle_ = 0.0f;
                // A run of its own (the first run's tutorial) is played and followed home.
                const bool playing = Playing();
                if (!playing && inPhase_ > timeout)
                    Finish(false, "the home screen did not come back within " + Seconds(timeout) +
                                      " (a panel or pop-up stands over it)");
                if (playing) inPhase_ = 0.0f;
                return;
            }
            idle_ += engine::Time::unscaledDeltaTime;
            if (idle_ < 1.0f) return;  // let the menu music start, as a player would look first
            ControllMenu* menu = ControllMenu::Instance;
            const engine::GameObject* cd = menu->cd ? menu->cd->gameObject() : nullptr;
            if (cd == nullptr) {
                Finish(false, "the home screen has no CD to press");
                return;
            }
            engine::Canvas::ForceUpdateCanvases();
            const engine::Vector2 centre = engine::ui::CanvasRect(cd->transform()).center();
            engine::Input::InjectTouch(kFinger, engine::TouchPhase::Began, engine::Canvas::CanvasToScreen(centre));
            if (onTrace) onTrace("cd pressed song=" + std::to_string(SavedSong()));
            Enter(Phase::Pressing);
            return;
        }
        case Phase::Pressing: {
            ControllMenu* menu = ControllMenu::Instance;
            const engine::GameObject* cd = menu && menu->cd ? menu->cd->gameObject() : nullptr;
            if (cd == nullptr) {
                Finish(false, "the home screen has no CD to press");
                return;
            }
            const engine::Vector2 centre = engine::ui::CanvasRect(cd->transform()).center();
            engine::Input::InjectTouch(kFinger, engine::TouchPhase::Ended, engine::Canvas::CanvasToScreen(centre));
            cdRun_ = true;
            loadingSeen_ = false;
            Enter(Phase::Playing);
            return;
        }
        case Phase::Playing:
            if (runEnded_) {
                Enter(Phase::WaitHome);
                return;
            }
            // The press may start nothing, or open a panel instead of play (a locked song asks
            // to be unlocked first): nobody will close it, so the run cannot go on.
            if (Playing()) {
                inPhase_ = 0.0f;
            } else if (Loading()) {
                loadingSeen_ = true;
            } else if (const auto popup = PopupText()) {
                // A pop-up after the loading panel is the loader's failure; one without it
                // refused the press (no gems or no connection for a locked song).
                Finish(false, (loadingSeen_ ? "the song did not load: " + *popup
                                            : "pressing the CD started no run: the home screen says \"" + *popup + "\"") +
                                  " song=" + std::to_string(SavedSong()));
            } else if (inPhase_ > timeout) {
                Finish(false, "pressing the CD started no run within " + Seconds(timeout) +
                                  (HomeIdle() ? std::string() : " (a panel opened instead: the song may be locked)") +
                                  " song=" + std::to_string(SavedSong()));
            }
            return;
        case Phase::Done:
            return;
    }
}
