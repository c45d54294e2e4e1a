// The song catalog: download, cache and CSV parse, ending in runData().
//
// Three roads, exactly one of which reaches loadData per start:
//   offline      stored remote values, the Warning notice, then ReadCSVFile 1.5 s later;
//   online fast  the probe answers (or this is the first run, which waits for it however long it
//                takes): 2 s later the catalog is downloaded, kept if it is good, then ReadCSVFile;
//   online slow  not the first run and the probe still open at 4 s: InternetSlow reads at once and
//                the probe's later answer is ignored.
// A failed probe (including its 10 s time-out, or an answer longer than kProbeMaxBodyBytes) reads
// after 1 s with stored remote values. A failed download (error, non-2xx status, 20 s time-out,
// empty or unparsable body) leaves the cache as it was and reads it. SlowConnect and PassLoad keep
// the slow road and the probe's continuation from both reading.
#include "data/database.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/CatalogParser.h"
#include "data/Data.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/WebRequest.h"
#include "platform/device/Reachability.h"

using engine::Debug;
using engine::PlayerPrefs;

namespace {

void SetNotice(const engine::Weak<engine::GameObject>& notice, bool shown) {
    if (engine::GameObject* go = notice.get()) go->SetActive(shown);
}

// The remote-configuration values mirrored in the key-value store by earlier runs; the roads that
// give up on the network start from them (they may replace Qsmremote).
void LoadStoredRemoteValues() {
    if (const auto& load = database::Services().loadStoredRemoteValues) load();
}

// Keeps a downloaded catalog as the new cache when it is worth keeping. A bad answer never touches
// the cache: the catalog of the last good download stays in use.
void KeepDownloadedCatalog(const engine::WebRequest& download, bool usingQsm) {
    if (download.result() != engine::WebRequest::Result::Success) {
        Debug::LogWarning("database: the catalog download failed (" + download.error() + "); using the kept catalog");
        return;
    }
    const long status = download.responseCode();
    if (status < 200 || status > 299) {
        Debug::LogWarning("database: the catalog download answered status " + std::to_string(status) +
                          "; using the kept catalog");
        return;
    }
    const std::string body = download.downloadHandler().text();
    if (body.empty()) {
        Debug::Log("database: the catalog download brought nothing; using the kept catalog");
        return;
    }
    const CatalogParseResult check = ParseCatalog(SplitCatalogLines(body, CatalogLineBreaks::Any), usingQsm);
    if (!check) {
        Debug::LogWarning("database: the downloaded catalog cannot be read (" + check.error + "); using the kept catalog");
        return;
    }
    const std::string path = database::CatalogCachePath();
    if (const engine::FileStatus written = engine::Files::WriteFileAtomic(path, body); !written)
        Debug::LogError("database: the downloaded catalog cannot be kept (" + written.error + "); using the kept catalog");
}

// Hands a parsed catalog to the store's fields. Category flags are only ever set, never cleared.
void ApplyCatalog(database& store, ParsedCatalog&& parsed) {
    store.data_version = parsed.settings.data_version;
    store.mediation_id = std::move(parsed.settings.mediation_id);
    store.attribution_id = std::move(parsed.settings.attribution_id);
    store.sensitive_control = parsed.settings.sensitive_control;
    for (int count : parsed.rowFieldCounts) Debug::Log("2 -" + std::to_string(count));
    for (const std::string& warning : parsed.warnings) Debug::LogWarning("database: catalog " + warning);

    store.HavPopular |= parsed.categories.HavPopular;
    store.HavDanceEDM |= parsed.categories.HavDanceEDM;
    store.HavPop |= parsed.categories.HavPop;
    store.HavRock |= parsed.categories.HavRock;
    store.HavClassic |= parsed.categories.HavClassic;
    store.HavOther |= parsed.categories.HavOther;

    for (BaseSong& song : parsed.songs) store.dataBaseSong.data.push_back(std::move(song));
}

// The merge after a parse; what it does not handle itself stops start-up like a bad catalog.
void MergeOrStop(database& store) {
    try {
        store.runData();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("database: the catalog cannot be merged with the saved progress: ") + e.what());
        SetNotice(store.ErrorData, true);
    }
}

}  // namespace

std::string database::CatalogCachePath() { return engine::Paths::persistentDataPath() + "/" + kCatalogCacheFile; }

void database::DownLoadDataSong() {
    if (!platform::IsInternetReachable()) {
        LoadStoredRemoteValues();
        SetNotice(Warning, true);
        UsingQsm = Qsmremote.EnableQsm;
        Invoke("ReadCSVFile", 1.5f, [this] { ReadCSVFile(); });
        return;
    }
    UsingQsm = Qsmremote.EnableQsm;
    // A returning player sees the bar climb while the catalog is fetched; the first run goes
    // straight to the menu once it is merged.
    if (PlayerPrefs::HasKey(Data::FirstLogin)) StartCoroutine(Loading(engine::Random::Range(50, 70), 0.03f));
    StartCoroutine(loadJson());
}

engine::Coroutine database::loadJson() {
    std::shared_ptr<engine::WebRequest> probe = engine::WebRequest::Get(probeUrl);
    probe->timeout = kProbeTimeoutSeconds;
    probe->maxBodyBytes = kProbeMaxBodyBytes;
    engine::WebRequestWait probeDone = probe->SendWebRequest();
    if (PlayerPrefs::HasKey(Data::FirstLogin)) Invoke("InternetSlow", 4.0f, [this] { InternetSlow(); });
    co_await probeDone;

    SlowConnect = false;
    if (!PassLoad) co_return;  // the slow-connection fallback has already read the catalog

    if (probe->result() != engine::WebRequest::Result::Success) {
        Debug::Log("database: the connectivity probe failed (" + probe->error() + "); reading the kept catalog");
        LoadStoredRemoteValues();
        UsingQsm = Qsmremote.EnableQsm;
        co_await engine::WaitForSeconds(1.0f);
        ReadCSVFile();
        co_return;
    }

    co_await engine::WaitForSeconds(2.0f);
    // Remote configuration may have replaced Qsmremote in the meantime.
    UsingQsm = Qsmremote.EnableQsm;
    if (!IsWebLink(Qsmremote.Link)) {
        Debug::LogWarning("database: the catalog link is not an http or https address; using the kept catalog");
        ReadCSVFile();
        co_return;
    }
    request = engine::WebRequest::Get(Qsmremote.Link);
    request->timeout = kCatalogTimeoutSeconds;
    request->maxBodyBytes = engine::DownloadCap::kCatalog;
    // Awaited through a named local: GCC 12 may destroy a temporary with a destructor inside a
    // co_await operand twice.
    engine::WebRequestWait downloaded = request->SendWebRequest();
    co_await downloaded;
    KeepDownloadedCatalog(*request, UsingQsm);
    ReadCSVFile();
}

void database::InternetSlow() {
    if (!SlowConnect) return;  // the probe answered in time
    PassLoad = false;
    Debug::Log("database: the network is slow; reading the kept catalog");
    LoadStoredRemoteValues();
    UsingQsm = Qsmremote.EnableQsm;
    ReadCSVFile();
}

void database::ReadCSVFile() {
    const std::string path = CatalogCachePath();
    if (engine::Files::FileExists(path)) {
        const engine::FileRead read = engine::Files::ReadFile(path);
        if (!read) {
            Debug::LogWarning("database: the kept catalog cannot be read (" + read.error + "); using the built-in copy");
        } else {
            std::vector<std::string> lines = SplitCatalogLines(read.data, CatalogLineBreaks::Any);
            // A damaged cache must not stop the game while a good copy ships with it.
            if (const CatalogParseResult check = ParseCatalog(lines, UsingQsm); check) {
                for (std::string& line : lines) data_values1.push_back(std::move(line));
                loadData();
                return;
            } else {
                Debug::LogWarning("database: the kept catalog cannot be parsed (" + check.error +
                                  "); using the built-in copy");
            }
        }
    }

    const std::optional<std::string> builtIn = engine::Resources::LoadText(kBuiltInCatalog);
    if (!builtIn) {
        Debug::LogError(std::string("database: the built-in catalog \"") + kBuiltInCatalog + "\" is missing");
        SetNotice(Warning, false);
        SetNotice(ErrorData, true);
        return;
    }
    for (std::string& line : SplitCatalogLines(*builtIn, CatalogLineBreaks::LfOnly)) data_values1.push_back(std::move(line));
    loadData();
}

void database::loadData() {
    SetNotice(Warning, false);
    CatalogParseResult parsed = ParseCatalog(data_values1, UsingQsm);
    if (!parsed) {
        Debug::LogError("database: the song catalog cannot be read: " + parsed.error);
        SetNotice(ErrorData, true);
        return;
    }
    ApplyCatalog(*this, std::move(*parsed.catalog));
    MergeOrStop(*this);
}

void database::loadDataQsm() {
    SetNotice(Warning, false);
    CatalogParseResult parsed = ParseQsmSongConfig(PlayerPrefs::GetString(Data::Qsm_SongConfig), UsingQsm, Data::Link);
    if (!parsed) {
        Debug::LogError("database: the content-service song list cannot be read: " + parsed.error);
        SetNotice(ErrorData, true);
        return;
    }
    // This form carries no settings rows: the current settings stay.
    ParsedCatalog& catalog = *parsed.catalog;
    catalog.settings = CatalogSettings{data_version, mediation_id, attribution_id, sensitive_control};
    ApplyCatalog(*this, std::move(catalog));
    MergeOrStop(*this);
}
