// CurrentSong: the current song, its audio and preview, the preview loop, the big CD and the CD
// button that starts the current song.
#include "menus/CurrentSong.h"

#include <algorithm>

#include "data/Data.h"
#include "data/MenuHub.h"
#include "data/RunSession.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/HomeRules.h"
#include "menus/MenuMessages.h"
#include "play/UnlockedSongs.h"
#include "platform/device/Reachability.h"
#include "services/AnalyticService.h"
#include "services/RewardedVideo.h"
#include "songs/ReadDataSong.h"

namespace {

// Returns a pointer into the catalog vector, or nullptr for a negative or too large index, so
// callers must test it and must not keep it across a change of the catalog.
const BaseSong* CatalogSong(const database& data, int index) {
    const auto& catalog = data.dataBaseSong.data;
    if (index < 0 || static_cast<std::size_t>(index) >= catalog.size()) return nullptr;
    return &catalog[static_cast<std::size_t>(index)];
}

// Progress sits in its own vector with its own length, so a valid catalog index can still have no
// entry here; clickPlay and HandleSongComplete therefore test both pointers.
DataSongBase* Progress(database& data, int index) {
    auto& progress = data.dataConfig.dataSong;
    if (index < 0 || static_cast<std::size_t>(index) >= progress.size()) return nullptr;
    return &progress[static_cast<std::size_t>(index)];
}

// The name of song `index` (own while IsSelectMySong), "" when there is none.
std::string SongName(const database& data, int index) {
    // The same number names different songs in the two lists, so the flag must already describe
    // `index` when this is called; swapMusic and previewclick set it first.
    if (data.dataConfig.IsSelectMySong) {
        const auto& own = data.MyDataCustom.dataMySong;
        if (index < 0 || static_cast<std::size_t>(index) >= own.size()) return {};
        return own[static_cast<std::size_t>(index)].Name_Song;
    }
    const BaseSong* song = CatalogSong(data, index);
    return song ? song->Name_Song : std::string();
}

}  // namespace

// ---- The current song ------------------------------------------------------------------------

void CurrentSong::loadLastSong(bool IsPlay) {
    // Works from lastsong and leaves the selection as it is: name, CD picture and audio are
    // brought in line with it.
    database* data = database::Instance;
    if (data == nullptr) return;
    // Data texts: shown as written, never as markup.
    if (txtLastSong) txtLastSong->text = SongName(*data, lastsong);
    UploadCDTheme(lastsong);
    SetSongplay(lastsong, IsPlay, nullptr);
}

// Turns an index into a loader request: IsSelectMySong picks the list, and a null `Aud` means the
// menu's own source. Isplay is not handed to the loader; it only reaches hub_->MusicOn, which is
// set before the checks and so changes even when the song is not found.
void CurrentSong::SetSongplay(int index, bool Isplay, engine::AudioSource* Aud) {
    hub_->MusicOn = Isplay;
    if (Aud == nullptr) Aud = hub_->audioBG.get();
    database* data = database::Instance;
    ReadDataSong* loader = ReadDataSong::Instance;
    if (data == nullptr || loader == nullptr || Aud == nullptr) {
        engine::Debug::LogError("ControllMenu.SetSongplay: the data store, the song loader or the audio source is missing");
        return;
    }
    if (data->dataConfig.IsSelectMySong) {
        const auto& own = data->MyDataCustom.dataMySong;
        if (index < 0 || static_cast<std::size_t>(index) >= own.size()) {
            engine::Debug::LogError("ControllMenu.SetSongplay: no own song " + std::to_string(index));
            return;
        }
        loader->ClipCurrent(own[static_cast<std::size_t>(index)].Link_mp3, Aud, "");
        return;
    }
    const BaseSong* song = CatalogSong(*data, index);
    if (song == nullptr) {
        engine::Debug::LogError("ControllMenu.SetSongplay: no catalog song " + std::to_string(index));
        return;
    }
    // Both calls pass the file name and the mp3 link; the Qsm variant needs the song's Qsm_id as
    // well.
    if (data->UsingQsm) {
        loader->ClipCurrentQsm(song->File_name, song->Qsm_id, Aud, song->Link_mp3);
    } else {
        loader->ClipCurrent(song->File_name, Aud, song->Link_mp3);
    }
}

// Own songs go straight to SetSongplay. A catalog song with a preview link gets that clip through
// the loader, and one without a link falls back to its full audio.
void CurrentSong::SetsongPreview(int index, bool Isplay, engine::AudioSource* Aud) {
    database* data = database::Instance;
    if (data == nullptr) return;
    if (data->dataConfig.IsSelectMySong) {
        SetSongplay(index, Isplay, Aud);
        return;
    }
    hub_->MusicOn = Isplay;
    if (Aud == nullptr) Aud = hub_->audioBG.get();
    const BaseSong* song = CatalogSong(*data, index);
    if (Aud == nullptr || song == nullptr) {
        engine::Debug::LogError("ControllMenu.SetsongPreview: no catalog song " + std::to_string(index) + " or no source");
        return;
    }
    // Silences the former song while the new clip is fetched. It also keeps Replaypreview's first
    // wait honest: a source still playing the old song would count as loaded at once.
    Aud->Pause();
    if (!song->linkPreview.empty()) {
        if (ReadDataSong* loader = ReadDataSong::Instance) loader->clippreview_linkmp3(song->linkPreview, Aud);
        return;
    }
    SetSongplay(index, Isplay, Aud);
}

// Makes another song current and starts it, but moves only lastMusic: lastsong and the saved
// lastSongPlay stay, so clickPlay still acts on the saved song. The old row is switched off first,
// while lastMusic and the flag still describe it.
void CurrentSong::swapMusic(int index, bool state) {
    database* data = database::Instance;
    if (data == nullptr) return;
    if (!data->dataConfig.IsSelectMySong) RowOffPlay(lastMusic);
    // A preview fade still running would silence the new song for good.
    StopPreviewFade();
    // A stopped fade leaves the volume at the step it had reached, for example 0.7 after three
    // steps from 1.0, so full volume has to be restored by hand.
    if (hub_->audioBG) hub_->audioBG->volume = 1.0f;
    lastMusic = index;
    data->dataConfig.IsSelectMySong = state;
    UploadCDTheme(index);
    if (txtLastSong) txtLastSong->text = SongName(*data, lastMusic);
    SetSongplay(index, true, nullptr);
}

// Like swapMusic, but it also saves the choice and loads the preview instead of the full song
// where there is one.
void CurrentSong::previewclick(int index, bool state) {
    database* data = database::Instance;
    if (data == nullptr) return;
    StopPreviewFade();
    if (hub_->audioBG) hub_->audioBG->volume = 1.0f;
    if (!data->dataConfig.IsSelectMySong) RowOffPlay(lastMusic);
    // All three indices move together, so a later clickPlay, which reads lastSongPlay, starts the
    // song being previewed. This must come after RowOffPlay, which needs the old lastMusic.
    lastMusic = lastsong = data->dataConfig.lastSongPlay = index;
    data->dataConfig.IsSelectMySong = state;
    UploadCDTheme(index);
    if (txtLastSong) txtLastSong->text = SongName(*data, lastMusic);
    // The preview loop times its first wait from the clip the loader puts in next.
    previewClipBefore_ = hub_->audioBG ? hub_->audioBG->clip.get() : nullptr;
    SetsongPreview(index, true, nullptr);
}

// ---- Preview loop ----------------------------------------------------------------------------

engine::Coroutine CurrentSong::Replaypreview(bool actv, int index) {
    // The song lives as long as its host; the host's handle says whether it still does.
    engine::Weak<engine::MonoBehaviour> alive(host_);
    // The host can disappear during any co_await, so `self` is used again only after `alive` has
    // been tested. Keep that order when adding a wait.
    CurrentSong* self = this;
    bool first = true;
    while (actv && alive) {
        engine::AudioSource* source = self->hub_->audioBG.get();
        if (source == nullptr) co_return;
        if (first) {
            first = false;
            // The loader sets the new clip (or starts it) when its audio is in; until then the
            // source may still hold the former song.
            const engine::AudioClip* before = self->previewClipBefore_;
            // The wait ends when the source is gone, its clip differs from the former one, or it
            // plays. The last case covers a song chosen again, whose clip may not change. `before`
            // is only compared, never dereferenced.
            engine::Weak<engine::AudioSource> music(source);
            auto loaded = [music, before] { return !music || music->clip.get() != before || music->isPlaying(); };
            if (!loaded()) co_await engine::WaitUntil(loaded);
            if (!alive || !self->hub_->audioBG) co_return;
            source = self->hub_->audioBG.get();
        }
        // Looked up afresh on each pass, since the waits in between leave time for the data to
        // change.
        database* data = database::Instance;
        const BaseSong* song = data ? CatalogSong(*data, index) : nullptr;
        const bool hasLink = song != nullptr && !song->linkPreview.empty();
        const float clipLength = source->clip ? source->clip->length() : 0.0f;
        // The time to the fade depends on whether the song has a preview link and on the clip's
        // length, which counts as 0 when the source holds no clip.
        co_await engine::WaitForSeconds(homerules::PreviewWait(hasLink, clipLength));
        if (!alive) co_return;
        self->StartPreviewFade();
        // The fade runs in its own coroutine beside this wait and needs 3 seconds. The wait must
        // not be shorter, or a remaining fade step would lower the volume again after it is reset
        // to 1.
        co_await engine::WaitForSeconds(homerules::kPreviewRewindAfterFade);
        if (!alive || !self->hub_->audioBG) co_return;
        self->hub_->audioBG->SetTime(0.0f);
        self->hub_->audioBG->volume = 1.0f;
    }
}

engine::Coroutine CurrentSong::volumpdown(engine::AudioSource* aud) {
    engine::Weak<engine::AudioSource> source(aud);
    constexpr int kSteps = 10;
    constexpr float kStep = 0.1f;
    constexpr float kPause = 0.3f;
    co_await engine::WaitForSeconds(kPause);
    for (int i = 0; i < kSteps && source; ++i) {
        float volume = source->volume - kStep;
        if (volume < 0.001f) volume = 0.0f;  // ten steps of 0.1 end on silence, not on a rounding rest
        source->volume = volume;
        if (i + 1 < kSteps) co_await engine::WaitForSeconds(kPause);
    }
}

// Ends a running fade before starting the next, since two at once would lower the volume twice as
// fast. The coroutine runs on host_, and its handle is kept so that StopPreviewFade can end it.
void CurrentSong::StartPreviewFade() {
    if (!hub_->audioBG) return;
    StopPreviewFade();
    fade_ = host_->StartCoroutine(volumpdown(hub_->audioBG.get()));
}

// Clearing the handle makes a second call harmless. The volume stays where the fade left it, so
// callers that go on playing must reset it.
void CurrentSong::StopPreviewFade() {
    if (fade_) host_->StopCoroutine(fade_);
    fade_ = {};
}

// ---- The big CD ------------------------------------------------------------------------------

void CurrentSong::UploadCDTheme(int index) {
    // The theme comes from the catalog song at lastsong, with -1 standing for no such song.
    const database* data = database::Instance;
    const BaseSong* current = data ? CatalogSong(*data, lastsong) : nullptr;
    const auto picture = homerules::BigCdPicture(index, current ? current->Theme : -1, static_cast<int>(CDs.size()));
    // Without a usable picture index the CD keeps the sprite it has.
    if (!picture || *picture < 0 || static_cast<std::size_t>(*picture) >= CDs.size()) return;
    if (cd) cd->sprite = CDs[static_cast<std::size_t>(*picture)];
}

// CdIndex maps the song index onto the CDs list; a negative result gives an empty string.
std::string CurrentSong::GetCD(int index) const {
    const int at = homerules::CdIndex(index, static_cast<int>(CDs.size()));
    return at < 0 ? std::string() : CDs[static_cast<std::size_t>(at)];
}

// ---- Song start ------------------------------------------------------------------------------

void CurrentSong::LogSongStart(const std::string& itemSource) const {
    // Reads the song from the saved lastSongPlay and IsSelectMySong, so both must be set before
    // the call. A catalog index with no song is still logged, with an empty name and unlock type.
    database* data = database::Instance;
    if (data == nullptr) return;
    const DataConfig& config = data->dataConfig;
    homerules::SongContext context;
    if (config.IsSelectMySong) {
        context = homerules::OwnSongContext(config.lastSongPlay);
    } else {
        const BaseSong* song = CatalogSong(*data, config.lastSongPlay);
        context = homerules::CatalogSongContext(config.lastSongPlay, song ? song->Name_Song : std::string(),
                                                song ? song->Type_Unlock : std::string());
    }
    AnalyticService* analytics = AnalyticService::Instance();
    if (analytics == nullptr) return;
    analytics->LogEvent(Data::song_click,
                        AnalyticParams{{"song_id", context.song_id},
                                       {"level", context.level},
                                       {"unlock", context.unlock},
                                       {"item_source", itemSource}},
                        ANALYTIC_MODULE::CLOUD);
    analytics->LogEvent(Data::song_start,
                        AnalyticParams{{"song_id", context.song_id},
                                       {"level", context.level},
                                       {"item_source", itemSource},
                                       {"unlock", context.unlock}},
                        ANALYTIC_MODULE::CLOUD);
}

namespace {
constexpr const char* kCdSource = "Others_CdMenu";
}

// Shared last step of the start paths. It reads lastSongPlay and IsSelectMySong, so callers settle
// those and the speed before calling it.
void CurrentSong::OpenLoading() {
    database* data = database::Instance;
    // The song the loading panel loads is the saved one; its audio goes into the menu source
    // paused, so play starts it from the loaded clip.
    SetSongplay(data->dataConfig.lastSongPlay, false, nullptr);
    if (hub_->LoadingGame) hub_->LoadingGame->SetActive(true);
    if (hub_->audioBG) hub_->audioBG->Pause();
    // The cast drops the fraction: 12.8 seconds is stored as 12.
    data->ResponseTime = static_cast<int>(engine::Time::time);
    data->Source = kCdSource;
}

// Starts the saved song if it is an own song or already unlocked. A locked one is bought with gems
// and started, or waits for a rewarded ad; with any other unlock type the click does nothing.
void CurrentSong::clickPlay() {
    database* data = database::Instance;
    if (data == nullptr) return;
    DataConfig& config = data->dataConfig;
    // The button always acts on the saved song, which is the one the loading panel loads.
    lastsong = config.lastSongPlay;
    run_->endless = false;

    if (config.IsSelectMySong) {
        data->BmpScaleSpeed(1.0f);  // own songs always run at speed 1
        OpenLoading();
        LogSongStart(kCdSource);
        return;
    }
    const BaseSong* song = CatalogSong(*data, lastsong);
    DataSongBase* progress = Progress(*data, lastsong);
    if (song == nullptr || progress == nullptr) {
        engine::Debug::LogError("ControllMenu.clickPlay: no catalog song " + std::to_string(lastsong));
        return;
    }
    if (progress->unlock) {
        // A bpm of 100 is speed 1, so 120 gives 1.2. The speed is set before the loading panel
        // opens.
        data->BmpScaleSpeed(song->bpm / 100.0f);
        OpenLoading();
        LogSongStart(kCdSource);
        return;
    }
    if (song->Type_Unlock == Data::LockByGem) {
        // Only a balance below the price is refused: with 50 gems a song for 50 is bought and
        // leaves 0.
        if (config.diamond < song->Price) {
            hub_->ShowMessage(menumessages::kOutOfGems);
            return;
        }
        // The gems are taken before GemsChanged, so the display is refreshed from the new balance.
        config.diamond -= song->Price;
        hub_->GemsChanged();
        progress->unlock = true;
        progress->GiftState = Data::StateGiftSong::Unlock;
        unlockedsongs::CountUnlockedSong();  // counted like every other unlock
        data->BmpScaleSpeed(song->bpm / 100.0f);
        OpenLoading();
        return;
    }
    if (song->Type_Unlock == Data::LockByads) {
        // Checked before the request as well: only a request that goes out replaces the unlock a
        // late reward may still be waiting for.
        if (!platform::IsInternetReachable()) {
            hub_->ShowMessage(menumessages::kInternetError);
            return;
        }
        // The reward arrives later, when another song may be current, so the index to unlock is
        // kept apart from lastsong.
        rewardUnlockSong_ = lastsong;
        // The callbacks capture a raw `this`, so the reward and failure handlers run only while
        // the host is alive.
        engine::Weak<engine::MonoBehaviour> alive(host_);
        Melvaran::Utils::RewardedVideo::Show({Melvaran::Utils::RewardType::Custom, "home", "unlocksong",
                                              [alive, this] {
                                                  if (alive) HandleSongComplete();
                                              },
                                              [alive, this] {
                                                  if (alive) HandleSongFail();
                                              }},
                                             [this] { hub_->ShowMessage(menumessages::kInternetError); });
    }
}

// Finishes the ad path that clickPlay began: unlocks the remembered song, makes it the saved one
// and opens the loading panel.
void CurrentSong::HandleSongComplete() {
    database* data = database::Instance;
    const int index = rewardUnlockSong_;
    // Cleared before anything else, so a second reward for the same request finds -1 and cannot
    // count the unlock twice.
    rewardUnlockSong_ = -1;
    if (data == nullptr || index < 0) return;  // a reward with no unlock waiting for it
    const BaseSong* song = CatalogSong(*data, index);
    DataSongBase* progress = Progress(*data, index);
    if (song == nullptr || progress == nullptr) return;
    data->BmpScaleSpeed(song->bpm / 100.0f);
    progress->unlock = true;
    progress->GiftState = Data::StateGiftSong::Unlock;
    unlockedsongs::CountUnlockedSong();
    // The unlocked song is the one that starts, even if another became current meanwhile.
    data->dataConfig.IsSelectMySong = false;
    // OpenLoading loads whatever lastSongPlay names, so the index is stored first, together with
    // the flag that marks it as a catalog song.
    data->dataConfig.lastSongPlay = lastsong = index;
    run_->endless = false;
    OpenLoading();
}

// Lets the menu music go on and tells the player. rewardUnlockSong_ is left as it is, so a reward
// that still arrives can unlock the song.
void CurrentSong::HandleSongFail() {
    ResumeMusic();
    hub_->ShowMessage(menumessages::kWatchAdsFailed);
}

// The callback is optional; without one, no row changes its look.
void CurrentSong::RowOffPlay(int index) const {
    if (rowOffPlay) rowOffPlay(index);
}

// UnPause goes on from where the source was paused, rather than starting the clip again.
void CurrentSong::ResumeMusic() const {
    if (hub_->audioBG) hub_->audioBG->UnPause();
}
