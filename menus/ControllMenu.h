// menus/ControllMenu.h — the home screen controller, and the hub of shared menu state.
//
// One ControllMenu lives on the menu scene and, through `Instance`, holds the state the rest of the
// game reads and writes directly: the message pop-up, the menu music source, the hand-over switch
// to the loading panel, the note times of the song about to be played, the endless-mode and
// tutorial flags and the current song.
//
// This is the part of the controller the song loader and play build on: the shared fields and the
// song start (`SetSongplay`). The rest of the home screen (the song list, the panels, the shops,
// the theme look) joins it in further files of this folder.
//
// Threads: everything is main-thread state, except `_queDataSong` while a beat analysis runs: the
// analysis appends its onset times from its own thread, and nothing else touches the list until
// the analyser reports that it is done.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine
namespace Palvert {
class RhythmAnalyzer;
}

class ControllMenu : public engine::MonoBehaviour {
public:
    // The single instance: set in Awake, cleared in OnDestroy.
    static inline ControllMenu* Instance = nullptr;

    // ---- Shared state, in the order the scene wires it ------------------------------------------

    // The menu music source: the current song, its preview, and where the song loader puts the
    // chosen song's audio.
    engine::Weak<engine::AudioSource> audioBG;
    int lastMusic = 0;   // the song whose audio is in audioBG
    int lastsong = 0;    // the menu's current song; its saved twin is dataConfig.lastSongPlay
    int countSong = 0;   // catalog songs, counted when the menu is enabled
    engine::Weak<engine::GameObject> panelOutOF;  // the one-line message pop-up...
    engine::Weak<engine::Text> txtoutof;          // ...and its text
    engine::Weak<engine::GameObject> Vornell;     // the menu's root, alive across scene loads
    engine::Weak<engine::GameObject> LoadingGame; // the loading panel: showing it starts the hand-over to play
    engine::Weak<engine::GameObject> BgMainMenu;  // the menu backdrop; play hides it
    engine::Weak<engine::GameObject> LoadMp3;     // spinner of the row whose audio is being fetched

    // Note times of the song about to be played, in seconds from the start of its played part.
    // Written by the song loader and the beat analysis, read by play.
    std::vector<float> _queDataSong;
    std::vector<float>& QueDataSong() { return _queDataSong; }

    bool IsTutorial = false;  // the run about to start is the first-run tutorial
    bool MusicOn = false;     // audio being loaded by SetSongplay or a preview plays when ready
    bool _enlessmode = false; // the run about to start is in endless mode
    bool EnlessMode() const { return _enlessmode; }
    void EnlessMode(bool value) { _enlessmode = value; }
    float timescaleback = 1.0f;  // time scale kept while the ball stands at a wall
    float TimeScaleReview() const { return timescaleback; }
    void TimeScaleReview(float value) { timescaleback = value; }

    // The beat analyser of the own-song import; its object is shown only while it analyses.
    engine::Weak<Palvert::RhythmAnalyzer> analyzer;

    // ---- Operations ----------------------------------------------------------------------------

    bool StateMusic() const { return MusicOn; }

    // Shows the message pop-up with `text` (the game's own texts, which may carry size markup).
    // Without a pop-up in the scene the text goes to the log instead, so it is never lost.
    void ShowMessage(const std::string& text);

    // Has the song loader fetch song `index`'s audio into `Aud` (the menu source when null),
    // playing it once loaded when `Isplay` is set, else leaving it paused. `index` is into the
    // own-song list while dataConfig.IsSelectMySong is set, else into the catalog; an index
    // outside its list is logged and loads nothing.
    void SetSongplay(int index, bool Isplay, engine::AudioSource* Aud = nullptr);

    void Awake() override;
    void OnDestroy() override;
};
