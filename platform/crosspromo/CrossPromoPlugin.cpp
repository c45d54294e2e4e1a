/*
 * Keeps a cross-promotion plugin's state in one process-wide record behind a lock and turns calls
 * into queued text messages. A plugin operation first records itself and may throw, then changes
 * the state or queues its replies; operations that queue something register the hand-over with the
 * game loop after releasing the lock. Deliver later takes the whole queue and passes it to the
 * target with the lock free. Activation must succeed before InitialAds can make the plugin ready,
 * and until then the show calls queue an error text.
 */
#include "platform/crosspromo/CrossPromoPlugin.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/Engine.h"
#include "engine/SafeCall.h"

namespace platform::crosspromo {
namespace {

constexpr const char* kServiceName = "crosspromo";

std::vector<std::string> DefaultReplies(CrossPromoPlugin::ShowKind kind) {
    switch (kind) {
        case CrossPromoPlugin::ShowKind::Interstitial: return {"fullads_show", "fullads_close"};
        case CrossPromoPlugin::ShowKind::Reward: return {"videoads_show", "videoads_end", "videoads_close"};
        case CrossPromoPlugin::ShowKind::Banner: return {"bannerads_show"};
    }
    // Reached only for a value outside the three enumerators; such a show has no replies.
    return {};
}

struct Pending {
    std::string message;
    // Only compared with the current engine, never dereferenced, so it may refer to a loop that
    // has already ended.
    const engine::Engine* owner = nullptr;  // the game loop it is owed to (null: none)
};

struct State {
    std::mutex lock;
    bool installed = true;
    bool activated = false;
    bool ready = false;
    bool logShown = false;
    std::string record;
    std::string adsId;
    std::string secretKey;
    std::string bundleId, appName, version;
    std::map<CrossPromoPlugin::ShowKind, std::vector<std::string>> replies;
    // Keyed by operation name, oldest first: two messages scripted for "SetAdsId" make the next
    // two such calls throw, in that order.
    std::map<std::string, std::deque<std::string>> failures;
    std::vector<std::string> calls;
    std::deque<Pending> pending;
    CrossPromoPlugin::MessageTarget target;
};

// Built at first use, which the language makes thread-safe. The mutex inside is not recursive, so
// a function holding it must not call another one that locks.
State& S() {
    static State state;
    return state;
}

// Declared early because EnsureService needs its address before the definition.
void Deliver();

// With the lock held.
void QueueLocked(State& s, std::string message) {
    // The owner is taken when the message is queued, not when it is delivered; that is how Deliver
    // can tell a message from an earlier loop.
    s.pending.push_back({std::move(message), engine::Engine::Instance()});
}

// Registers the hand-over with the running game loop (outside the lock: the engine may call back).
void EnsureService() {
    // Without a loop nothing is registered, and the message stays in the queue until
    // DeliverMessages is called.
    if (engine::Engine::Instance() != nullptr) engine::Engine::AddFrameService(kServiceName, &Deliver);
}

// Records the call and throws when it was scripted to fail (with the lock held).
void EnterLocked(State& s, const char* operation) {
    // Recorded before either throw below, so Calls() lists failed calls too.
    s.calls.emplace_back(operation);
    auto found = s.failures.find(operation);
    // A used-up queue stays in the map as an empty entry, so finding the key does not yet mean a
    // failure is due.
    if (found != s.failures.end() && !found->second.empty()) {
        std::string message = std::move(found->second.front());
        found->second.pop_front();
        throw std::runtime_error(message);
    }
    // Checked after the scripted failures: with the class taken away and a failure scripted, the
    // caller gets the scripted message first.
    if (!s.installed) throw std::runtime_error(std::string("Plugin class not installed: ") + CrossPromoPlugin::kClassName);
}

std::size_t CountSeparators(const std::string& record) { return static_cast<std::size_t>(std::count(record.begin(), record.end(), ';')); }

// Common path of the three show calls. If EnterLocked throws, the exception reaches the caller
// with nothing queued and no service registered.
void Show(const char* operation, CrossPromoPlugin::ShowKind kind, const char* notReady) {
    State& s = S();
    {
        std::lock_guard guard(s.lock);
        EnterLocked(s, operation);
        if (!s.ready) {
            QueueLocked(s, notReady);
        } else {
            auto found = s.replies.find(kind);
            // An entry holding an empty list still counts as found and sends nothing; only a
            // missing entry falls back to the defaults.
            const std::vector<std::string> replies = found != s.replies.end() ? found->second : DefaultReplies(kind);
            for (const std::string& reply : replies) QueueLocked(s, reply);
        }
    }
    EnsureService();
}

void Deliver() {
    State& s = S();
    std::deque<Pending> due;
    CrossPromoPlugin::MessageTarget target;
    {
        std::lock_guard guard(s.lock);
        // Taking the whole queue at once fixes the batch: what the target causes to be sent lands
        // in the now empty s.pending and waits for the next hand-over.
        due.swap(s.pending);
        // A copy, so the target can be called without the lock, and replacing it during the
        // hand-over affects only later batches.
        target = s.target;
    }
    const engine::Engine* current = engine::Engine::Instance();
    for (const Pending& item : due) {
        // A message queued while no loop ran has a null owner and is delivered whichever loop runs
        // now.
        if (item.owner != nullptr && item.owner != current) continue;  // owed to a finished game loop
        if (!target) continue;
        // Each message gets its own SafeCall, so a target that throws on one still receives the
        // rest.
        engine::SafeCall(nullptr, "cross-promotion message", [&] { target(item.message); });
    }
}

}  // namespace

bool CrossPromoPlugin::HasClass(std::string_view qualifiedName) {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.installed && qualifiedName == kClassName;
}

int CrossPromoPlugin::ActivatePlugin(const std::string& record) {
    State& s = S();
    std::lock_guard guard(s.lock);
    EnterLocked(s, "ActivatePlugin");
    s.record = record;
    // Fourteen separators make fifteen fields, and only the first must hold text: "x" followed by
    // 14 semicolons passes, while a record starting with ';' fails. The result replaces any
    // earlier activation, but s.ready is left alone until InitialAds or Reset.
    s.activated = CountSeparators(record) == 14 && !record.empty() && record.front() != ';';
    return s.activated ? 1 : 0;
}

void CrossPromoPlugin::SetAdsId(const std::string& advertisingId) {
    State& s = S();
    std::lock_guard guard(s.lock);
    EnterLocked(s, "SetAdsId");
    s.adsId = advertisingId;
}

void CrossPromoPlugin::InitialAds(const std::string& secretKey) {
    State& s = S();
    {
        std::lock_guard guard(s.lock);
        EnterLocked(s, "InitialAds");
        s.secretKey = secretKey;
        // Worked out afresh on each call, so a later call with an empty key takes readiness away
        // again.
        s.ready = s.activated && !secretKey.empty();
        if (s.ready) {
            QueueLocked(s, "Cpro_loaded");
            QueueLocked(s, "fullads_init");
            QueueLocked(s, "videoads_init");
        } else {
            QueueLocked(s, "Cpro_init_fail");
        }
    }
    EnsureService();
}

void CrossPromoPlugin::ShowIntertitialAds() {
    Show("ShowIntertitialAds", ShowKind::Interstitial, "fullads_error: not initialized");
}
void CrossPromoPlugin::ShowRewardAds() { Show("ShowRewardAds", ShowKind::Reward, "videoads_error: not initialized"); }
void CrossPromoPlugin::ShowBannerAds() { Show("ShowBannerAds", ShowKind::Banner, "Cpro_error: not initialized"); }

void CrossPromoPlugin::SetCurrentBundleId(const std::string& bundleId) {
    State& s = S();
    std::lock_guard guard(s.lock);
    EnterLocked(s, "SetCurrentBundleId");
    s.bundleId = bundleId;
}

void CrossPromoPlugin::SetCurrentAppName(const std::string& appName) {
    State& s = S();
    std::lock_guard guard(s.lock);
    EnterLocked(s, "SetCurrentAppName");
    s.appName = appName;
}

void CrossPromoPlugin::SetCurrentVersion(const std::string& version) {
    State& s = S();
    std::lock_guard guard(s.lock);
    EnterLocked(s, "SetCurrentVersion");
    s.version = version;
}

void CrossPromoPlugin::ActiveLog(bool isShow) {
    State& s = S();
    std::lock_guard guard(s.lock);
    EnterLocked(s, "ActiveLog");
    s.logShown = isShow;
}

void CrossPromoPlugin::SetMessageTarget(MessageTarget target) {
    State& s = S();
    // Declared outside the locked block so that the previous target is destroyed after the unlock.
    // Destroying its captures may run code that calls back into this class, which would deadlock
    // under the lock.
    MessageTarget old;
    {
        std::lock_guard guard(s.lock);
        old = std::exchange(s.target, std::move(target));
    }
}

void CrossPromoPlugin::SetReplies(ShowKind kind, std::vector<std::string> replies) {
    State& s = S();
    std::lock_guard guard(s.lock);
    s.replies[kind] = std::move(replies);
}

void CrossPromoPlugin::FailNextCall(std::string operation, std::string message) {
    State& s = S();
    std::lock_guard guard(s.lock);
    // The name must equal the text the operation passes to EnterLocked, such as
    // "ShowIntertitialAds"; under another name the failure is stored but never thrown.
    s.failures[std::move(operation)].push_back(std::move(message));
}

void CrossPromoPlugin::SetInstalled(bool installed) {
    State& s = S();
    std::lock_guard guard(s.lock);
    s.installed = installed;
}

// Bypasses EnterLocked, so it is not listed in Calls(), cannot be scripted to fail and works while
// the class is taken away.
void CrossPromoPlugin::SendMessage(std::string message) {
    State& s = S();
    {
        std::lock_guard guard(s.lock);
        QueueLocked(s, std::move(message));
    }
    EnsureService();
}

void CrossPromoPlugin::DeliverMessages() { Deliver(); }

std::size_t CrossPromoPlugin::PendingMessages() {
    State& s = S();
    std::lock_guard guard(s.lock);
    // Includes messages owed to an ended loop, since these are dropped only when Deliver reaches
    // them.
    return s.pending.size();
}

std::vector<std::string> CrossPromoPlugin::Calls() {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.calls;
}

std::string CrossPromoPlugin::ActivationRecord() {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.record;
}

std::string CrossPromoPlugin::AdsId() {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.adsId;
}

bool CrossPromoPlugin::IsActivated() {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.activated;
}

bool CrossPromoPlugin::IsReady() {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.ready;
}

bool CrossPromoPlugin::InitializedWithKey(std::string_view key) {
    State& s = S();
    std::lock_guard guard(s.lock);
    // InitialAds stores the key even when it fails, so a matching key alone proves nothing;
    // readiness is required too.
    return s.ready && !key.empty() && s.secretKey == key;
}

bool CrossPromoPlugin::IsLogShown() {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.logShown;
}

// Puts the state back to its initial values. A registered frame service is not removed here; when
// it next runs it finds an empty queue.
void CrossPromoPlugin::Reset() {
    State& s = S();
    // Both outlive the guard, so the old target's captures are destroyed without the lock, as in
    // SetMessageTarget.
    MessageTarget oldTarget;
    std::deque<Pending> oldPending;
    {
        std::lock_guard guard(s.lock);
        s.installed = true;
        s.activated = s.ready = s.logShown = false;
        s.record.clear();
        s.adsId.clear();
        s.secretKey.clear();
        s.bundleId.clear();
        s.appName.clear();
        s.version.clear();
        s.replies.clear();
        s.failures.clear();
        s.calls.clear();
        oldPending.swap(s.pending);
        oldTarget = std::exchange(s.target, {});
    }
}

}  // namespace platform::crosspromo
