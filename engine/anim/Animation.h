// engine/anim/Animation.h — the legacy animation component: plays one AnimationClip at a time.
//
// - Play() plays the default clip (`clip`, or the first clip when that is empty); Play(name) the
//   named one, stopping any other. Playing the clip that is already playing does not rewind it:
//   Stop() then Play() starts it over. Play samples the first frame at once; false when there is
//   no such clip.
// - Advanced in the animator stage by the frame's scaled time times `speed` (real time with
//   `unscaledTime`) while enabled and active; OnDisable stops it. With `playAutomatically` the
//   default clip plays each time the component is enabled.
// - Tweens move the object's own transform; alpha goes to a SpriteRenderer and a Renderer on the
//   same object and to `onAlpha` (for interface widgets), and is kept in `alpha()`.
// - Events call the method of that name in `eventMethods`, like the Animator's.
// - `log()` records "play <clip>", "stop <clip>" and "end <clip>" (a Once clip reaching its end).
#pragma once

#include "engine/Behaviour.h"
#include "engine/anim/AnimationClip.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Animation : public Behaviour {
public:
    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip's name; empty: the first clip
    bool playAutomatically = true;
    float speed = 1.0f;
    bool unscaledTime = false;
    std::unordered_map<std::string, std::function<void()>> eventMethods;
    std::function<void(float)> onAlpha;

    Animation();
    ~Animation() override;

    void AddClip(AnimationClip newClip);  // replaces a clip of the same name
    const AnimationClip* GetClip(std::string_view name) const;
    void SetEventMethod(std::string name, std::function<void()> method);

    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);  // only if that clip is the one playing
    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }
    float alpha() const { return alpha_; }
    const std::deque<std::string>& log() const { return log_; }

    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Animation*>& all();

private:
    const AnimationClip* CurrentClip() const { return GetClip(current_); }
    void Sample(const AnimationClip& c, float t);
    void Record(std::string entry);

    std::string current_;
    float time_ = 0.0f;
    bool playing_ = false;
    bool fresh_ = false;
    float alpha_ = 1.0f;
    std::uint64_t generation_ = 0;
    std::deque<std::string> log_;
    std::set<std::string> warned_;
};

}  // namespace engine
