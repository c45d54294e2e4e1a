// The frame loop, the clock, services and application events. The scene world (objects,
// destruction, scenes) is in Engine_World.cpp.
#include "engine/Engine.h"

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Duration.h"
#include "engine/GameObject.h"
#include "engine/SafeCall.h"
#include "engine/Time.h"
#include "engine/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Runs the frames. Step polls the backend, advances the clock, then walks the behaviour registry
// one stage at a time, with services and queued work between the stages. The clock's truth is a
// set of integer nanosecond totals, and the floats in Time are derived from them. Removing a
// behaviour only nulls its registry slot, and slots close up at the start of Step, so a stage
// loops by index while callbacks add or destroy objects. The static service and event functions
// find the engine through this pointer and do nothing when it is null.
Engine* currentEngine = nullptr;

constexpr std::int64_t kNanos = 1'000'000'000;

// Zero, negative, NaN and infinite input gives 0. Unlike DurationNanos it does not round to
// microseconds first, so a measured frame of 0.0166667 s stays 16,666,700 ns.
std::int64_t SecondsToNanos(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return 0;
    return std::llround(seconds * 1e9);
}

double NanosToSeconds(std::int64_t ns) { return static_cast<double>(ns) / 1e9; }

}  // namespace

// Step takes this flag with exchange(false), so one signal leads to one SendQuit, on the thread
// that runs the frames.
std::atomic<bool> Engine::signalQuit_{false};

// The throw comes before currentEngine is assigned, so a refused second engine leaves the running
// one in place. Time and Application hold static state that outlives an engine, hence the full
// reset here.
Engine::Engine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    if (currentEngine) throw std::logic_error("only one Engine may run at a time");
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
    currentEngine = this;
    Time::deltaTime = 0.0f;
    Time::unscaledDeltaTime = 0.0f;
    Time::time = 0.0;
    Time::unscaledTime = 0.0;
    Time::realtimeSinceStartup = 0.0;
    Time::fixedTime = 0.0;
    Time::timeScale = 1.0f;
    Time::fixedDeltaTime = 0.02f;
    Time::maximumDeltaTime = 1.0f / 3.0f;
    Time::frameCount = 0;
    Time::inFixedTimeStep = false;
    Application::isFocused = true;
    Application::isPaused = false;
    signalQuit_ = false;
}

// currentEngine is cleared last, so OnDisable and OnDestroy callbacks can still reach the engine
// through Instance().
Engine::~Engine() {
    shuttingDown_ = true;
    // Every object goes the ordinary way (OnDisable, OnDestroy), scene first, then the kept ones.
    for (auto* roots : {&sceneRoots_, &keptRoots_}) {
        // DestroyObjectNow erases from the root vector, and a callback may destroy other roots
        // too. The loop therefore walks weak references in a copy, and roots already gone are
        // skipped.
        std::vector<Weak<GameObject>> snapshot;
        for (const auto& r : *roots) snapshot.emplace_back(r.get());
        for (const auto& w : snapshot)
            if (GameObject* go = w.get()) DestroyObjectNow(go);
    }
    sceneRoots_.clear();
    keptRoots_.clear();
    routines_.KillAll();
    invokes_.Clear();
    graveyard_.clear();
    frameServices_.clear();
    fixedServices_.clear();
    lateServices_.clear();
    currentEngine = nullptr;
}

Engine* Engine::Instance() { return currentEngine; }

int Engine::frame() const { return Time::frameCount; }

// Removed behaviours leave null slots until the next CompactRegistry, so the vector's size alone
// would count too many.
std::size_t Engine::behaviourCount() const {
    return static_cast<std::size_t>(std::count_if(behaviours_.begin(), behaviours_.end(),
                                                  [](Behaviour* b) { return b != nullptr; }));
}

// ---- the frame -------------------------------------------------------------------------------

void Engine::Step() {
    if (stepping_) {
        Debug::LogError("Engine::Step called from inside a frame; ignored");
        return;
    }
    stepping_ = true;
    // Clears stepping_ on every way out of Step, an exception included; otherwise all later frames
    // would be refused as nested.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{stepping_};
    // Compaction moves behaviours to new indices, so it runs here, before any stage of this frame
    // loops over the registry.
    CompactRegistry();

    // 1. input and window events
    if (signalQuit_.exchange(false)) SendQuit();
    SafeCall(nullptr, "the backend's event poll", [&] { backend_->PollEvents(*this); });

    // 2. the clock, then the frame services
    AdvanceClock();
    RunServices(frameServices_);

    // 3. fixed steps
    RunPendingStarts();
    RunFixedSteps();

    // 4. Update
    RunPendingStarts();
    // The start pass just before this catches behaviours added during the fixed steps. One created
    // inside Update has not started yet, so LateUpdate skips it and its Start comes in the next
    // frame.
    CallStarted("Update", &Behaviour::Update);

    // 5. delayed calls, then routines
    invokes_.Tick(Time::frameCount, scaledNs_);
    routines_.Tick(Time::frameCount);

    // 6. LateUpdate
    CallStarted("LateUpdate", &Behaviour::LateUpdate);

    // 7. animators
    RunServices(lateServices_);

    // 9. draw
    SafeCall(nullptr, "the backend's draw", [&] { backend_->Draw(*this); });

    // 10. deferred destroys, then a pending scene load
    ProcessDestroys();
    // The entry is moved out and the slot reset before loading, so a load requested by the new
    // scene's builder or listeners is kept for the next frame.
    if (pendingScene_) {
        SceneEntry entry = std::move(*pendingScene_);
        pendingScene_.reset();
        LoadSceneEntry(entry);
    }
    // Quit only sets a flag, and this is where it turns into OnApplicationQuit. SendQuit has
    // already broadcast by now, which quitBroadcast_ records.
    if (quitRequested_ && !quitBroadcast_) BroadcastQuit();

    // Objects destroyed during the frame are freed only here, so a behaviour that destroys itself
    // inside its own callback still has valid memory until that callback returns.
    graveyard_.clear();
    SafeCall(nullptr, "the backend's end of frame", [&] { backend_->EndFrame(*this); });
}

// The quit flag is tested before each frame, so the frame that requests the quit runs to its end
// and is counted.
long Engine::Run(long maxFrames) {
    long frames = 0;
    while (!quitRequested_ && (maxFrames < 0 || frames < maxFrames)) {
        Step();
        ++frames;
    }
    return frames;
}

// Example: a real frame of 0.5 s with the default cap gives a step of 333,333,000 ns, and
// timeScale 0.5 makes the scaled step 166,666,500 ns. Only realNs_ grows by the full 500,000,000.
void Engine::AdvanceClock() {
    double real = backend_->FrameDelta();
    std::int64_t realStep = SecondsToNanos(real);
    float maxDelta = Time::maximumDeltaTime;
    std::int64_t cap = maxDelta > 0.0f && std::isfinite(maxDelta) ? DurationNanos(maxDelta) : kNanos / 3;
    std::int64_t step = std::min(realStep, cap);

    float scale = Time::timeScale;
    // Written as a negated comparison so that NaN is caught as well. The value is reset each time,
    // but the warning is logged once per engine.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        if (!warnedTimeScale_) Debug::LogWarning("Time::timeScale must be 0 or more; it is set to 0");
        warnedTimeScale_ = true;
        Time::timeScale = scale = 0.0f;
    }
    std::int64_t scaledStep = std::llround(static_cast<double>(step) * static_cast<double>(scale));

    realNs_ += realStep;
    unscaledNs_ += step;
    scaledNs_ += scaledStep;
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(NanosToSeconds(step));
    Time::deltaTime = static_cast<float>(NanosToSeconds(scaledStep));
    Time::time = NanosToSeconds(scaledNs_);
    Time::unscaledTime = NanosToSeconds(unscaledNs_);
    Time::realtimeSinceStartup = NanosToSeconds(realNs_);
}

// Time left over stays as the gap between fixedNs_ and scaledNs_. With 20 ms steps and 50 ms
// frames, the first frame runs two steps and keeps 10 ms, and the second runs three. The step
// length is read once, so changing it in FixedUpdate takes effect next frame.
void Engine::RunFixedSteps() {
    float fixed = Time::fixedDeltaTime;
    std::int64_t stepNs = fixed > 0.0f && std::isfinite(fixed) ? DurationNanos(fixed) : kNanos / 50;
    // The lower bound also keeps the loop finite: a fixedDeltaTime of 1e-7 rounds to 0 ns, and
    // fixedNs_ would never advance.
    stepNs = std::max<std::int64_t>(stepNs, kNanos / 1000);  // a millisecond at least
    // Fixed steps overwrite deltaTime and time with their own values; these copies restore the
    // frame's values for Update.
    const float frameDelta = Time::deltaTime;
    const double frameTime = Time::time;
    while (fixedNs_ + stepNs <= scaledNs_) {
        fixedNs_ += stepNs;
        Time::inFixedTimeStep = true;
        Time::deltaTime = static_cast<float>(NanosToSeconds(stepNs));
        Time::time = Time::fixedTime = NanosToSeconds(fixedNs_);
        CallStarted("FixedUpdate", &Behaviour::FixedUpdate);
        RunServices(fixedServices_);
    }
    Time::inFixedTimeStep = false;
    Time::deltaTime = frameDelta;
    Time::time = frameTime;
}

void Engine::RunPendingStarts() {
    // The size is read each turn: objects made inside Start get their Start in this pass too.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->live_ || b->started_) continue;
        // Set before the call, so a Start that fails is not tried again. Behaviours that are not
        // live keep their pending Start until a pass finds them live.
        b->started_ = true;
        SafeCall(b, "Start", [&] { b->Start(); });
    }
}

void Engine::CallStarted(const char* what, void (Behaviour::*callback)()) {
    // Behaviours added during this stage wait for the next one.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // Checked at the moment of the call, so a behaviour disabled or destroyed by an earlier
        // one in this stage is skipped.
        if (!b || !b->live_ || !b->started_) continue;
        SafeCall(b, what, [&] { (b->*callback)(); });
    }
}

// Does not look at started_, so a live behaviour can receive these events before its Start.
void Engine::Broadcast(const char* what, const std::function<void(Behaviour*)>& fn) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->live_) continue;
        SafeCall(b, what, [&] { fn(b); });
    }
}

void Engine::CompactRegistry() {
    auto end = std::remove(behaviours_.begin(), behaviours_.end(), nullptr);
    if (end == behaviours_.end()) return;
    behaviours_.erase(end, behaviours_.end());
    // UnregisterBehaviour finds its slot by this index. After [A, null, B] closes up, B must
    // change from 2 to 1.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = static_cast<int>(i);
}

void Engine::RegisterBehaviour(Behaviour* b) {
    b->registryIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
}

// Nulls the slot instead of erasing it, so running loops neither skip nor repeat a neighbour. The
// index of -1 makes a second call harmless.
void Engine::UnregisterBehaviour(Behaviour* b) {
    int i = b->registryIndex_;
    if (i >= 0 && static_cast<std::size_t>(i) < behaviours_.size() && behaviours_[static_cast<std::size_t>(i)] == b)
        behaviours_[static_cast<std::size_t>(i)] = nullptr;
    b->registryIndex_ = -1;
}

// ---- services --------------------------------------------------------------------------------

bool Engine::AddService(ServiceStage stage, std::string name, std::function<void()> fn) {
    if (!fn) return false;
    std::vector<Service>& list =
        stage == ServiceStage::Frame ? frameServices_ : (stage == ServiceStage::Fixed ? fixedServices_ : lateServices_);
    // Shared ownership lets the snapshot in RunServices keep a function alive while it removes or
    // replaces itself.
    auto shared = std::make_shared<std::function<void()>>(std::move(fn));
    // Replacing keeps the old place in the running order. Only this stage's list is searched, so
    // the same name can exist once per stage; RemoveService drops it from all three.
    for (Service& s : list) {
        if (s.name == name) {
            s.fn = std::move(shared);
            return true;
        }
    }
    list.push_back({std::move(name), std::move(shared)});
    return true;
}

bool Engine::AddFrameService(std::string name, std::function<void()> fn) {
    Engine* e = Instance();
    return e && e->AddService(ServiceStage::Frame, std::move(name), std::move(fn));
}

bool Engine::AddFixedService(std::string name, std::function<void()> fn) {
    Engine* e = Instance();
    return e && e->AddService(ServiceStage::Fixed, std::move(name), std::move(fn));
}

bool Engine::AddLateService(std::string name, std::function<void()> fn) {
    Engine* e = Instance();
    return e && e->AddService(ServiceStage::Late, std::move(name), std::move(fn));
}

void Engine::RemoveService(std::string_view name) {
    Engine* e = Instance();
    if (!e) return;
    for (auto* list : {&e->frameServices_, &e->fixedServices_, &e->lateServices_})
        list->erase(std::remove_if(list->begin(), list->end(), [&](const Service& s) { return s.name == name; }),
                    list->end());
}

bool Engine::HasService(std::string_view name) const {
    for (const auto* list : {&frameServices_, &fixedServices_, &lateServices_})
        for (const Service& s : *list)
            if (s.name == name) return true;
    return false;
}

void Engine::RunServices(const std::vector<Service>& list) {
    // A copy, so a service may add or remove services while it runs.
    std::vector<Service> snapshot = list;
    // A service removed during the pass still runs once more from the snapshot, and one added
    // waits for the next pass.
    for (const Service& s : snapshot) SafeCall(nullptr, "service '" + s.name + "'", [&] { (*s.fn)(); });
}

// ---- application events ----------------------------------------------------------------------

void Engine::Quit() {
    if (Engine* e = Instance()) e->quitRequested_ = true;
}

void Engine::SendPause(bool paused) {
    Engine* e = Instance();
    if (!e) return;
    // Set before the broadcast, so callbacks read the new state. Repeating the same value
    // broadcasts again.
    Application::isPaused = paused;
    e->Broadcast("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Engine::SendFocus(bool focused) {
    Engine* e = Instance();
    if (!e) return;
    Application::isFocused = focused;
    e->Broadcast("OnApplicationFocus", [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void Engine::SendQuit() {
    Engine* e = Instance();
    if (!e) return;
    e->quitRequested_ = true;
    if (!e->quitBroadcast_) e->BroadcastQuit();
}

void Engine::BroadcastQuit() {
    // Set first, so an OnApplicationQuit handler that calls SendQuit does not start a second
    // broadcast.
    quitBroadcast_ = true;
    Broadcast("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

void Engine::RequestQuitFromSignal() noexcept { signalQuit_.store(true); }

void Engine::DispatchOnGUI() { Broadcast("OnGUI", [](Behaviour* b) { b->OnGUI(); }); }

}  // namespace engine
