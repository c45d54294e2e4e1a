// The data store's ad pacing: three countdown timers in scaled game time and the stored switch
// that turns the gaps after ads on.
#include "data/Data.h"
#include "data/database.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

namespace {

// The gap after a granted reward, in seconds.
constexpr float kRewardGap = 15.0f;

// Takes the frame's scaled time off `timer` now and once a frame after, until it is below 0.
// The timer is a field of the store, which lives for the whole process, as does this routine.
engine::Coroutine CountDown(float& timer) {
    while (true) {
        timer -= engine::Time::deltaTime;
        if (timer < 0.0f) co_return;
        co_await engine::NextFrame();
    }
}

}  // namespace

bool database::EnableBehaviourads() const { return engine::PlayerPrefs::GetInt(Data::EnableBehaviourads, 0) > 0; }

engine::Coroutine database::checktimestartads() { return CountDown(timestartads); }
engine::Coroutine database::resetdelayads() { return CountDown(delaybwfs); }
engine::Coroutine database::resetdelayrwandfs() { return CountDown(delayrwandfs); }

void database::RestartCountdown(engine::CoroutineHandle& handle, engine::Coroutine routine) {
    if (handle) StopCoroutine(handle);
    handle = StartCoroutine(std::move(routine));
}

void database::Resetdelayads() { RestartCountdown(delaybwfsCountdown_, resetdelayads()); }

void database::rsrwandfs() {
    if (!EnableBehaviourads()) return;
    delayrwandfs = kRewardGap;
    RestartCountdown(delayrwandfsCountdown_, resetdelayrwandfs());
}
