/*
 * Keeps named float parameters in a map and takes the mixer's mutex for each access, so threads
 * may set, read and clear them at once.
 */
#include "engine/AudioMixer.h"

namespace engine {

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    std::lock_guard lock(mutex_);
    // The map's transparent comparator looks up a string_view directly; only an insertion builds a
    // string.
    auto it = values_.find(parameter);
    if (it == values_.end()) values_.emplace(std::string(parameter), value);
    else it->second = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(parameter);
    if (it == values_.end()) return false;
    value = it->second;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(parameter);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

}  // namespace engine
