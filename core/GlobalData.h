// core/GlobalData.h — keeps one object per name alive across scene loads.
//
// Put a GlobalData on a root object that every scene builds (a music player, say): the first one
// of each name survives scene loads and is remembered; a later object of the same name removes
// itself as soon as it is created, so the name stays unique. An entry whose object was destroyed
// no longer counts, so the next object of that name takes its place.
#pragma once

#include <map>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"

namespace Melvaran::Utils {

class GlobalData : public engine::MonoBehaviour {
public:
    // Object name -> the object kept under it, for the whole process.
    static inline std::map<std::string, engine::Weak<engine::GameObject>> cache;

    void Awake() override;
};

}  // namespace Melvaran::Utils
