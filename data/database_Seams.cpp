// The data store's calls into parts of the game that build on it: the content SDK, remote
// configuration, the ad front and pacing, the cloud services and the menu. Until each of them
// exists its call says so in the log and does nothing; none of them pretends to have worked.
#include "data/database.h"

#include "engine/Debug.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/CloudAnalytics.h"
#include "services/RemoteConfigController.h"

namespace {

void NotAvailable(const char* what) { engine::Debug::Log(std::string("database: ") + what + " is not available yet"); }

}  // namespace

void database::EnsureRemoteConfig() { RemoteConfigController::GetInstance(); }

// The content SDK starts with Data::KeyQsm and answers through OnInitFail / OnInitSuccess;
// until then InitQsm stays false.
void database::StartContentSdk() { NotAvailable("the content SDK"); }

void database::StartAdPacing() { RestartCountdown(timestartadsCountdown_, checktimestartads()); }

// Asked of the network directly, before the ad front has started its units: the network answers
// with a load failure that nobody listens to yet, as the real one does.
void database::PreloadInterstitial() { platform::ads::AdNetwork::LoadInterstitial(); }

void database::SetCloudUserId(const std::string& id) { platform::analytics::CloudAnalytics::SetUserId(id); }

void database::SetMediationUserId(const std::string& id) { platform::ads::AdNetwork::SetUserId(id); }

// Without the menu there is no endless run: scores count as normal-mode scores.
bool database::MenuEnlessMode() const {
    NotAvailable("the menu's endless-mode flag");
    return false;
}
