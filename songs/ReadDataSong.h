// songs/ReadDataSong.h — the song loader: finds a song's audio and chart and turns them into a clip
// and the list of note times play builds its gates from.
//
// Where a catalog song's files come from (File_name is the catalog row's base name):
//   built-in archive   Link_mp3 empty          <streaming assets>/Archive/<File_name>.mp3 / .bin
//   cache              Link_mp3 set, cached    <writable folder>/<File_name>.mp3 / .bin
//   delivery network   Link_mp3 set, not yet   linkCdn + <File_name>.mp3 / .bin, then cached
//   content SDK        UsingQsm and a Qsm_id   the paths QsmSDK hands back (reached through ContentFiles.h)
// An own song plays its audio file from the device; its notes come from its beat file,
// <writable folder>/<Name_Song>.txt (BeatFile.h), made by a beat analysis when it is missing.
// The text of Link_mp3 is never fetched; it only tells a network song from a built-in one.
//
// Guarantees beyond the plain flow:
// - Names from the catalog go through the safe-file-name rule (engine/Files.h); a name that could
//   reach outside its folder fails the load with "Song load fail!". An own song's beat file is
//   named by BeatFile::FileName, which gives an odd song name a safe stand-in.
// - Local files are read straight from disk. Network reads give up after 10 s without an answer
//   and after 60 s in all; an error status counts as a failed read.
// - A download is cached only when it is whole: the chart must start with "MThd" and read, the
//   audio must decode to more than 5 s. Both go through a temporary file and a rename, chart
//   first, so a cached audio file always has its chart beside it. A cached pair that then fails
//   to load is deleted, so the next try downloads it again.
// - End_Time below 1 becomes the length of this song's own audio (decoded from its file when the
//   menu source holds another clip), never the length of whatever clip happens to be loaded.
// - The content-SDK download states carry the content id they belong to; a state left from
//   another song never counts as this song's download.
// - A song whose note list comes out empty (no note of the chart's tab inside the played part,
//   an empty beat file, a beat analysis that found nothing) never opens play: it fails with
//   "Song load fail!" like an unreadable chart. Play would have no gate and no end for it.
//
// Player-facing failures are the one-line messages "Song load fail!", "Song not found!",
// "Internet connection error!" and "Import song fail!" in the menu's pop-up (ControllMenu).
// Failures of a load for play hide the loading panel first, or go to the result screen when it is
// the one asking (PlayHandOver.h). Nothing is retried here; the player starts the song again.
//
// Main thread only, except that a beat analysis appends to the note list from its own thread; the
// list is read only after the analyser reports that it is done.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/NoteData.h"
#include "chart/NoteTypes.h"
#include "data/Data.h"
#include "engine/AudioClip.h"
#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Weak.h"

namespace engine {
class AudioSource;
class WebRequest;
}  // namespace engine
namespace Melvaran::Qsm {
struct ExtraInfoDownload;
}
struct BaseSong;
struct BaseMySong;

class ReadDataSong : public engine::MonoBehaviour {
public:
    // Player-facing texts.
    static constexpr const char* kSongLoadFail = "Song load fail!";
    static constexpr const char* kSongNotFound = "Song not found!";
    static constexpr const char* kInternetError = "Internet connection error!";
    static constexpr const char* kImportFail = "Import song fail!";
    // Network limits, in seconds.
    static constexpr float kConnectSeconds = 10.0f;
    static constexpr int kTotalSeconds = 60;
    // A download of this many bytes or fewer is an error page, not a song file.
    static constexpr std::size_t kMinDownloadBytes = 100;
    // A downloaded song must be longer than this to be kept (seconds).
    static constexpr float kMinSongSeconds = 5.0f;

    // The single instance (set when the component is created).
    static inline ReadDataSong* Instance = nullptr;

    // State of the pending content-SDK requests for the audio and the chart, the paths the SDK
    // handed back, and the content id those four belong to ("" before the first request).
    Data::StateDownload Mp3Download = Data::StateDownload::Start;
    Data::StateDownload BinDownLoad = Data::StateDownload::Start;
    std::string PathMp3;
    std::string PathBin;
    std::string QsmSongId;

    // Base address of the delivery network, ending in "/content/" (a build setting by default).
    std::string linkCdn;

    ReadDataSong();

    // ---- Audio for the menu --------------------------------------------------------------------

    // Through the content SDK; ClipCurrent when songID is "0" or empty.
    void ClipCurrentQsm(const std::string& FileName, const std::string& songID, engine::AudioSource* Aud,
                        const std::string& Link);
    // From the own file, the cache, the network or the archive (see the header comment). For an
    // own song FileName is the audio file's path.
    void ClipCurrent(const std::string& FileName, engine::AudioSource* Aud, const std::string& Link);
    // Streams a preview address (http or https only) into Aud.
    void clippreview_linkmp3(const std::string& link, engine::AudioSource* Aud);
    void previewsong(const std::string& songID) {}
    // Whether audio is on its way into `source`: a load was asked for and has not ended. A newer
    // request for a source replaces a load still on its way there, so an older song never lands
    // over the newer choice. Whenever a load ends (the clip is in, or it failed) or is replaced,
    // the menu's loading ring (ControllMenu.LoadMp3) is hidden.
    bool AudioLoading(const engine::AudioSource* source) const;

    // ---- Notes for play ------------------------------------------------------------------------

    // Loads the notes of catalog row `id`, through the content SDK when the row has a content id.
    void DowloadDataQsm(int id);
    // Whether the song's audio is present locally (archive when Link is empty, else the cache);
    // an archive song's audio also becomes the menu clip.
    bool CheckData(const std::string& FileName, const std::string& Link);
    // Reads the chart from the cache or the archive (by Link) and builds the list.
    void Load(const std::string& FileName, const std::string& Link, int id);
    // Reads the chart from a local path (the content SDK's) and builds the list.
    void Load(const std::string& Path, int id);
    // Downloads audio and chart from the network, caches both and builds the list. A routine: run it
    // on a component (the loading panel runs it on itself).
    engine::Coroutine DowloadData(std::string NameData, int id);
    // Builds the list from chart bytes: the notes of row idsong's tab inside the played window.
    void LoadContent(std::span<const std::uint8_t> data, int idsong);

    // Whether an own song's audio file exists.
    bool CheckDataCustom(const std::string& path);
    // Fills the list from an own song's beat file, analysing the audio again when it is missing.
    void LoadDataCustom(const std::string& path);
    // Analyses the own song's audio and writes its beat file (a routine of this component).
    engine::Coroutine ExportDataCustom(std::string path);
    // Drops every time of 0.5 s or less from `list`, writes the rest as the current own song's beat
    // file and opens play (or fails the load when nothing is left).
    void CreateFileText(std::vector<float>& list);

    // "Song load fail!" / "Internet connection error!" in the message pop-up.
    void MessengerError();
    void InternetError();

    // ---- Content-SDK receivers -----------------------------------------------------------------

    void OnCompleteMp3Success(const Melvaran::Qsm::ExtraInfoDownload& result, const std::string& path);
    void OnCompleteMp3Fail(const std::string& text);
    void OnCompleteBinSuccess(const Melvaran::Qsm::ExtraInfoDownload& result, const std::string& path);
    void OnCompleteBinFail(const std::string& text);

    // ---- Helpers with no caller in the game ---------------------------------------------------

    static std::vector<Melvaran::ContentReader::NoteData> FilterNoteData(
        const std::vector<Melvaran::ContentReader::NoteData>& notes);
    static std::vector<Melvaran::ContentReader::NoteData> TranslateNoteData(
        const std::vector<Melvaran::ContentReader::NoteData>& notes, float bpm, Melvaran::ContentReader::GridSnap grid);
    // The file's bytes when the path is not empty and the file exists.
    static std::optional<std::string> LoadFile(const std::string& path);
    // Fetches an address as a song (more than 100 bytes, longer than 5 s) into the menu source and
    // keeps its bytes in `downloadedMp3`.
    engine::Coroutine downloadmp3_link(std::string link);
    std::string downloadedMp3;

    // ---- The rules, as values in and values out -------------------------------------------------

    // Times of the notes with start + 0.5 < time < end (both strict), shifted by −start, in list order.
    static std::vector<float> WindowNoteTimes(const std::vector<Melvaran::ContentReader::NoteData>& notes, float start,
                                              float end);
    // Where a catalog song's files lie; nullopt for a name that is not a plain file name.
    static std::optional<std::string> ArchivePath(std::string_view fileName, std::string_view extension);
    static std::optional<std::string> CachePath(std::string_view fileName, std::string_view extension);
    std::optional<std::string> CdnAddress(std::string_view fileName, std::string_view extension) const;
    // An own song's beat file (BeatFile::FileName of its name: an odd name gets a safe stand-in).
    static std::optional<std::string> BeatFilePath(const BaseMySong& song);

    // The failure path of a load for play: the result screen's DebugError while it is showing,
    // else hide the loading panel and call `messageMethod` ("MessengerError" or "InternetError")
    // after 0.5 s.
    void FailLoad(const char* messageMethod);

    void Awake() override;
    void OnDestroy() override;

private:
    struct AudioPlace {
        bool local = true;
        std::string where;      // a path, or an address
        std::vector<std::string> cachedPair;  // set when the place is a cache: a failure deletes these files
    };

    struct AudioLoad {
        const engine::AudioSource* target = nullptr;
        engine::CoroutineHandle routine;
    };

    void ShowText(const std::string& text);
    // Loads a place into a source as a routine: plays or pauses it by the menu's MusicOn.
    engine::Coroutine LoadAudio(AudioPlace place, engine::Weak<engine::AudioSource> Aud, std::string clipName);
    // The fetched bytes into the source (or the failure's message).
    void SetAudio(const std::string& bytes, const AudioPlace& place, engine::AudioSource* source,
                  const std::string& clipName);
    // Runs a load into `target` as a routine of this loader and keeps it on record while it runs.
    engine::CoroutineHandle StartAudioLoad(engine::AudioSource* target, engine::Coroutine routine);
    // Ends a load still on its way into `target`, if any.
    void StopAudioLoad(const engine::AudioSource* target);
    // A load is over: nothing is on its way any more, so the ring stops.
    void AudioLoadEnded();
    // Sends a network request and waits for it under the loader's limits.
    engine::Coroutine AwaitNetwork(std::shared_ptr<engine::WebRequest> request);
    // A GET under the loader's time-out, keeping at most maxBytes of body.
    std::shared_ptr<engine::WebRequest> NetworkRequest(const std::string& address, std::size_t maxBytes) const;
    // LoadContent, also knowing where the chart came from and the clip already decoded, if any.
    // `cachedPair`: the cached files the chart came with, deleted when it does not load.
    void LoadContentFrom(std::span<const std::uint8_t> data, int idsong, const std::vector<std::string>& cachedPair,
                         engine::AudioClipPtr knownClip);
    // This song's clip length: the known clip, the menu clip when it is this song's, else its
    // local audio decoded.
    std::optional<float> ClipLengthFor(const BaseSong& song, const engine::AudioClipPtr& knownClip);
    void StartQsmRequests(const std::string& FileName, const std::string& songID);
    engine::Coroutine WaitQsmAudio(std::string songID, engine::Weak<engine::AudioSource> Aud, std::string clipName);
    engine::Coroutine WaitQsmNotes(std::string songID, int id);
    // The audio and chart files of a catalog song in the cache.
    static std::vector<std::string> CachedPairOf(const std::string& fileName);
    // The content service's files of the song on record (empty when there are none).
    std::vector<std::string> QsmPair() const;
    // Removes cached files that did not load, so that the next try downloads them again.
    static void DeleteCachedPair(const std::vector<std::string>& paths, const std::string& what);
    static BaseSong* Row(int id);
    static bool OwnSongSelected();

    engine::CoroutineHandle qsmAudioWait_;
    std::vector<AudioLoad> audioLoads_;  // loads that may still run, by their target
};
