// menus/CurrentSong.h — the home screen's current song: its name and big CD, its audio and preview
// in the menu music source, the preview loop and its fade, and the CD button that starts it
// (unlocking it first by gems or by a rewarded advertisement).
//
// ControllMenu owns one (`currentSong`) and keeps views of its fields under the same names. What
// it uses of the rest of the game is given when it is made: the host component (the home
// controller) whose life it shares and on which the preview fade runs, the hub (data/MenuHub.h:
// the music source, the loading panel, the "audio plays when ready" flag, the message pop-up, the
// gem counters) and the run session (data/RunSession.h: the endless flag a start clears). The song
// list's playing look is reached through `rowOffPlay`, set by ControllMenu; empty, it is skipped.
//
// Songs are indices into the own-song list while dataConfig.IsSelectMySong is set, else into the
// catalog. `lastsong` is the menu's current song (its saved twin dataConfig.lastSongPlay), and
// `lastMusic` the song whose audio is in the music source and whose row shows the playing look.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Weak.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Text;
}  // namespace engine
struct MenuHub;
struct RunSession;

class CurrentSong {
public:
    CurrentSong(engine::MonoBehaviour* host, MenuHub* hub, RunSession* run) : host_(host), hub_(hub), run_(run) {}

    int lastMusic = 0;  // the song whose audio is in the music source and whose row shows the playing look
    int lastsong = 0;   // the menu's current song; its saved twin is dataConfig.lastSongPlay
    engine::Weak<engine::Image> cd;          // the big CD of the current song
    engine::Weak<engine::Text> txtLastSong;  // the current song's name (shown literally)
    std::vector<std::string> CDs;            // CD sprites; entry 15 is the CD of theme-5 songs

    // The catalog rows showing song `index` drop the playing look.
    std::function<void(int index)> rowOffPlay;

    // The saved song becomes current: name, CD, and its audio loaded (playing when IsPlay).
    void loadLastSong(bool IsPlay);
    // Has the song loader fetch song `index`'s audio into `Aud` (the menu source when null),
    // playing it once loaded when `Isplay` is set, else leaving it paused. An index outside its
    // list is logged and loads nothing.
    void SetSongplay(int index, bool Isplay, engine::AudioSource* Aud = nullptr);
    // The same for the song's preview (its audio when it has no preview link).
    void SetsongPreview(int index, bool Isplay, engine::AudioSource* Aud = nullptr);
    // The full song becomes the menu music without becoming saved; state: index is an own song.
    void swapMusic(int index, bool state);
    // The song becomes current and saved and its preview plays; state as for swapMusic.
    void previewclick(int index, bool state);
    // The preview loop, run by the row that started it: full volume, a fade 3.5 s before the
    // clip's end (11.5 s in for a song without a preview), rewound 4.5 s after the fade began.
    // The first wait is timed once the loader has put the new clip in the music source.
    engine::Coroutine Replaypreview(bool actv, int index);
    // The fade of `aud` to silence over 3 s, in ten steps of 0.1 every 0.3 s.
    engine::Coroutine volumpdown(engine::AudioSource* aud);
    // Starts the fade of the music source on the host (the preview loop calls it).
    void StartPreviewFade();
    // Ends a running fade (a scroll of the song list); the loop resets the volume when it rewinds.
    void StopPreviewFade();
    // The CD button: starts the current song (lastsong), unlocking it first when needed.
    void clickPlay();
    void HandleSongComplete();
    void HandleSongFail();
    // The big CD for song `index`: 0 -> CD 15; 1..6 -> CD 15 for a theme-5 song, else GetCD.
    void UploadCDTheme(int index);
    std::string GetCD(int index) const;
    // Logs "song_click" then "song_start" for the saved song with `itemSource`.
    void LogSongStart(const std::string& itemSource) const;
    // The menu music goes on (after an advertisement).
    void ResumeMusic() const;

private:
    // Starts the song the CD button acts on: loading panel, music paused, the start's context.
    void OpenLoading();
    void RowOffPlay(int index) const;

    engine::MonoBehaviour* host_;
    MenuHub* hub_;
    RunSession* run_;
    engine::CoroutineHandle fade_;
    // The clip the music source held when the last preview was asked for.
    const engine::AudioClip* previewClipBefore_ = nullptr;
    // The song a rewarded unlock of the CD button is for; -1 when none waits.
    int rewardUnlockSong_ = -1;
};
