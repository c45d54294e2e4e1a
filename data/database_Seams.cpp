// The data store's calls into parts of the game that build on it: the content SDK, remote
// configuration, the ad front and pacing, the cloud services and the menu. When one of them is not
// running (a test that builds the data store alone) its call says so in the log and does nothing;
// none of them pretends to have worked.
#include "data/database.h"

#include "contentsdk/QsmSDK.h"
#include "engine/Debug.h"
#include "data/RunSession.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/CloudAnalytics.h"

namespace {

void NotAvailable(const char* what) { engine::Debug::Log(std::string("database: ") + what + " is not available yet"); }

}  // namespace

void database::EnsureRemoteConfig() {
    if (const auto& ensure = Services().ensureRemoteConfig) ensure();
    else NotAvailable("remote configuration");
}

// The content SDK starts with Data::KeyQsm and answers through OnInitFail / OnInitSuccess;
// until then InitQsm stays false.
void database::StartContentSdk() {
    auto* sdk = Melvaran::Qsm::SingletonQsm<Melvaran::Qsm::QsmSDK>::Instance();
    if (!sdk) {
        NotAvailable("the content SDK");
        return;
    }
    sdk->Initialize(Data::KeyQsm, [](const std::string& text) {
        if (database::Instance) database::Instance->OnInitFail(text);
    }, [](const Melvaran::Qsm::InitConfig& config) {
        if (database::Instance) database::Instance->OnInitSuccess(config);
    });
}

void database::StartAdPacing() { RestartCountdown(timestartadsCountdown_, checktimestartads()); }

// Through the ad front's mediation provider, which keeps its loading flags; the front holds the
// request until the provider is set up (0.1 s into start-up).
void database::PreloadInterstitial() {
    if (interstitialPreloader) interstitialPreloader();
    else NotAvailable("the ad front");
}

void database::SetCloudUserId(const std::string& id) { platform::analytics::CloudAnalytics::SetUserId(id); }

void database::SetMediationUserId(const std::string& id) { platform::ads::AdNetwork::SetUserId(id); }

// Without a menu (tools, some tests) there is no endless run: scores count as normal-mode scores.
bool database::MenuEnlessMode() const { return RunIsEndless(); }
