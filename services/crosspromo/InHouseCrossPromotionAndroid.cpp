/*
 * Forwards the client's promotion requests to the static plugin class, with every outgoing call
 * passing through one guarded helper that turns failure into a false answer. Start-up reads the
 * advertising id and secret key from the helper singleton, so the helper must hold both before
 * Initialize runs. Results travel the other way through LogEvent and the Jni methods, which raise
 * the events inherited from the provider base.
 */
#include "services/crosspromo/InHouseCrossPromotionAndroid.h"

#include <exception>
#include <stdexcept>

#include "engine/Debug.h"
#include "platform/device/SystemInfo.h"
#include "services/crosspromo/InHouseCrossPromotionHelper.h"
#include "services/crosspromo/InHouseEventCallback.h"

namespace Melvaran::CrossPromotion {
namespace {

using Plugin = platform::crosspromo::CrossPromoPlugin;

// One call into the plugin class. Nothing escapes: a missing class or a throwing call is logged by
// operation name only (arguments may hold the secret key) and answers false.
template <class F>
bool CallPlugin(InHouseCrossPromotionAndroid& provider, const char* operation, F&& call) {
    try {
        // The lookup is repeated on every call, so javaClass always describes the latest attempt
        // and a class missing earlier is picked up once it can be found.
        provider.javaClass = Plugin::HasClass(InHouseCrossPromotionAndroid::PackageClassName);
        if (!provider.javaClass)
            throw std::runtime_error("plugin class " + InHouseCrossPromotionAndroid::PackageClassName + " not found");
        // The callable runs before this function returns, which is why callers may capture their
        // locals by reference.
        call();
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("[CrossPromotion] ") + operation + " failed: " + e.what());
    } catch (...) {
        engine::Debug::LogWarning(std::string("[CrossPromotion] ") + operation + " failed");
    }
    return false;
}

}  // namespace

bool InHouseCrossPromotionAndroid::ActivatePlugin(const std::string& record) {
    // The plugin's answer code says nothing the client acts on.
    return CallPlugin(*this, "ActivatePlugin", [&] { (void)Plugin::ActivatePlugin(record); });
}

engine::Coroutine InHouseCrossPromotionAndroid::Initialize() {
    initialized = false;
    std::string adsId;
    std::string secretKey;
    // Without a helper both strings stay empty and the two plugin calls below are still made with
    // them.
    if (InHouseCrossPromotionHelper* helper = InHouseCrossPromotionHelper::instance()) {
        adsId = helper->GetAdsId();
        secretKey = helper->GetSecretKey();
    }
    // Start-up failures are not fatal: the plugin keeps trying on its side, and a show call that
    // cannot be served answers with an error message.
    CallPlugin(*this, "SetAdsId", [&] { Plugin::SetAdsId(adsId); });
    // Sent after SetAdsId, so the plugin has been offered the id by the time it receives the key.
    CallPlugin(*this, "InitialAds", [&] { Plugin::InitialAds(secretKey); });
    OnEnabled();
    // Set before the wait and whatever the two calls answered: IsInterstitialReady and
    // IsRewardVideoReady are already true during the second that follows.
    initialized = true;
    co_await engine::WaitForSeconds(1.0f);
}

bool InHouseCrossPromotionAndroid::ShowInterstitial() {
    return CallPlugin(*this, "ShowIntertitialAds", [] { Plugin::ShowIntertitialAds(); });
}

bool InHouseCrossPromotionAndroid::ShowRewardVideo() {
    return CallPlugin(*this, "ShowRewardAds", [] { Plugin::ShowRewardAds(); });
}

bool InHouseCrossPromotionAndroid::ShowBanner() {
    return CallPlugin(*this, "ShowBannerAds", [] { Plugin::ShowBannerAds(); });
}

bool InHouseCrossPromotionAndroid::SetCurrentBundleId() {
    return CallPlugin(*this, "SetCurrentBundleId",
                      [] { Plugin::SetCurrentBundleId(platform::SystemInfo::ApplicationIdentifier() + ";"); });
}

bool InHouseCrossPromotionAndroid::SetCurrentAppName() {
    return CallPlugin(*this, "SetCurrentAppName", [] { Plugin::SetCurrentAppName(platform::SystemInfo::ProductName()); });
}

bool InHouseCrossPromotionAndroid::SetCurrentVersion() {
    return CallPlugin(*this, "SetCurrentVersion",
                      [] { Plugin::SetCurrentVersion(platform::SystemInfo::ApplicationVersion()); });
}

bool InHouseCrossPromotionAndroid::ActiveLog(bool isShow) {
    return CallPlugin(*this, "ActiveLog", [isShow] { Plugin::ActiveLog(isShow); });
}

// Matches whole texts, so a text with anything added raises nothing. End and close stay separate
// events here, while the helper's own LogEvent treats both as a finished show.
void InHouseCrossPromotionAndroid::LogEvent(const std::string& text) {
    if (text == InHouseEventCallback::videoads_end) OnRewardedVideoAdEnded.Invoke();
    else if (text == InHouseEventCallback::videoads_close) OnRewardVideoClosed.Invoke();
    else if (text == InHouseEventCallback::fullads_end) OnInterstitialEnd.Invoke();
    else if (text == InHouseEventCallback::fullads_close) OnInterstitialClosed.Invoke();
}

// These four entry points raise the same events as LogEvent without a text to compare; a moment
// reported by both routes would reach listeners twice.
void InHouseCrossPromotionAndroid::OnRewardVideoEndedJni() { OnRewardedVideoAdEnded.Invoke(); }
void InHouseCrossPromotionAndroid::OnRewardVideoClosedJni() { OnRewardVideoClosed.Invoke(); }
void InHouseCrossPromotionAndroid::OnIntertitialEndJni() { OnInterstitialEnd.Invoke(); }
void InHouseCrossPromotionAndroid::OnIntertitialClosedJni() { OnInterstitialClosed.Invoke(); }

}  // namespace Melvaran::CrossPromotion
