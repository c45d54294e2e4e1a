/*
 * Shows a row of three gems again and moves it to a given z, skipping any gem that is not wired.
 */
#include "play/GemBonus.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void GemBonus::SetUp(float posZ) {
    gameObject()->SetActive(true);
    reload();
    engine::Transform* t = tranf ? tranf.get() : transform();
    engine::Vector3 p = t->position();
    p.z = posZ;
    t->SetPosition(p);
}

void GemBonus::reload() {
    for (engine::GameObject* gem : {Gem_1.get(), Gem_2.get(), Gem_3.get()})
        if (gem) gem->SetActive(true);
}
