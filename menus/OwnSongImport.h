// menus/OwnSongImport.h — the own-song import: read and decode the player's MP3, have the beat
// analyser find its onsets, write the beat file.
//
// ControllMenu owns one (`ownImport`) and keeps views of its fields under the same names; the
// import's widgets are built by ownsongscene::BuildImport (menus/OwnSongScene.h). ImportSong shows
// `Importing` (which takes every press until the import ends) and runs LoadSong on
// `importRoutines`, a runner of its own (else on the runner it is given, else on the host): no
// scroll of the list and no other screen's routines can stop it. When the analysis has found a
// playable onset, LoadSong hands the file to `analysed` (the home controller's HandSongImport,
// which adds the song, its row and starts it, then calls Finished). A file that cannot be read or
// decoded, or whose analysis finds no onset past 0.5 s, shows "Import song fail!" and leaves the
// next import free (Failed).
//
// What it uses of the home screen, given when it is made: the host component (the home
// controller) whose life it shares, the hub (data/MenuHub.h: the music source the decoded clip
// goes into, the beat analyser, the message pop-up) and the note list the detector fills.
//
// Threads: the onset detector appends to the note list from the analysis thread; the list is read
// again only once the analyser says it is done. Everything else is main-thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
}
class ImportSong;
class MenuRoutines;
struct MenuHub;

class OwnSongImport {
public:
    OwnSongImport(engine::MonoBehaviour* host, const engine::Weak<MenuRoutines>* fallbackRunner, MenuHub* hub,
                  std::vector<float>* notes)
        : host_(host), fallbackRunner_(fallbackRunner), hub_(hub), notes_(notes) {}

    engine::Weak<::ImportSong> ImportControl;      // the import panel
    engine::Weak<engine::GameObject> Importing;    // the overlay shown while an import runs
    engine::Weak<MenuRoutines> importRoutines;     // where LoadSong runs

    // The analysed file (its path and the song's name) is to be added and started.
    std::function<void(const std::string& path, const std::string& name)> analysed;

    void ImportSong(const std::string& path, const std::string& Namesong);
    engine::Coroutine LoadSong(std::string path, std::string Namesong);
    // Writes the times of `noteData` above 0.5 s as the beat file of song `NameSong` (the list
    // itself is left as it is).
    void CreatDataSongCustom(const std::string& NameSong, const std::vector<float>& noteData);
    // The import panel's free import is used up.
    void ImportUsed();
    // The song is in: the overlay goes and the next import may start.
    void Finished();
    // The import ends without a song: logged, the overlay goes, "Import song fail!", and the free
    // import stays free.
    void Failed(const std::string& why);
    bool IsImporting() const { return running_; }

private:
    engine::MonoBehaviour* host_;
    const engine::Weak<MenuRoutines>* fallbackRunner_;
    MenuHub* hub_;
    std::vector<float>* notes_;
    bool running_ = false;  // an import is under way
};
