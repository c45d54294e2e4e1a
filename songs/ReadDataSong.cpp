/*
 * Brings a song's audio into an AudioSource for the menu and its note times into the RunSession
 * for play. Catalog songs come from the built-in archive, the cache, the network or the content
 * service; own songs come from a device path, with a beat file made by analysis when none exists.
 * Catalog charts all meet in LoadContentFrom, which hands over to play or ends in FailLoad.
 * Coroutines that use the loader after a wait first test a weak handle to it. QsmSongId tells
 * whose service results count, and audioLoads_ records which source is being filled.
 */
#include "songs/ReadDataSong.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <utility>

#include "chart/NoteGeneration.h"
#include "core/Development.h"
#include "data/BaseMySong.h"
#include "data/BaseSong.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "data/MenuHub.h"
#include "data/RunSession.h"
#include "platform/device/Reachability.h"
#include "services/UpEvent.h"
#include "songs/BeatFile.h"
#include "songs/ContentFiles.h"
#include "songs/LoadGameplay.h"
#include "songs/OnsetDetector.h"
#include "songs/PlayHandOver.h"
#include "songs/RhythmAnalyzer.h"

using Melvaran::ContentReader::GridSnap;
using Melvaran::ContentReader::NoteData;
using Melvaran::ContentReader::NoteGeneration;
using Melvaran::ContentReader::NoteLine;
using Melvaran::ContentReader::NoteTab;
using State = Data::StateDownload;

namespace {

// Both overloads lend a view and copy nothing, so the string or the request must outlive the span.
// Callers keep the file or the request in a local for that reason.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::span<const std::uint8_t> Bytes(const engine::WebRequest& request) { return request.downloadHandler().data; }

// A file name as one path segment of an address: everything but the unreserved characters is
// escaped, so a name with a blank, '#' or '?' still names exactly its own file.
std::string PercentEncoded(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Reading the bytes as unsigned keeps both table positions within 0 to 15, even for the bytes
    // of a UTF-8 letter. A blank (0x20) becomes %20, and é (0xC3 0xA9) becomes %C3%A9.
    for (unsigned char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

bool IsHttpAddress(std::string_view address) {
    const auto starts = [&](std::string_view prefix) {
        if (address.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// A server that has sent any of the usual response headers has answered; until then the request
// is still connecting.
bool Answered(const engine::WebRequest& request) {
    for (const char* header : {"Content-Length", "Content-Type", "Transfer-Encoding", "Date", "Server", "Connection"})
        if (!request.GetResponseHeader(header).empty()) return true;
    return false;
}

// A Standard MIDI file starts with these four bytes, so an error page delivered in place of a
// chart is caught before it is parsed. The size test comes first and keeps the indexing inside the
// data.
bool StartsWithMThd(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && bytes[0] == 'M' && bytes[1] == 'T' && bytes[2] == 'h' && bytes[3] == 'd';
}

// Whether the chart reads with the given tab (what the cache insists on before keeping it).
bool ChartReads(std::span<const std::uint8_t> bytes, NoteTab tab, std::string& error) {
    // The outcome arrives through one of two callbacks, and ok stays false unless the first one
    // runs. Both write to locals by reference, so this relies on GetNotes calling them before it
    // returns.
    bool ok = false;
    NoteGeneration::GetNotes(
        bytes, tab, [&](std::vector<NoteData>, float) { ok = true; }, [&](const std::string& message) { error = message; });
    return ok;
}

MenuHub* Menu() { return MenuHub::Current; }

engine::AudioSource* MenuSource() {
    MenuHub* menu = Menu();
    return menu ? menu->audioBG.get() : nullptr;
}

}  // namespace

ReadDataSong::ReadDataSong() : linkCdn(Data::Link) {}

// Registered on creation rather than on start, so a menu that asks for audio in its own first
// enable already finds the loader.
void ReadDataSong::Awake() { Instance = this; }

void ReadDataSong::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// ---- Small helpers ------------------------------------------------------------------------------

BaseSong* ReadDataSong::Row(int id) {
    // The pointer aims into the catalog's own list, so it must not be kept across a wait in which
    // that list could change. DowloadData asks for its row again after the downloads for this
    // reason. A negative id is rejected before the cast, which would turn it into a huge index.
    database* data = database::Instance;
    if (data == nullptr || id < 0 || static_cast<std::size_t>(id) >= data->dataBaseSong.data.size()) return nullptr;
    return &data->dataBaseSong.data[static_cast<std::size_t>(id)];
}

bool ReadDataSong::OwnSongSelected() {
    return database::Instance != nullptr && database::Instance->dataConfig.IsSelectMySong;
}

void ReadDataSong::ShowText(const std::string& text) {
    if (MenuHub* menu = Menu()) {
        menu->ShowMessage(text);
    } else {
        engine::Debug::LogWarning("ReadDataSong: no menu to show \"" + text + "\"");
    }
}

void ReadDataSong::MessengerError() { ShowText(kSongLoadFail); }
void ReadDataSong::InternetError() { ShowText(kInternetError); }

// The common end of a failed load. A showing result screen reports the failure itself and nothing
// else happens; otherwise the loading panel is hidden first and the message follows half a second
// later. The argument is both the name of the delayed call and the choice of text: "InternetError"
// selects the connection message, and anything else the general one.
void ReadDataSong::FailLoad(const char* messageMethod) {
    if (PlayHandOver::ResultShowing()) {
        if (PlayHandOver::resultDebugError) PlayHandOver::resultDebugError();
        return;
    }
    if (LoadGameplay::Instance != nullptr) {
        LoadGameplay::Instance->HidePanel();
    } else if (MenuHub* menu = Menu(); menu && menu->LoadingGame) {
        menu->LoadingGame->SetActive(false);
    }
    const std::string method = messageMethod;
    if (method == "InternetError") {
        Invoke(method, 0.5f, [this] { InternetError(); });
    } else {
        Invoke(method, 0.5f, [this] { MessengerError(); });
    }
}

std::optional<std::string> ReadDataSong::ArchivePath(std::string_view fileName, std::string_view extension) {
    // The bare name is tested before it is joined to a folder, so a catalog text cannot lead to a
    // file elsewhere. Callers must treat the empty result as a song that cannot be loaded.
    if (!engine::Files::SafeFileName(fileName)) return std::nullopt;
    return engine::Files::SafeJoin(engine::Paths::streamingAssetsPath() + "/Archive",
                                   std::string(fileName) + std::string(extension));
}

std::optional<std::string> ReadDataSong::CachePath(std::string_view fileName, std::string_view extension) {
    if (!engine::Files::SafeFileName(fileName)) return std::nullopt;
    return engine::Files::SafeJoin(engine::Paths::persistentDataPath(), std::string(fileName) + std::string(extension));
}

std::optional<std::string> ReadDataSong::CdnAddress(std::string_view fileName, std::string_view extension) const {
    if (!engine::Files::SafeFileName(fileName)) return std::nullopt;
    // Nothing is put between linkCdn and the name, so linkCdn has to end with its own slash. The
    // extension is escaped along with the name but keeps its dot: "my song" and ".mp3" give
    // "my%20song.mp3".
    return linkCdn + PercentEncoded(std::string(fileName) + std::string(extension));
}

std::optional<std::string> ReadDataSong::BeatFilePath(const BaseMySong& song) {
    // The import names beat files the same way, so an odd song name still finds its file.
    return engine::Files::SafeJoin(engine::Paths::persistentDataPath(), BeatFile::FileName(song.Name_Song));
}

std::vector<std::string> ReadDataSong::CachedPairOf(const std::string& fileName) {
    // The paths are built and not looked up, so the list can name files that do not exist. It
    // holds both halves because a song whose chart or audio turns out broken is dropped as a whole
    // and fetched again.
    std::vector<std::string> paths;
    for (const char* extension : {".bin", ".mp3"})
        if (auto path = CachePath(fileName, extension)) paths.push_back(*path);
    return paths;
}

std::vector<std::string> ReadDataSong::QsmPair() const {
    // StartQsmRequests empties both paths, and each is filled when its download succeeds, so an
    // empty one means there is no file to name yet.
    std::vector<std::string> paths;
    for (const std::string* path : {&PathBin, &PathMp3})
        if (!path->empty()) paths.push_back(*path);
    return paths;
}

void ReadDataSong::DeleteCachedPair(const std::vector<std::string>& paths, const std::string& what) {
    // An empty list is how callers say that the data did not come from a removable copy, as with
    // built-in songs and previews. A file that cannot be removed is logged, and the other one is
    // still tried.
    if (paths.empty()) return;
    for (const std::string& path : paths) {
        if (auto removed = engine::Files::DeleteFile(path); !removed)
            engine::Debug::LogError("ReadDataSong: cannot remove the broken cache file: " + removed.error);
    }
    engine::Debug::LogWarning("ReadDataSong: the cached files of '" + what + "' did not load and were removed");
}

std::vector<float> ReadDataSong::WindowNoteTimes(const std::vector<NoteData>& notes, float start, float end) {
    std::vector<float> times;
    for (const NoteData& note : notes) {
        // Both limits are exclusive, and the times become relative to the start of the window.
        // With start 10 and end 40, a note at 10.5 is dropped, one at 10.75 becomes 0.75, and one
        // at 40 is dropped. The order of the notes is kept.
        if (start + 0.5f < note.timeAppear && note.timeAppear < end) times.push_back(note.timeAppear - start);
    }
    return times;
}

std::vector<NoteData> ReadDataSong::FilterNoteData(const std::vector<NoteData>& notes) {
    return NoteGeneration::Filter(notes, NoteLine::All);
}

std::vector<NoteData> ReadDataSong::TranslateNoteData(const std::vector<NoteData>& notes, float bpm, GridSnap grid) {
    return NoteGeneration::Translate(bpm, notes, grid);
}

std::optional<std::string> ReadDataSong::LoadFile(const std::string& path) {
    if (path.empty() || !engine::Files::FileExists(path)) return std::nullopt;
    engine::FileRead read = engine::Files::ReadFile(path);
    if (!read) return std::nullopt;
    return std::move(read.data);
}

// ---- Network ------------------------------------------------------------------------------------

std::shared_ptr<engine::WebRequest> ReadDataSong::NetworkRequest(const std::string& address,
                                                                  std::size_t maxBytes) const {
    // The request is only prepared here, with its total time limit and its size cap; AwaitNetwork
    // sends it.
    auto request = engine::WebRequest::Get(address);
    request->timeout = kTotalSeconds;
    request->maxBodyBytes = maxBytes;
    return request;
}

// Waits until the request is done and reports nothing itself: callers read result() afterwards.
// Two limits apply. The shorter rule here gives up on a server that has not answered within
// kConnectSeconds, and the request's own timeout bounds the whole transfer. Once a response header
// is in, only the second still counts, so a slow but living download is not cut off early. The
// shared pointer is held by value, which keeps the request alive from frame to frame.
engine::Coroutine ReadDataSong::AwaitNetwork(std::shared_ptr<engine::WebRequest> request) {
    request->SendWebRequest();
    const double started = engine::Time::realtimeSinceStartup;
    while (!request->isDone()) {
        if (!Answered(*request) && engine::Time::realtimeSinceStartup - started >= kConnectSeconds) {
            request->Abort();
            break;
        }
        co_await engine::NextFrame();
    }
}

// ---- Audio for the menu -------------------------------------------------------------------------

engine::Coroutine ReadDataSong::LoadAudio(AudioPlace place, engine::Weak<engine::AudioSource> Aud, std::string clipName) {
    // The loader can be destroyed while the request is under way. The weak handle is tested after
    // the wait, before any member is used.
    engine::Weak<ReadDataSong> self(this);
    std::string bytes;
    if (place.local) {
        engine::FileRead read = engine::Files::ReadFile(place.where);
        if (read) bytes = std::move(read.data);
    } else {
        auto request = NetworkRequest(place.where, engine::DownloadCap::kAudio);
        engine::Coroutine waitForRequest = AwaitNetwork(request);
        co_await std::move(waitForRequest);
        if (!self) co_return;
        if (request->result() == engine::WebRequest::Result::Success) {
            const auto& data = request->downloadHandler().data;
            bytes.assign(data.begin(), data.end());
        } else {
            engine::Debug::LogWarning("ReadDataSong: the song audio did not arrive: " + request->error());
        }
    }
    // A failed read or download arrives here as empty bytes, which SetAudio reports as a song not
    // found. Both outcomes therefore go on to AudioLoadEnded, and the menu's loading sign does not
    // stay on.
    SetAudio(bytes, place, Aud.get(), clipName);
    AudioLoadEnded();
}

void ReadDataSong::SetAudio(const std::string& bytes, const AudioPlace& place, engine::AudioSource* source,
                            const std::string& clipName) {
    if (bytes.empty()) {
        ShowText(kSongNotFound);
        return;
    }
    engine::AudioClipResult decoded = engine::AudioClip::FromMp3Bytes(Bytes(bytes), clipName);
    // A clip without length counts as broken, just like one that does not decode. The files it
    // came from are then removed, so that the next request fetches them again instead of failing
    // on the same bytes.
    if (!decoded || decoded.clip->length() <= 0.0f) {
        engine::Debug::LogWarning("ReadDataSong: the audio of '" + clipName + "' does not decode" +
                                  (decoded ? std::string() : ": " + decoded.error));
        DeleteCachedPair(place.cachedPair, clipName);
        ShowText(kSongLoadFail);
        return;
    }
    if (source == nullptr) return;  // the source went away while its audio was on the way
    source->clip = decoded.clip;
    const MenuHub* menu = Menu();
    // The clip is put in place even while the music is switched off, so other code can still use
    // it, for example ClipLengthFor to read its length.
    if (menu != nullptr && menu->MusicOn) {
        source->Play();
    } else {
        source->Pause();
    }
}

// A load of a file on the device ends inside the call that asked for it, before any row has shown
// its ring; the rows ask AudioLoading first, so a ring never waits for an end that has passed.
void ReadDataSong::AudioLoadEnded() {
    MenuHub* menu = Menu();
    if (menu != nullptr && menu->LoadMp3) menu->LoadMp3->SetActive(false);
}

engine::CoroutineHandle ReadDataSong::StartAudioLoad(engine::AudioSource* target, engine::Coroutine routine) {
    // Finished loads are swept out here, so the list does not grow with each song the player
    // tries.
    std::erase_if(audioLoads_, [](const AudioLoad& load) { return !load.routine.IsRunning(); });
    const engine::CoroutineHandle handle = StartCoroutine(std::move(routine));
    // A routine that reached its end inside StartCoroutine, as a load from a local file does, has
    // nothing left to stop and is not recorded.
    if (handle.IsRunning()) audioLoads_.push_back({target, handle});
    return handle;
}

void ReadDataSong::StopAudioLoad(const engine::AudioSource* target) {
    bool stopped = false;
    for (const AudioLoad& load : audioLoads_) {
        if (load.target != target || !load.routine.IsRunning()) continue;
        StopCoroutine(load.routine);
        stopped = true;
    }
    std::erase_if(audioLoads_, [target](const AudioLoad& load) { return load.target == target || !load.routine.IsRunning(); });
    // A stopped routine never reaches its own AudioLoadEnded, so the loading sign is switched off
    // here in its place. Nothing is switched off when no load was running for this source.
    if (stopped) AudioLoadEnded();
}

bool ReadDataSong::AudioLoading(const engine::AudioSource* source) const {
    return source != nullptr && std::any_of(audioLoads_.begin(), audioLoads_.end(), [source](const AudioLoad& load) {
               return load.target == source && load.routine.IsRunning();
           });
}

void ReadDataSong::ClipCurrent(const std::string& FileName, engine::AudioSource* Aud, const std::string& Link) {
    if (Aud == nullptr) {
        engine::Debug::LogError("ReadDataSong.ClipCurrent: no audio source for '" + FileName + "'");
        return;
    }
    // The older load must end before a new one starts, or its audio could arrive later and replace
    // the newly chosen song.
    StopAudioLoad(Aud);
    Aud->Stop();
    AudioPlace place;
    std::string clipName = FileName;
    // Three origins are told apart. For an own song, FileName is a whole path. For a catalog song
    // with a Link, the cached copy is preferred and the network comes second. Without a Link the
    // audio is part of the built-in archive. The Link is only tested for being empty; the download
    // address is built from FileName.
    if (OwnSongSelected()) {
        // The own song's audio path, read from the device as it is.
        place.where = FileName;
        const std::size_t slash = FileName.find_last_of('/');
        clipName = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
    } else if (!Link.empty()) {
        const auto cached = CachePath(FileName, ".mp3");
        const auto network = CdnAddress(FileName, ".mp3");
        if (!cached || !network) {
            ShowText(kSongLoadFail);
            return;
        }
        if (engine::Files::FileExists(*cached)) {
            place.where = *cached;
            // Handing over the pair allows SetAudio to delete it when the audio does not decode.
            // Audio from the network or the archive leaves the list empty, since there is no
            // cached copy to drop.
            place.cachedPair = CachedPairOf(FileName);
        } else {
            if (!platform::IsInternetReachable()) {
                // The previous song's clip is taken out, so it cannot be played in place of the
                // one that could not be fetched.
                Aud->clip = nullptr;
                ShowText(kInternetError);
                return;
            }
            place.local = false;
            place.where = *network;
        }
    } else {
        const auto archived = ArchivePath(FileName, ".mp3");
        if (!archived) {
            ShowText(kSongLoadFail);
            return;
        }
        place.where = *archived;
    }
    StartAudioLoad(Aud, LoadAudio(std::move(place), engine::Weak<engine::AudioSource>(Aud), std::move(clipName)));
}

void ReadDataSong::clippreview_linkmp3(const std::string& link, engine::AudioSource* Aud) {
    // Own songs have no preview and a catalog row may lack one; both cases end without a message,
    // because nothing went wrong.
    if (OwnSongSelected() || link.empty()) return;
    if (Aud == nullptr) return;
    // Stopped even when the checks below refuse the new preview, so that an earlier request cannot
    // start playing after the refusal.
    StopAudioLoad(Aud);
    if (!platform::IsInternetReachable()) {
        ShowText(kInternetError);
        return;
    }
    // A preview comes from the network; a catalog text pointing anywhere else is refused.
    if (!IsHttpAddress(link)) {
        engine::Debug::LogWarning("ReadDataSong: a preview must be an http or https address");
        ShowText(kSongLoadFail);
        return;
    }
    StartAudioLoad(Aud, LoadAudio(AudioPlace{false, link, {}}, engine::Weak<engine::AudioSource>(Aud), "preview"));
}

// ---- Content SDK --------------------------------------------------------------------------------

void ReadDataSong::StartQsmRequests(const std::string& FileName, const std::string& songID) {
    // States, paths and song id are all set before the first request goes out. A callback compares
    // its song with QsmSongId, so a result that arrived inside the call would otherwise be
    // dropped, or be wiped out by the reset.
    Mp3Download = State::Start;
    BinDownLoad = State::Start;
    PathMp3.clear();
    PathBin.clear();
    QsmSongId = songID;
    UpEvent* events = UpEvent::Instance();
    engine::Weak<ReadDataSong> self(this);
    // A result only counts for the song it was asked for.
    const auto mine = [self, songID] { return self && self->QsmSongId == songID; };

    if (events) events->Downloadmp3start(FileName, songID);
    if (events) events->Getmp3Start(FileName);
    ContentFiles& sdk = ContentFiles::InUse();
    sdk.GetFileMp3(
        songID, [self, mine](const std::string& text) { if (mine()) self->OnCompleteMp3Fail(text); },
        [self, mine](const Melvaran::Qsm::ExtraInfoDownload& result, const std::string& path) {
            if (mine()) self->OnCompleteMp3Success(result, path);
        });
    if (events) events->Downloadmidistart(FileName, songID);
    if (events) events->Getmidistart(FileName);
    sdk.GetFileMidi(
        songID, [self, mine](const std::string& text) { if (mine()) self->OnCompleteBinFail(text); },
        [self, mine](const Melvaran::Qsm::ExtraInfoDownload& result, const std::string& path) {
            if (mine()) self->OnCompleteBinSuccess(result, path);
        });
}

void ReadDataSong::OnCompleteMp3Success(const Melvaran::Qsm::ExtraInfoDownload&, const std::string& path) {
    if (UpEvent* events = UpEvent::Instance()) {
        events->Downloadmp3Fin();
        events->Getmp3success();
    }
    // The path is stored before the state changes, because the waiting coroutines read the path as
    // soon as the state says Success.
    PathMp3 = path;
    Mp3Download = State::Success;
}

void ReadDataSong::OnCompleteMp3Fail(const std::string& text) {
    if (UpEvent* events = UpEvent::Instance()) events->Getmp3fail();
    engine::Debug::LogWarning("ReadDataSong: the content service did not give the audio: " + text);
    Mp3Download = State::Fail;
}

void ReadDataSong::OnCompleteBinSuccess(const Melvaran::Qsm::ExtraInfoDownload&, const std::string& path) {
    if (UpEvent* events = UpEvent::Instance()) {
        events->DownloadmidiFin();
        events->Getmidisuccess();
    }
    PathBin = path;
    BinDownLoad = State::Success;
}

void ReadDataSong::OnCompleteBinFail(const std::string& text) {
    if (UpEvent* events = UpEvent::Instance()) events->Getmidifail();
    engine::Debug::LogWarning("ReadDataSong: the content service did not give the chart: " + text);
    BinDownLoad = State::Fail;
}

void ReadDataSong::ClipCurrentQsm(const std::string& FileName, const std::string& songID, engine::AudioSource* Aud,
                                  const std::string& Link) {
    // An empty id or "0" means that the content service does not carry this song, so it takes the
    // ordinary route through cache, network or archive.
    if (songID.empty() || songID == "0") {
        ClipCurrent(FileName, Aud, Link);
        return;
    }
    // Only the newest song's audio may land in the source.
    StopAudioLoad(Aud);
    // StopAudioLoad covers loads into this source only. A wait started for a different source is
    // stopped through its own handle, because the service states and paths are shared and can
    // describe one song at a time.
    if (qsmAudioWait_) StopCoroutine(qsmAudioWait_);
    StartQsmRequests(FileName, songID);
    qsmAudioWait_ = StartAudioLoad(Aud, WaitQsmAudio(songID, engine::Weak<engine::AudioSource>(Aud), FileName));
}

engine::Coroutine ReadDataSong::WaitQsmAudio(std::string songID, engine::Weak<engine::AudioSource> Aud,
                                             std::string clipName) {
    engine::Weak<ReadDataSong> self(this);
    // Both downloads must have ended, even though only the audio is played here. A newer song
    // changes QsmSongId and ends the loop as well.
    while (self && QsmSongId == songID && (Mp3Download == State::Start || BinDownLoad == State::Start))
        co_await engine::NextFrame();
    // A wait overtaken by another song leaves without a message, since the newer song has its own
    // wait and reports its own outcome.
    if (!self || QsmSongId != songID) co_return;
    if (Mp3Download == State::Success && BinDownLoad == State::Success) {
        // Arguments are named locals on purpose: GCC 12 destroys temporaries inside a co_await
        // operand twice.
        engine::Coroutine load = LoadAudio(AudioPlace{true, PathMp3, QsmPair()}, Aud, clipName);
        co_await std::move(load);
    } else {
        ShowText(kInternetError);
        AudioLoadEnded();
    }
}

void ReadDataSong::DowloadDataQsm(int id) {
    BaseSong* row = Row(id);
    if (row == nullptr) {
        engine::Debug::LogError("ReadDataSong.DowloadDataQsm: no catalog song " + std::to_string(id));
        FailLoad("MessengerError");
        return;
    }
    // A song with a service id waits for its two downloads. Any other row is treated as an
    // ordinary catalog song: loaded from its files when the audio is there, downloaded when the
    // network allows it, and reported as a connection error otherwise.
    if (!row->Qsm_id.empty() && row->Qsm_id != "0") {
        if (QsmSongId != row->Qsm_id) {
            // The downloads on record belong to another song: fetch this one's, into the menu source.
            ClipCurrentQsm(row->File_name, row->Qsm_id, MenuSource(), row->Link_mp3);
        }
        // Started whether or not new requests were needed. When the menu has already asked for
        // this song, the coroutine picks up the same states and loads as soon as both downloads
        // have succeeded.
        StartCoroutine(WaitQsmNotes(row->Qsm_id, id));
        return;
    }
    if (CheckData(row->File_name, row->Link_mp3)) {
        Load(row->File_name, row->Link_mp3, id);
    } else if (platform::IsInternetReachable()) {
        StartCoroutine(DowloadData(row->File_name, id));
    } else {
        FailLoad("InternetError");
    }
}

engine::Coroutine ReadDataSong::WaitQsmNotes(std::string songID, int id) {
    engine::Weak<ReadDataSong> self(this);
    // The loop runs beside WaitQsmAudio and reads the same two states. It only watches them, so
    // either coroutine may finish first.
    while (self && QsmSongId == songID && (Mp3Download == State::Start || BinDownLoad == State::Start))
        co_await engine::NextFrame();
    if (!self) co_return;
    // Unlike WaitQsmAudio, a change of song counts as a failure here: the loading panel is waiting
    // for an answer, and staying silent would leave it on screen.
    if (QsmSongId == songID && Mp3Download == State::Success && BinDownLoad == State::Success) {
        Load(PathBin, id);
    } else {
        FailLoad("InternetError");
    }
}

// ---- Notes for play -----------------------------------------------------------------------------

bool ReadDataSong::CheckData(const std::string& FileName, const std::string& Link) {
    // Only the audio is looked for, because it stands for the whole song. DowloadData writes the
    // chart first, so cached audio implies that its chart was stored before it. An empty file
    // counts as absent.
    const auto path = Link.empty() ? ArchivePath(FileName, ".mp3") : CachePath(FileName, ".mp3");
    if (!path) return false;
    engine::FileRead read = engine::Files::ReadFile(*path);
    if (!read || read.data.empty()) return false;
    if (Link.empty()) {
        // Built-in audio is decoded at once and given to the menu source under the song's file
        // name. ClipLengthFor recognises it by that name and need not open the file again.
        engine::AudioClipResult decoded = engine::AudioClip::FromMp3Bytes(Bytes(read.data), FileName);
        if (!decoded) {
            engine::Debug::LogError("ReadDataSong: the built-in audio of '" + FileName + "' does not decode: " +
                                    decoded.error);
        } else if (engine::AudioSource* source = MenuSource()) {
            source->clip = decoded.clip;
        }
    }
    return true;
}

void ReadDataSong::Load(const std::string& FileName, const std::string& Link, int id) {
    // The Link decides the folder in the same way as in CheckData: empty means the built-in
    // archive, anything else the cache. The two must agree, or the audio found by one would belong
    // to a different copy than the chart read by the other.
    const auto path = Link.empty() ? ArchivePath(FileName, ".bin") : CachePath(FileName, ".bin");
    if (!path) {
        engine::Debug::LogError("ReadDataSong: '" + FileName + "' is not a plain file name");
        FailLoad("MessengerError");
        return;
    }
    Development::Log("Load Content In:" + *path, engine::LogType::Log);
    engine::FileRead read = engine::Files::ReadFile(*path);
    if (!read) {
        engine::Debug::LogWarning("ReadDataSong: " + read.error);
        // CheckData found the audio, so a chart that cannot be read leaves half a song. Removing
        // both makes the next start download it again; built-in files are left alone.
        if (!Link.empty()) DeleteCachedPair(CachedPairOf(FileName), FileName);
        FailLoad("MessengerError");
        return;
    }
    engine::Debug::LogWarning("Size Of File:" + std::to_string(read.data.size()));
    // The span points into the local read buffer, which is enough because the notes are copied out
    // before this call returns. No clip is passed, so a missing end time is worked out by
    // ClipLengthFor.
    LoadContentFrom(Bytes(read.data), id, Link.empty() ? std::vector<std::string>() : CachedPairOf(FileName), nullptr);
}

// This overload takes a finished path instead of a catalog name. WaitQsmNotes calls it with the
// chart that the content service has stored.
void ReadDataSong::Load(const std::string& Path, int id) {
    Development::Log("Load Content In:" + Path, engine::LogType::Log);
    // The content service's chart comes with its audio: when it does not load, neither is kept.
    const std::vector<std::string> pair = Path == PathBin ? QsmPair() : std::vector<std::string>();
    engine::FileRead read = engine::Files::ReadFile(Path);
    if (!read) {
        engine::Debug::LogWarning("ReadDataSong: " + read.error);
        DeleteCachedPair(pair, Path);
        FailLoad("MessengerError");
        return;
    }
    engine::Debug::LogWarning("Size Of File:" + std::to_string(read.data.size()));
    LoadContentFrom(Bytes(read.data), id, pair, nullptr);
}

// Fetches the audio and then the chart, and accepts the song only when the audio decodes, is long
// enough and the chart reads with the row's tab. After that it sets the menu clip, writes the
// cache and loads the notes from memory. The name is taken by value because the coroutine outlives
// the call, and with it the caller's string.
engine::Coroutine ReadDataSong::DowloadData(std::string NameData, int id) {
    engine::Weak<ReadDataSong> self(this);
    const auto audioAddress = CdnAddress(NameData, ".mp3");
    const auto chartAddress = CdnAddress(NameData, ".bin");
    BaseSong* row = Row(id);
    if (!audioAddress || !chartAddress || row == nullptr) {
        engine::Debug::LogError("ReadDataSong.DowloadData: no song to download for '" + NameData + "'");
        FailLoad("MessengerError");
        co_return;
    }
    auto audio = NetworkRequest(*audioAddress, engine::DownloadCap::kAudio);
    engine::Coroutine waitForAudio = AwaitNetwork(audio);
    co_await std::move(waitForAudio);
    if (!self) co_return;
    // Created even when the audio failed, because the checks below look at both requests. An
    // unsent one is harmless there: the failed audio already decides the outcome.
    auto chart = NetworkRequest(*chartAddress, engine::DownloadCap::kChart);
    // Without the audio there is no song: the chart is not worth the wait.
    if (audio->result() == engine::WebRequest::Result::Success) {
        engine::Coroutine waitForChart = AwaitNetwork(chart);
        co_await std::move(waitForChart);
        if (!self) co_return;
    }

    std::string problem;
    engine::AudioClipPtr clip;
    const auto ok = [](const engine::WebRequest& r) {
        // A successful answer can still be a short placeholder page, so the body must also be
        // longer than kMinDownloadBytes. Exactly that many bytes is still too short.
        return r.result() == engine::WebRequest::Result::Success && r.downloadHandler().data.size() > kMinDownloadBytes;
    };
    if (!ok(*audio) || !ok(*chart)) {
        problem = "the download failed or came back too short (" +
                  (audio->error().empty() ? chart->error() : audio->error()) + ")";
    } else {
        engine::AudioClipResult decoded = engine::AudioClip::FromMp3Bytes(Bytes(*audio), NameData);
        std::string chartError;
        // Looked up again because the catalog may have changed during the two downloads, which
        // would leave the earlier pointer aiming at nothing. A row that has gone is treated like
        // an unreadable chart.
        row = Row(id);
        if (!decoded) {
            problem = "the audio does not decode: " + decoded.error;
        } else if (!(decoded.clip->length() > kMinSongSeconds)) {
            problem = "the audio is too short";
        } else if (!StartsWithMThd(Bytes(*chart)) || row == nullptr || !ChartReads(Bytes(*chart), row->Tab, chartError)) {
            problem = "the chart does not read" + (chartError.empty() ? std::string() : ": " + chartError);
        } else {
            clip = decoded.clip;
        }
    }
    // The clip is assigned only after every check has passed, so an empty one means failure and
    // problem holds the reason.
    if (!clip) {
        engine::Debug::LogWarning("ReadDataSong: '" + NameData + "' not loaded: " + problem);
        FailLoad("MessengerError");
        co_return;
    }

    if (engine::AudioSource* source = MenuSource()) source->clip = clip;
    // Chart first: the cached audio is what marks a song as cached, so it must never stand alone.
    const auto& chartBytes = chart->downloadHandler().data;
    const auto& audioBytes = audio->downloadHandler().data;
    const std::string_view chartText(reinterpret_cast<const char*>(chartBytes.data()), chartBytes.size());
    const std::string_view audioText(reinterpret_cast<const char*>(audioBytes.data()), audioBytes.size());
    engine::FileStatus written = engine::Files::WriteFileAtomic(*CachePath(NameData, ".bin"), chartText);
    // Skipped when the chart could not be written, which keeps the rule that cached audio has a
    // chart beside it. Each file is replaced as a whole, so an interrupted write does not leave
    // half a file under the final name.
    if (written) written = engine::Files::WriteFileAtomic(*CachePath(NameData, ".mp3"), audioText);
    // The song still plays from memory; only the next start has to download it again.
    if (!written) engine::Debug::LogError("ReadDataSong: the song could not be cached: " + written.error);
    // The list of cached files is empty, so trouble from here on removes nothing. The clip is
    // passed along to give the song's length even when there is no menu source to hold it.
    LoadContentFrom(chartBytes, id, {}, clip);
}

// Fetches a song by its full address. On success it leaves the clip in the menu source and the raw
// bytes in downloadedMp3, and does not start play. A refused address, a short body, audio that
// does not decode and a clip of kMinSongSeconds or less all end in the same failure message.
engine::Coroutine ReadDataSong::downloadmp3_link(std::string link) {
    engine::Weak<ReadDataSong> self(this);
    if (!IsHttpAddress(link)) {
        FailLoad("MessengerError");
        co_return;
    }
    auto request = NetworkRequest(link, engine::DownloadCap::kAudio);
    engine::Coroutine waitForRequest = AwaitNetwork(request);
    co_await std::move(waitForRequest);
    if (!self) co_return;
    const auto& data = request->downloadHandler().data;
    if (request->result() == engine::WebRequest::Result::Success && data.size() > kMinDownloadBytes) {
        engine::AudioClipResult decoded = engine::AudioClip::FromMp3Bytes(data, "download");
        if (decoded && decoded.clip->length() > kMinSongSeconds) {
            if (engine::AudioSource* source = MenuSource()) source->clip = decoded.clip;
            downloadedMp3.assign(data.begin(), data.end());
            co_return;
        }
    }
    FailLoad("MessengerError");
}

std::optional<float> ReadDataSong::ClipLengthFor(const BaseSong& song, const engine::AudioClipPtr& knownClip) {
    // The sources are tried from cheapest to dearest: the clip at hand, the menu's clip, then the
    // file. The menu's clip counts only when its name matches, since another song's length would
    // cut the notes at the wrong place.
    if (knownClip) return knownClip->length();
    if (engine::AudioSource* source = MenuSource(); source && source->clip && source->clip->name() == song.File_name)
        return source->clip->length();
    // The menu holds another song's clip (or none): measure this song's own audio.
    std::optional<std::string> path;
    if (database::Instance != nullptr && database::Instance->UsingQsm && !song.Qsm_id.empty() && song.Qsm_id != "0" &&
        QsmSongId == song.Qsm_id && Mp3Download == State::Success) {
        path = PathMp3;
    } else {
        path = song.Link_mp3.empty() ? ArchivePath(song.File_name, ".mp3") : CachePath(song.File_name, ".mp3");
    }
    if (!path) return std::nullopt;
    // Only the length is wanted: the samples are counted, never held next to the menu's clip.
    const engine::AudioLength measured = engine::AudioClip::MeasureFile(*path);
    if (!measured) return std::nullopt;
    return measured.length();
}

void ReadDataSong::LoadContent(std::span<const std::uint8_t> data, int idsong) { LoadContentFrom(data, idsong, {}, nullptr); }

// Turns chart bytes into the run's list of note times. The chart is read with the row's tab, cut
// to the song's time window and stored in the RunSession, after which play is told. cachedPair
// names the files to remove if the chart proves bad, and knownClip may supply the length. An empty
// pair removes nothing.
void ReadDataSong::LoadContentFrom(std::span<const std::uint8_t> data, int idsong,
                                   const std::vector<std::string>& cachedPair,
                                   engine::AudioClipPtr knownClip) {
    std::string error;
    bool ready = false;
    bool noNotes = false;
    // The throws below stay inside this function: they lead to the catch, so a missing row, run or
    // audio length ends in the same block as an unreadable chart.
    try {
        BaseSong* row = Row(idsong);
        if (row == nullptr) throw std::runtime_error("no catalog song " + std::to_string(idsong));
        std::vector<NoteData> notes;
        float bpm = 0.0f;
        bool read = false;
        NoteGeneration::GetNotes(
            data, row->Tab,
            [&](std::vector<NoteData> list, float tempo) {
                notes = std::move(list);
                bpm = tempo;
                read = true;
            },
            [&](const std::string& message) { error = message; });
        if (read) {
            RunSession* run = RunSession::Current;
            if (run == nullptr) throw std::runtime_error("no menu to hold the notes");
            // Emptied before the remaining steps can fail, so the notes of the previous song
            // cannot be played under this one.
            run->notes.clear();
            const bool fromResult = PlayHandOver::ResultShowing();
            // The window belongs to the song that is about to start. That is the result screen's
            // choice while it is showing, otherwise the saved current song, and the id passed in
            // when there is no data store.
            const int loadedId = fromResult && PlayHandOver::resultSongId
                                     ? PlayHandOver::resultSongId()
                                     : (database::Instance ? database::Instance->dataConfig.lastSongPlay : idsong);
            BaseSong* loaded = Row(loadedId);
            if (loaded == nullptr) throw std::runtime_error("no catalog song " + std::to_string(loadedId));
            const float start = loaded->Start_Time;
            float end = loaded->End_Time;
            // An end below one second means that the catalog gives none, and the audio's length
            // takes its place. With start 0, end 0 and a clip of 180 seconds, the notes between
            // 0.5 and 180 are kept. The length is stored in the row, so the next load in this
            // session need not measure it.
            if (end < 1.0f) {
                const std::optional<float> length = ClipLengthFor(*loaded, knownClip);
                if (!length) throw std::runtime_error("the audio of '" + loaded->File_name + "' is not at hand");
                end = *length;
                loaded->End_Time = end;
            }
            // These two steps apply to charts while the content service is in use. They come
            // before the windowing, so the cut is made on the notes as they finally stand.
            if (database::Instance != nullptr && database::Instance->UsingQsm) {
                notes = NoteGeneration::Filter(notes, NoteLine::All);
                notes = NoteGeneration::Translate(bpm, notes, row->GridSnap);
            }
            run->notes = WindowNoteTimes(notes, start, end);
            // A run without notes has no gate and no end: it would roll on for ever. The files
            // themselves are sound, so the cache keeps them.
            if (run->notes.empty()) {
                noNotes = true;
                error = "no note of its tab lies between " + BeatFile::FormatTime(start + 0.5f) + " and " +
                        BeatFile::FormatTime(end) + " s";
            } else {
                ready = true;
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!ready) {
        engine::Debug::LogWarning("ReadDataSong: the notes of song " + std::to_string(idsong) +
                                  " did not load: " + error);
        if (!noNotes) DeleteCachedPair(cachedPair, "song " + std::to_string(idsong));
        FailLoad("MessengerError");
        return;
    }
    // The notes are already in the RunSession, so only the signal is left to give. The result
    // screen is asked first, as in FailLoad, because it starts songs without the loading panel.
    if (PlayHandOver::ResultShowing()) {
        if (PlayHandOver::resultGoGameplay) PlayHandOver::resultGoGameplay();
    } else if (LoadGameplay::Instance != nullptr) {
        LoadGameplay::Instance->GamePlayScene();
    } else {
        engine::Debug::LogError("ReadDataSong: the notes are ready but there is no loading panel to open play");
    }
}

// ---- Own songs ----------------------------------------------------------------------------------

bool ReadDataSong::CheckDataCustom(const std::string& path) { return !path.empty() && engine::Files::FileExists(path); }

// Fills the run's list from a stored beat file or, when there is none, starts the analysis of the
// own song's audio. The catalog route is not involved: the times in the file are used as they are,
// without a window.
void ReadDataSong::LoadDataCustom(const std::string& path) {
    RunSession* run = RunSession::Current;
    database* data = database::Instance;
    if (run == nullptr || data == nullptr) {
        engine::Debug::LogError("ReadDataSong.LoadDataCustom: the menu or the data store is missing");
        FailLoad("MessengerError");
        return;
    }
    run->notes.clear();
    // Existence alone decides. A file that is there but holds no times is reported as a failure
    // and not analysed again, because CreateFileText leaves such a file on purpose for a song
    // without onsets.
    if (engine::Files::FileExists(path)) {
        engine::FileRead read = engine::Files::ReadFile(path);
        if (!read) {
            engine::Debug::LogWarning("ReadDataSong: " + read.error);
            FailLoad("MessengerError");
            return;
        }
        BeatFile::ParseResult beats = BeatFile::Parse(read.data);
        if (beats.skipped > 0)
            engine::Debug::LogWarning("ReadDataSong: " + std::to_string(beats.skipped) + " unreadable line(s) in " + path);
        run->notes = std::move(beats.times);
        if (run->notes.empty()) {
            engine::Debug::LogWarning("ReadDataSong: the beat file " + path + " holds no note time");
            FailLoad("MessengerError");
            return;
        }
        if (LoadGameplay::Instance != nullptr) LoadGameplay::Instance->GamePlayScene();
        return;
    }
    const auto& own = data->MyDataCustom.dataMySong;
    const int index = data->dataConfig.lastSongPlay;
    if (index < 0 || static_cast<std::size_t>(index) >= own.size()) {
        engine::Debug::LogError("ReadDataSong.LoadDataCustom: no own song " + std::to_string(index));
        FailLoad("MessengerError");
        return;
    }
    // The audio path is copied into the coroutine, so a later change to the own-song list cannot
    // pull it away during the analysis.
    StartCoroutine(ExportDataCustom(own[static_cast<std::size_t>(index)].Link_mp3));
}

// Decodes the own song, runs the menu's beat analyser over it and ends in CreateFileText. The
// analysis works on its own thread while this coroutine looks in from time to time. If the loader
// itself is destroyed meanwhile, it leaves without a word.
engine::Coroutine ReadDataSong::ExportDataCustom(std::string path) {
    engine::Weak<ReadDataSong> self(this);
    // Uses the loader directly, so it may be called only while the loader is known to exist; in
    // the loop below that means after the test of self. It hides the panel and shows the import
    // message at once.
    const auto importFailed = [this] {
        if (LoadGameplay::Instance != nullptr) {
            LoadGameplay::Instance->HidePanel();
        } else if (MenuHub* menu = Menu(); menu && menu->LoadingGame) {
            menu->LoadingGame->SetActive(false);
        }
        ShowText(kImportFail);
    };
    engine::FileRead read = engine::Files::ReadFile(path);
    engine::AudioClipResult decoded;
    if (read && !read.data.empty()) decoded = engine::AudioClip::FromMp3Bytes(Bytes(read.data), "own song");
    // The analyser belongs to the menu, so without a menu there is nothing to analyse with,
    // however good the audio is.
    MenuHub* menu = Menu();
    Palvert::RhythmAnalyzer* analyzer = menu ? menu->analyzer.get() : nullptr;
    if (!decoded || menu == nullptr || analyzer == nullptr) {
        engine::Debug::LogWarning("ReadDataSong: the own song cannot be analysed: " +
                                  (!read ? read.error : !decoded ? decoded.error : std::string("no beat analyser")));
        importFailed();
        co_return;
    }
    // The detector writes its onsets straight into the note list, from the analysis thread.
    std::vector<Palvert::OnsetDetector*> detectors = analyzer->GetComponents<Palvert::OnsetDetector>();
    if (detectors.empty()) detectors.push_back(analyzer->gameObject()->AddComponent<Palvert::OnsetDetector>());
    RunSession* run = RunSession::Current;
    if (run == nullptr) {
        importFailed();
        co_return;
    }
    std::vector<float>* list = &run->notes;
    // From Analyze until isDone the list belongs to the analysis thread, and reading it earlier
    // would be a data race. The callback keeps a plain pointer, so the list has to stay where it
    // is for that whole time. An earlier callback is replaced, which keeps each detector from
    // reporting a beat twice.
    for (Palvert::OnsetDetector* detector : detectors) detector->onOnset = [list](float t) { list->push_back(t); };

    list->clear();
    // The analyser's object is active only while it works; it is switched off again once the
    // result is in.
    analyzer->gameObject()->SetActive(true);
    analyzer->Analyze(decoded.clip, 5.0f);
    engine::Weak<Palvert::RhythmAnalyzer> watched(analyzer);
    while (true) {
        // Progress is polled every two seconds, so play can follow the end of the analysis by up
        // to that long. The loader and the analyser may both vanish during the wait and are tested
        // before they are used.
        co_await engine::WaitForSeconds(2.0f);
        if (!self) co_return;
        if (!watched) {
            importFailed();
            co_return;
        }
        // Completion is tested before isRunning, because an analysis that has finished need not be
        // running any more and would otherwise pass for one that was stopped.
        if (watched->isDone()) break;
        if (!watched->isRunning()) {  // stopped from outside: it will never finish
            importFailed();
            co_return;
        }
    }
    watched->gameObject()->SetActive(false);
    // The session is looked up again instead of using the earlier pointer, since the waits give it
    // time to be replaced or to go away.
    if (RunSession* now = RunSession::Current) CreateFileText(now->notes);
}

// The last step of an import: writes the onsets to the song's beat file, then opens play from the
// list in memory. The file name comes from BeatFilePath, as it does in LoadGameplay, so the next
// start finds the file and skips the analysis.
void ReadDataSong::CreateFileText(std::vector<float>& list) {
    const std::string text = BeatFile::Format(list);
    database* data = database::Instance;
    const int index = data ? data->dataConfig.lastSongPlay : -1;
    // The song is found through the saved index, because the coroutine carried only the audio
    // path. If that index no longer fits the list, nothing is stored, but the notes in memory can
    // still be played.
    if (data != nullptr && index >= 0 && static_cast<std::size_t>(index) < data->MyDataCustom.dataMySong.size()) {
        if (const auto path = BeatFilePath(data->MyDataCustom.dataMySong[static_cast<std::size_t>(index)])) {
            // The notes are in memory either way; a file that cannot be written only means the
            // next start analyses the song again.
            if (auto written = engine::Files::WriteFileAtomic(*path, text); !written)
                engine::Debug::LogError("ReadDataSong: the beat file could not be written: " + written.error);
        } else {
            engine::Debug::LogError("ReadDataSong: the own song's name is not a plain file name; no beat file kept");
        }
    } else {
        engine::Debug::LogError("ReadDataSong.CreateFileText: no own song " + std::to_string(index));
    }
    // The (empty) file stays, so the next start says the same at once instead of analysing again.
    if (list.empty()) {
        engine::Debug::LogWarning("ReadDataSong: the beat analysis found no note time after " +
                                  BeatFile::FormatTime(BeatFile::kMinTime) + " s");
        FailLoad("MessengerError");
        return;
    }
    if (LoadGameplay::Instance != nullptr) LoadGameplay::Instance->GamePlayScene();
}
