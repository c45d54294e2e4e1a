// services/crosspromo/InHouseCrossPromotionAndroid.h — the provider over the promotion plugin's
// class (platform/crosspromo/CrossPromoPlugin.h).
//
// Every plugin call first looks the class up by PackageClassName; a missing class or a call that
// throws is caught here and logged as a warning (the secret key never appears in it). ActivatePlugin
// and the show calls answer false then, so the client can finish the pending show at once.
// Initialize(): hands the plugin the advertising id and the secret key (failures ignored, as the
// plugin retries on its own), then counts as ready and waits one second.
// Main thread only.
#pragma once

#include <string>

#include "platform/crosspromo/CrossPromoPlugin.h"
#include "services/crosspromo/InHouseCrossPromotionProvider.h"

namespace Melvaran::CrossPromotion {

class InHouseCrossPromotionAndroid : public InHouseCrossPromotionProvider {
public:
    static constexpr const char* NAME = "CrossPromotion";
    // The plugin class's fully qualified name (a setting; the default is the shipped plugin's).
    static inline std::string PackageClassName = platform::crosspromo::CrossPromoPlugin::kClassName;

    bool initialized = false;
    // The plugin class was found by the last call.
    bool javaClass = false;

    std::string Name() const override { return NAME; }
    bool ActivatePlugin(const std::string& record) override;
    engine::Coroutine Initialize() override;
    void OnApplicationPaused(bool paused) override {}
    void OnEnabled() override {}
    bool ShowInterstitial() override;
    bool ShowRewardVideo() override;
    bool ShowBanner() override;
    bool IsInterstitialReady() const override { return initialized; }
    bool IsRewardVideoReady() const override { return initialized; }

    bool SetCurrentBundleId();
    bool SetCurrentAppName();
    bool SetCurrentVersion();
    bool ActiveLog(bool isShow);

    // Raises this provider's own events for the four completion texts; other texts do nothing.
    void LogEvent(const std::string& text);
    void OnRewardVideoEndedJni();
    void OnRewardVideoClosedJni();
    void OnIntertitialEndJni();
    void OnIntertitialClosedJni();
};

}  // namespace Melvaran::CrossPromotion
