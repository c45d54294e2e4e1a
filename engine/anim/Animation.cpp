/*
 * Plays one clip at a time on an object by turning its tweens into transform and alpha values and
 * its events into calls of registered methods. Starting a clip samples its time zero at once;
 * after that, Advance moves the clock, fires the events passed and only then samples the new pose.
 * Starting and stopping raise a shared generation number, which tells Advance that an event method
 * changed the playback under it. Instances enter themselves in a common list, which the animator
 * stage walks.
 */
#include "engine/anim/Animation.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SafeCall.h"
#include "engine/anim/AnimationStage.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Animation*>& Registry() {
    static auto* animations = new std::vector<Animation*>;  // outlives every component, even at exit
    return *animations;
}

constexpr std::size_t kLogLimit = 512;

}  // namespace

Vector3 AnimationTween::Evaluate(float t) const {
    float u;
    // A tween without a span is a step: it gives `from` before startTime and `to` from startTime
    // on. This branch also keeps the division below away from zero.
    if (endTime <= startTime) u = t >= startTime ? 1.0f : 0.0f;
    else u = std::clamp((t - startTime) / (endTime - startTime), 0.0f, 1.0f);
    // Smoothstep keeps both ends and flattens the slope there: u = 0.25 becomes 0.0625 × 2.5 =
    // 0.15625, while 0.5 stays 0.5.
    if (smooth) u = u * u * (3.0f - 2.0f * u);
    return from + (to - from) * u;
}

Animation::Animation() {
    AnimationStage::EnsureStage();
    Registry().push_back(this);
}

Animation::~Animation() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Animation*>& Animation::all() { return Registry(); }

void Animation::AddClip(AnimationClip newClip) {
    for (AnimationClip& c : clips) {
        if (c.name == newClip.name) {
            // Overwriting in place keeps the clip's position in the list, so the first clip stays
            // the fallback default. If that clip is playing, it carries on from its current time
            // with the new content, because Advance looks it up by name.
            c = std::move(newClip);
            return;
        }
    }
    clips.push_back(std::move(newClip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    // A returned pointer points into `clips`, so it is good only until that list changes.
    return nullptr;
}

void Animation::SetEventMethod(std::string name, std::function<void()> method) {
    eventMethods[std::move(name)] = std::move(method);
}

void Animation::Record(std::string entry) {
    log_.push_back(std::move(entry));
    if (log_.size() > kLogLimit) log_.pop_front();
}

bool Animation::Play() {
    if (!clip.empty()) return Play(clip);
    if (clips.empty()) return false;
    return Play(clips.front().name);
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* c = GetClip(name);
    if (!c) {
        Debug::LogWarning("Animation on " + (gameObject() ? DebugName() : std::string("?")) + ": no clip named '" +
                          std::string(name) + "'");
        return false;
    }
    // A Once clip that has ended is no longer playing, so playing it again gets past this test and
    // starts from zero.
    if (playing_ && current_ == name) return true;
    if (playing_) Record("stop " + current_);
    current_ = c->name;
    time_ = 0.0f;
    playing_ = true;
    // Makes the next Advance include its starting time; otherwise an event at time 0 would be
    // missed, as the window normally leaves its start out.
    fresh_ = true;
    ++generation_;
    Record("play " + current_);
    if (gameObject()) Sample(*c, 0.0f);
    return true;
}

void Animation::Stop() {
    if (!playing_) return;
    playing_ = false;
    // The object keeps the pose last sampled, and current_ keeps the name; only the clock goes
    // back.
    time_ = 0.0f;
    ++generation_;
    Record("stop " + current_);
}

void Animation::Stop(std::string_view name) {
    if (playing_ && current_ == name) Stop();
}

void Animation::OnEnable() {
    if (playAutomatically && !playing_) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::Sample(const AnimationClip& c, float t) {
    Transform* tr = transform();
    bool alphaTouched = false;
    for (const AnimationTween& tw : c.tweens) {
        const Vector3 v = tw.Evaluate(t);
        switch (tw.property) {
            case TweenProperty::LocalPosition: tr->localPosition = v; break;
            case TweenProperty::LocalScale: tr->localScale = v; break;
            case TweenProperty::LocalEulerAngles: tr->SetLocalEulerAngles(v); break;
            case TweenProperty::Alpha:
                // Alpha is only stored here and handed out once after the loop, so receivers see
                // the value of the last alpha tween.
                alpha_ = v.x;
                alphaTouched = true;
                break;
        }
    }
    if (!alphaTouched) return;
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color.a = alpha_;
    if (auto* renderer = GetComponent<Renderer>()) renderer->material.color.a = alpha_;
    if (onAlpha) {
        // The copy keeps the function alive while it runs, even if it assigns a new onAlpha.
        std::function<void(float)> sink = onAlpha;
        SafeCall(this, "animation alpha", [&] { sink(alpha_); });
    }
}

void Animation::Advance(float dt) {
    if (!playing_) return;
    const AnimationClip* c = CurrentClip();
    if (!c) {  // the clip was removed while playing
        Stop();
        return;
    }
    // Written this way round so that NaN becomes 0 as well as negative steps.
    if (!(dt > 0)) dt = 0;
    const float from = time_;
    const float to = from + dt * std::max(0.0f, speed);
    const bool includeFrom = fresh_;
    fresh_ = false;
    const std::uint64_t generation = generation_;
    const bool loops = c->wrapMode == WrapMode::Loop || c->wrapMode == WrapMode::PingPong;
    // Without looping, events stop at the clip's end. With length 1, a step from 0.9 to 1.1 covers
    // (0.9, 1.0]; under ClampForever the next one starts at 1.1, past the cap, so an event at the
    // end does not fire again.
    const float eventsTo = loops ? to : std::min(to, c->length);
    // Copy what the events need: a method may replace the clip list.
    const std::vector<AnimationEvent> events = c->events;
    const float length = c->length;
    const WrapMode wrap = c->wrapMode;
    const std::string name = c->name;
    bool stillOurs = anim::FireEvents(events, length, loops, from, eventsTo, includeFrom, [&](const AnimationEvent& e) {
        auto it = eventMethods.find(e.functionName);
        if (it == eventMethods.end() || !it->second) {
            if (warned_.insert(e.functionName).second)
                Debug::LogWarning("Animation on " + DebugName() + ": event '" + e.functionName + "' has no method");
        } else {
            // Called through a copy, since the method may replace or remove its own entry in the
            // map.
            std::function<void()> method = it->second;
            SafeCall(this, "animation event " + e.functionName, method);
        }
        // A false return stops the remaining events of a clip that was stopped or restarted by
        // this one.
        return generation == generation_ && playing_;
    });
    if (!stillOurs || generation != generation_) return;  // an event played, stopped or removed clips
    // Looked up again because an event method may have changed `clips`, leaving the earlier
    // pointer dangling.
    c = CurrentClip();
    if (!c) return;

    // For looping clips the time is stored unwrapped, because FireEvents tells the loops apart by
    // it; only the sample time is folded back.
    time_ = to;
    float sampleAt = to;
    switch (wrap) {
        case WrapMode::Once:
            if (to >= length) {
                // Samples exactly the end, so the last frame is shown however far the step
                // overshot.
                Sample(*c, length);
                playing_ = false;
                time_ = 0.0f;
                Record("end " + name);
                return;
            }
            break;
        case WrapMode::ClampForever: sampleAt = std::min(to, length); break;
        case WrapMode::Loop: sampleAt = length > 0 ? std::fmod(to, length) : 0.0f; break;
        case WrapMode::PingPong: {
            const float period = 2.0f * length;
            const float local = period > 0 ? std::fmod(to, period) : 0.0f;
            // The second half of the period runs backwards: with length 2 the period is 4, so time
            // 3 samples at 1, and time 5 wraps to 1 on the next forward pass.
            sampleAt = local > length ? period - local : local;
            break;
        }
    }
    Sample(*c, sampleAt);
}

}  // namespace engine
