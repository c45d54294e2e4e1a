/*
 * Connects game code that asks for promotions with a provider that talks to the plugin. Initialize
 * builds the provider table and requests the advertising id; the answer arrives in
 * OnAdvertisingId, which sends the activation record and then starts the providers. A show call
 * parks its completion in a slot before asking the first provider, and a later plugin message
 * routed through LogEvent, or an immediate failure, empties that slot through Finish. The table
 * owns the providers, while the ordered list beside it only points into it.
 */
#include "services/crosspromo/InHouseCrossPromotionHelper.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/Development.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/SafeCall.h"
#include "engine/Weak.h"
#include "platform/crosspromo/CrossPromoPlugin.h"
#include "platform/device/AdvertisingId.h"
#include "platform/device/SystemInfo.h"
#include "services/crosspromo/IPManager.h"
#include "services/crosspromo/InHouseCrossPromotionAndroid.h"
#include "services/crosspromo/InHouseEventCallback.h"

namespace Melvaran::CrossPromotion {
namespace {

using Provider = InHouseCrossPromotionProvider;
using Callback = InHouseEventCallback;

// Counts the fields before the key in MakeActivationRecord: advertising id, bundle id, version and
// product name. Reordering that array without changing this number would mask the wrong field and
// put the key in the log.
constexpr std::size_t kSecretField = 4;  // zero-based: the fifth field

// Pairs a pointer to an event member with its printable name, so a single loop can attach tracing
// to all the events of any provider.
struct EventSlot {
    ServiceEvent<> Provider::*event;
    const char* name;
};

// The provider's events, each chained to the client's handler of the same name.
constexpr std::array<EventSlot, 16> kProviderEvents{{
    {&Provider::OnInitIntertitialAds, "OnInitIntertitialAds"},
    {&Provider::OnInterstitialRequest, "OnInterstitialRequest"},
    {&Provider::OnInterstitialRequestFailed, "OnInterstitialRequestFailed"},
    {&Provider::OnInterstitialRequestSuccess, "OnInterstitialRequestSuccess"},
    {&Provider::OnInterstitialShowSuccess, "OnInterstitialShowSuccess"},
    {&Provider::OnInterstitialClosed, "OnInterstitialClosed"},
    {&Provider::OnInterstitialEnd, "OnInterstitialEnd"},
    {&Provider::OnInterstitialClicked, "OnInterstitialClicked"},
    {&Provider::OnInitRewardAds, "OnInitRewardAds"},
    {&Provider::OnRewardVideoRequest, "OnRewardVideoRequest"},
    {&Provider::OnRewardVideoShowSuccess, "OnRewardVideoShowSuccess"},
    {&Provider::OnRewardVideoClosed, "OnRewardVideoClosed"},
    {&Provider::OnRewardedVideoAdsRequestSuccess, "OnRewardedVideoAdsRequestSuccess"},
    {&Provider::OnRewardedVideoAdEnded, "OnRewardedVideoAdEnded"},
    {&Provider::OnRewardedVideoAdRequestFailed, "OnRewardedVideoAdRequestFailed"},
    {&Provider::OnRewardedVideoAdClicked, "OnRewardedVideoAdClicked"},
}};

// Works on its own copy, leaving the caller's field unchanged: "My;Game" becomes "My Game".
std::string Field(std::string text) {
    std::replace(text.begin(), text.end(), ';', ' ');
    return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Which helper hears the plugin's messages.
engine::Weak<InHouseCrossPromotionHelper>& MessageReceiver() {
    static engine::Weak<InHouseCrossPromotionHelper> receiver;
    return receiver;
}

}  // namespace

// Position is the only thing that identifies a field in the result, so the array order is part of
// the format. An empty field still contributes its ';', which keeps the later ones in place: an
// empty version gives "id;bundle;;name;".
std::string InHouseCrossPromotionHelper::MakeActivationRecord(const ActivationFields& f) {
    const std::array<std::string, 12> fields{
        f.advertisingId, f.bundleId,   f.version,    f.productName,     f.secretKey,      f.isShowLog ? "True" : "False",
        f.deviceModel,   f.deviceName, f.deviceType, f.operatingSystem, f.systemLanguage, f.localIp,
    };
    std::string record;
    for (const std::string& field : fields) {
        record += Field(field);
        record += ';';
    }
    record += ";;";
    return record;
}

// Skips four separators, then masks up to the next one. For "a;b;c;d;key;True;" start ends at 8
// and end at 11, giving "a;b;c;d;***;True;". This depends on Field having removed ';' from the
// values: one inside the key would end the mask early and expose the rest.
std::string InHouseCrossPromotionHelper::RedactActivationRecord(const std::string& record) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < kSecretField; ++i) {
        start = record.find(';', start);
        if (start == std::string::npos) return "***";  // not a record: show nothing of it
        ++start;
    }
    const std::size_t end = record.find(';', start);
    // A fifth field with no closing ';' has no known end, so the whole text is hidden.
    if (end == std::string::npos) return "***";
    return record.substr(0, start) + "***" + record.substr(end);
}

void InHouseCrossPromotionHelper::Awake() {
    engine::Weak<InHouseCrossPromotionHelper>& receiver = MessageReceiver();
    // While an earlier helper is alive it keeps the messages, and a later one leaves the target
    // untouched.
    if (receiver.get() != nullptr) return;
    receiver = this;
    // The callback captures no helper and looks up the receiver for each message, so one arriving
    // after the helper is gone is dropped instead of reaching a dead object.
    platform::crosspromo::CrossPromoPlugin::SetMessageTarget([](const std::string& message) {
        if (InHouseCrossPromotionHelper* helper = MessageReceiver().get()) helper->LogEvent(message);
    });
}

void InHouseCrossPromotionHelper::Start() { DontDestroyOnLoad(gameObject()); }

void InHouseCrossPromotionHelper::OnDestroy() {
    // Only the registered receiver may unhook the target; destroying a second helper must not
    // silence the first.
    if (MessageReceiver().get() == this) {
        MessageReceiver().reset();
        platform::crosspromo::CrossPromoPlugin::SetMessageTarget({});
    }
}

void InHouseCrossPromotionHelper::OnApplicationPause(bool paused) {
    for (auto& [key, provider] : adsProvidersMap) provider->OnApplicationPaused(paused);
}

void InHouseCrossPromotionHelper::Initialize() {
    // The table has to be built before the id is requested, because OnAdvertisingId gives up when
    // it finds no provider.
    ActiveCPro();
    // The answer may come after this helper is destroyed, so the callback holds a weak reference
    // and then does nothing.
    engine::Weak<InHouseCrossPromotionHelper> self(this);
    platform::RequestAdvertisingIdentifierAsync(
        [self](const std::string& id, bool trackingEnabled, const std::string& errorMsg) {
            if (InHouseCrossPromotionHelper* helper = self.get()) helper->OnAdvertisingId(id, trackingEnabled, errorMsg);
        });
}

void InHouseCrossPromotionHelper::ActiveCPro() {
    // Makes repeated calls harmless: a second pass would append the same providers to
    // interstitialProviders again.
    if (initialized) return;
    initialized = true;
    // A table filled beforehand is kept as it is; the default provider is built only for an empty
    // table whose key list asks for it.
    if (adsProvidersMap.empty() &&
        std::find(adsProviders.begin(), adsProviders.end(), kCrossPromotionKey) != adsProviders.end())
        adsProvidersMap[kCrossPromotionKey] = std::make_unique<InHouseCrossPromotionAndroid>();
    // Follows the order of adsProviders, not the map's key order, and skips keys without a
    // provider. The first match becomes front(), which receives the activation record and the show
    // calls. The pointers are borrowed, so a map entry must not be removed while this list still
    // holds it.
    for (const std::string& key : adsProviders) {
        auto found = adsProvidersMap.find(key);
        if (found != adsProvidersMap.end()) interstitialProviders.push_back(found->second.get());
    }
}

void InHouseCrossPromotionHelper::OnAdvertisingId(const std::string& id, bool, const std::string& errorMsg) {
    // Stored before any check because the provider's Initialize later reads it back through
    // GetAdsId.
    advertisingId = id;
    // An empty id alone decides this exit; the tracking flag is not consulted. All three early
    // returns leave activated unchanged and start no provider.
    if (advertisingId.empty()) {
        engine::Debug::LogWarning("[CrossPromotion] No advertising id" + (errorMsg.empty() ? std::string() : ": " + errorMsg) +
                                  "; cross-promotion stays off");
        return;
    }
    std::optional<std::string> address = IPManager::GetLocalIPAddress();
    if (!address) {
        engine::Debug::LogError(std::string("[CrossPromotion] ") + IPManager::kNoAddressMessage +
                                " Cross-promotion stays off");
        return;
    }
    if (interstitialProviders.empty()) {
        engine::Debug::LogError("[CrossPromotion] No promotion provider to activate");
        return;
    }

    ActivationFields fields;
    fields.advertisingId = advertisingId;
    fields.bundleId = platform::SystemInfo::ApplicationIdentifier();
    fields.version = platform::SystemInfo::ApplicationVersion();
    fields.productName = platform::SystemInfo::ProductName();
    fields.secretKey = GetSecretKey();
    fields.isShowLog = isShowLog;
    fields.deviceModel = platform::SystemInfo::DeviceModel();
    fields.deviceName = platform::SystemInfo::DeviceName();
    fields.deviceType = platform::SystemInfo::DeviceTypeName();
    fields.operatingSystem = platform::SystemInfo::OperatingSystem();
    fields.systemLanguage = platform::SystemInfo::SystemLanguageName();
    fields.localIp = *address;
    const std::string record = MakeActivationRecord(fields);

    engine::Debug::Log("[CrossPromotion] Activate " + RedactActivationRecord(record));
    // Comes before ActiveEventAction, so the record is offered to the plugin ahead of the id and
    // key that the provider's Initialize sends.
    interstitialProviders.front()->ActivatePlugin(record);
    activated = true;
    ActiveEventAction();
}

// Covers every provider in the table, not just the first one. Handlers are attached before
// Initialize starts, so events raised during start-up are traced too. The lambda keeps only the
// name pointer, which refers to a string literal and stays valid as long as the handler does.
void InHouseCrossPromotionHelper::ActiveEventAction() {
    for (auto& [key, provider] : adsProvidersMap) {
        for (const EventSlot& slot : kProviderEvents) {
            // Nothing in the client acts on these moments; they are traced for the developer.
            const char* name = slot.name;
            ((*provider).*(slot.event)).Add([name] { Development::Log(std::string("[CrossPromotion] ") + name, 3); });
        }
        StartCoroutine(provider->Initialize());
    }
}

const std::string& InHouseCrossPromotionHelper::GetSecretKey() const {
    // Every platform other than iPhone, the editor included, uses the Android key.
    return engine::Application::platform == engine::RuntimePlatform::IPhonePlayer ? iosSecretKey : androidSecretKey;
}

// Returns a borrowed pointer that the table still owns, or null for an unknown key.
InHouseCrossPromotionProvider* InHouseCrossPromotionHelper::GetAdsProvider(const std::string& key) const {
    auto found = adsProvidersMap.find(key);
    return found == adsProvidersMap.end() ? nullptr : found->second.get();
}

// Interstitial readiness stands for the whole provider; with the Android provider it turns true
// once its Initialize has made its plugin calls.
bool InHouseCrossPromotionHelper::IsAdsProviderInitialized(const std::string& key) const {
    const InHouseCrossPromotionProvider* provider = GetAdsProvider(key);
    return provider != nullptr && provider->IsInterstitialReady();
}

void InHouseCrossPromotionHelper::Finish(Completion& pending, bool outcome) {
    // An empty slot is normal: after "videoads_end" has called the completion with true, a
    // following "videoads_close" finds nothing left to call.
    if (!pending) return;
    Completion done = std::exchange(pending, {});
    engine::SafeCall(this, "cross-promotion completion", [&] { done(outcome); });
}

void InHouseCrossPromotionHelper::Show(Completion& pending, Completion onComplete,
                                       bool (InHouseCrossPromotionProvider::*show)()) {
    // Stored before the provider is asked, so a message or failure arriving during the call finds
    // this completion and not the previous one.
    pending = std::move(onComplete);
    if (interstitialProviders.empty()) {
        engine::Debug::LogWarning("[CrossPromotion] Show asked before any provider was built");
        Finish(pending, false);
        return;
    }
    // On true the slot stays filled and waits for a plugin message; on false no message will
    // follow, so it is finished here.
    if (!(interstitialProviders.front()->*show)()) Finish(pending, false);
}

void InHouseCrossPromotionHelper::ShowIntertitialAds(Completion onComplete) {
    Show(OnIntertitialClosedEvent, std::move(onComplete), &InHouseCrossPromotionProvider::ShowInterstitial);
}

void InHouseCrossPromotionHelper::ShowRewardVideoAds(Completion onComplete) {
    Show(OnRewardVideoClosedEvent, std::move(onComplete), &InHouseCrossPromotionProvider::ShowRewardVideo);
}

void InHouseCrossPromotionHelper::ShowRewardBannerAds(Completion onComplete) {
    Show(OnBannerClosedEvent, std::move(onComplete), &InHouseCrossPromotionProvider::ShowBanner);
}

// Init texts only raise their event and leave a pending show alone. Outcome texts must match
// exactly, except errors, which are searched for inside the text so that added detail still
// counts: "videoads_error: timeout" finishes the reward show with false. Unknown texts are
// ignored.
void InHouseCrossPromotionHelper::LogEvent(const std::string& text) {
    if (text == Callback::Cpro_init_fail) return;
    if (text == Callback::videoads_init) {
        OnRewardVideoInitEvent.Invoke();
    } else if (text == Callback::videoads_end || text == Callback::videoads_close) {
        Finish(OnRewardVideoClosedEvent, true);
    } else if (Contains(text, Callback::videoads_error)) {
        Finish(OnRewardVideoClosedEvent, false);
    } else if (text == Callback::fullads_init) {
        OnIntertitialInitEvent.Invoke();
    } else if (text == Callback::fullads_end || text == Callback::fullads_close) {
        Finish(OnIntertitialClosedEvent, true);
    } else if (Contains(text, Callback::fullads_error)) {
        Finish(OnIntertitialClosedEvent, false);
    }
}

}  // namespace Melvaran::CrossPromotion
