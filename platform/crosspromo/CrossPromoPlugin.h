// platform/crosspromo/CrossPromoPlugin.h — the in-house cross-promotion plugin (stand-in).
//
// On a phone this is a class on the Java side whose static methods the game calls; it answers
// with short text messages sent to a scene object. Here it keeps the same calls and messages:
//
//   ActivatePlugin(record) -> 1 when the record is well formed (14 ';', an advertising id first),
//                             else 0; it sends nothing.
//   SetAdsId(id)           keeps the id.
//   InitialAds(secretKey)  once activated and with a non-empty key: ready; sends "Cpro_loaded",
//                          "fullads_init", "videoads_init". Otherwise sends "Cpro_init_fail".
//   ShowIntertitialAds()   ready: sends the interstitial replies (default "fullads_show",
//                          "fullads_close"); not ready: "fullads_error: not initialized".
//   ShowRewardAds()        ready: the rewarded replies (default "videoads_show", "videoads_end",
//                          "videoads_close"); not ready: "videoads_error: not initialized".
//   ShowBannerAds()        ready: the banner replies (default "bannerads_show"); not ready:
//                          "Cpro_error: not initialized".
//   SetCurrentBundleId / SetCurrentAppName / SetCurrentVersion / ActiveLog   kept, nothing sent.
//
// Messages go to the one message target (the game's client sets it) on the main thread, never
// inside the call that caused them: while a game loop runs they are handed over in the next
// frame's service step, in the order sent; messages sent during the hand-over wait for the next
// frame, and messages owed to a game loop that has ended are dropped. Without a game loop they wait
// for DeliverMessages(). A target that throws is logged at the exception level.
//
// The plugin class is found by its fully qualified name (HasClass); the game's bridge looks it up
// before each call, as it would through the Java bridge.
//
// Secrets: the secret key and the activation record (which carries it) are kept for the plugin's
// own use; nothing here logs them, and Calls() names the operations only. ActivationRecord() and
// InitializedWithKey() exist for tests.
//
// Scripting: SetReplies(kind, texts) replaces the replies of a show kind (empty: the show sends
// nothing, as a show that hangs); FailNextCall(operation, message) makes the next call of that
// operation throw std::runtime_error(message), as a call into the Java side does when it throws;
// SetInstalled(false) takes the class away. Reset() forgets everything.
//
// Any thread for the calls and the scripting; one lock, never held while the target runs.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crosspromo {

class CrossPromoPlugin {
public:
    // The plugin class's fully qualified name.
    static constexpr const char* kClassName = "net.gatebeat.crosspromotion.CrossPromotion";

    using MessageTarget = std::function<void(const std::string& message)>;
    enum class ShowKind { Interstitial, Reward, Banner };

    // ---- the plugin's static operations ----
    static bool HasClass(std::string_view qualifiedName);
    static int ActivatePlugin(const std::string& record);
    static void SetAdsId(const std::string& advertisingId);
    static void InitialAds(const std::string& secretKey);
    static void ShowIntertitialAds();
    static void ShowRewardAds();
    static void ShowBannerAds();
    static void SetCurrentBundleId(const std::string& bundleId);
    static void SetCurrentAppName(const std::string& appName);
    static void SetCurrentVersion(const std::string& version);
    static void ActiveLog(bool isShow);

    // Where the plugin's messages go (empty: they are dropped when due).
    static void SetMessageTarget(MessageTarget target);

    // ---- scripting ----
    static void SetReplies(ShowKind kind, std::vector<std::string> replies);
    static void FailNextCall(std::string operation, std::string message);
    static void SetInstalled(bool installed);
    // The plugin sends a message of its own (delivered as above).
    static void SendMessage(std::string message);
    // Hands every waiting message to the target now (main thread; for runs without a game loop).
    static void DeliverMessages();
    static std::size_t PendingMessages();

    // ---- inspection ----
    // Operation names in call order ("ActivatePlugin", "SetAdsId", "InitialAds", "ShowRewardAds").
    static std::vector<std::string> Calls();
    static std::string ActivationRecord();
    static std::string AdsId();
    static bool IsActivated();
    static bool IsReady();
    static bool InitializedWithKey(std::string_view key);
    static bool IsLogShown();

    static void Reset();
};

}  // namespace platform::crosspromo
