// services/crosspromo/InHouseCrossPromotionHelper.h — the cross-promotion client.
//
//     auto* cpro = InHouseCrossPromotionHelper::Instance();
//     cpro->Initialize();                                  // builds the provider, asks for the id
//     cpro->ShowRewardVideoAds([](bool watched) { ... });  // true once the promotion ended
//
// Life: Initialize() builds the provider table and asks the platform for the advertising id. The
// answer (OnAdvertisingId) activates the plugin with the activation record, wires the provider's
// events and starts the provider. Without an advertising id, or without a local IPv4 address,
// the client stays inactive (logged; the process goes on).
//
// Activation record: twelve fields, each followed by ';', then ";;" — 14 ';' in all, ending with
// the address and ";;;": advertising id; bundle id; version; product name; secret key; isShowLog
// as "True"/"False"; device model; device name; device type; operating system; language; IPv4.
// A ';' inside a field would shift every later field for the plugin, so it becomes a space. The
// secret key is never logged or shown: the log gets RedactActivationRecord's form.
//
// Show calls keep one pending completion per kind (a new call replaces the pending one, which is
// then never called) and ask the first provider. The plugin's messages (LogEvent) finish them:
// "videoads_end" / "videoads_close" -> true, any text containing "videoads_error" -> false, the
// same for "fullads_*"; each completion is called at most once. A show call that cannot reach a
// provider (none built, or the plugin call failed) completes at once with false. The banner
// completion is only ever finished that way: the plugin reports no banner outcome.
//
// The plugin's messages arrive on the main thread (platform/crosspromo/CrossPromoPlugin.h); the
// first helper created receives them. A completion that throws is logged at the exception level.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonMono.h"
#include "services/ServiceEvent.h"
#include "services/crosspromo/InHouseCrossPromotionProvider.h"

namespace Melvaran::CrossPromotion {

class InHouseCrossPromotionHelper : public ::SingletonMono<InHouseCrossPromotionHelper> {
public:
    using Completion = std::function<void(bool)>;

    // The key the provider table knows the plugin provider by.
    static constexpr const char* kCrossPromotionKey = "Crosspromotion";

    struct ActivationFields {
        std::string advertisingId, bundleId, version, productName, secretKey;
        bool isShowLog = true;
        std::string deviceModel, deviceName, deviceType, operatingSystem, systemLanguage, localIp;
    };

    bool isShowLog = true;
    std::string iosSecretKey;      // secret (scene value)
    std::string androidSecretKey;  // secret (scene value)
    bool initialized = false;      // the provider table was built
    bool activated = false;        // the plugin got its record
    std::string advertisingId;
    std::vector<std::string> adsProviders{kCrossPromotionKey};
    std::map<std::string, std::unique_ptr<InHouseCrossPromotionProvider>> adsProvidersMap;
    std::vector<InHouseCrossPromotionProvider*> interstitialProviders;

    ServiceEvent<> OnIntertitialInitEvent{"OnIntertitialInitEvent"};
    ServiceEvent<> OnRewardVideoInitEvent{"OnRewardVideoInitEvent"};
    Completion OnIntertitialClosedEvent;
    Completion OnRewardVideoClosedEvent;
    Completion OnBannerClosedEvent;
    // Never raised (the plugin reports no such moment); kept for listeners written against them.
    ServiceEvent<> OnIntertitialEndEvent{"OnIntertitialEndEvent"};
    ServiceEvent<> OnRewardVideoEndedEvent{"OnRewardVideoEndedEvent"};
    ServiceEvent<> OnBannerEndedEvent{"OnBannerEndedEvent"};

    void Initialize();
    void ActiveCPro();
    void ShowIntertitialAds(Completion onComplete);
    void ShowRewardVideoAds(Completion onComplete);
    void ShowRewardBannerAds(Completion onComplete);
    void LogEvent(const std::string& text);
    // The platform's answer to Initialize.
    void OnAdvertisingId(const std::string& id, bool trackingEnabled, const std::string& errorMsg);

    const std::string& GetAdsId() const { return advertisingId; }
    const std::string& GetSecretKey() const;
    InHouseCrossPromotionProvider* GetAdsProvider(const std::string& key) const;
    bool IsAdsProviderInitialized(const std::string& key) const;

    static std::string MakeActivationRecord(const ActivationFields& fields);
    // The record with its secret-key field replaced by "***".
    static std::string RedactActivationRecord(const std::string& record);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void ActiveEventAction();
    // Calls and clears the pending completion (the slot is cleared first, so the completion may
    // start the next show).
    void Finish(Completion& pending, bool outcome);
    void Show(Completion& pending, Completion onComplete, bool (InHouseCrossPromotionProvider::*show)());
};

}  // namespace Melvaran::CrossPromotion
