/*
 * Registers an object under its name on creation, or destroys it when another live object already
 * holds that name.
 */
#include "core/GlobalData.h"

namespace Melvaran::Utils {

void GlobalData::Awake() {
    engine::GameObject* self = gameObject();
    auto it = cache.find(self->name);
    if (it != cache.end() && it->second && it->second.get() != self) {
        DestroyImmediate(self);
        return;
    }
    DontDestroyOnLoad(self);
    cache[self->name] = self;
}

}  // namespace Melvaran::Utils
