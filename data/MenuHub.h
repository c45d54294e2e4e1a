// data/MenuHub.h — what the home screen lends the rest of the game: its music source, its root and
// panels, the beat analyser of the own-song import, and the calls the song loader, play and the
// services make on it (the message pop-up, the gem counters, the panels).
//
// The home screen (ControllMenu) owns one hub, fills its calls when it is created and makes it
// `Current` while it exists; its fields of the same names are views of the hub. Code below the
// menus reaches the home screen only through here: without a current hub (tools, some tests)
// there is no menu music and no pop-up, and each call below does nothing.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/Weak.h"

namespace engine {
class AudioSource;
class GameObject;
class Behaviour;
}  // namespace engine
namespace Palvert {
class RhythmAnalyzer;
}

struct MenuHub {
    // The hub of the live home screen; null while there is none.
    static inline MenuHub* Current = nullptr;

    engine::Behaviour* owner = nullptr;              // the home screen controller itself
    engine::Weak<engine::AudioSource> audioBG;       // the menu music source (and the song loader's target)
    engine::Weak<engine::GameObject> Vornell;        // the menu's root, alive across scene loads
    engine::Weak<engine::GameObject> LoadingGame;    // the loading panel
    engine::Weak<engine::GameObject> BgMainMenu;     // the menu backdrop; play hides it
    engine::Weak<engine::GameObject> LoadMp3;        // spinner of the row whose audio is being fetched
    engine::Weak<Palvert::RhythmAnalyzer> analyzer;  // the own-song import's beat analyser
    bool MusicOn = false;  // audio being loaded for the menu plays when it is ready

    // The home screen's answers; each is empty until the home screen sets it.
    std::function<void(const std::string&)> showMessage;       // the one-line message pop-up
    std::function<void()> gemsChanged;                          // the gem counters show the balance
    std::function<void(const std::string&)> showPopup;          // a panel of the panels animator
    std::function<void(engine::GameObject*)> togglePanel;       // shown <-> hidden, with the click
    std::function<std::string(int)> barSprite;                  // a song row's bar sprite by theme
    std::function<void(const std::string&, const std::string&)> importSong;  // path, song name

    void ShowMessage(const std::string& text) const {
        if (showMessage) showMessage(text);
    }
    void GemsChanged() const {
        if (gemsChanged) gemsChanged();
    }
    void ShowPopup(const std::string& panel) const {
        if (showPopup) showPopup(panel);
    }
    void TogglePanel(engine::GameObject* panel) const {
        if (togglePanel) togglePanel(panel);
    }
    std::string BarSprite(int id) const { return barSprite ? barSprite(id) : std::string(); }
    void ImportSong(const std::string& path, const std::string& name) const {
        if (importSong) importSong(path, name);
    }
};

// The gem counters of the live home screen show the balance (nothing without one).
inline void MenuGemsChanged() {
    if (MenuHub::Current) MenuHub::Current->GemsChanged();
}
