// play/PointPool.h — idle flying sprites of one kind, reused instead of made anew.
//
//     PointPool<PointControl> gems;          // a member of whoever launches them
//     gems.prefab = gemTemplate; gems.parent = ParentPoint;
//     gems.Take()->SetUpTarget(PosGem->position(), start);
//
// Take() gives the oldest idle sprite, or makes one from `prefab` under `parent` when none is
// idle. A sprite given out by a pool comes back to it by itself when it arrives (hidden, at the
// back of the queue); Return() does the same by hand. Sprites destroyed meanwhile are skipped, and
// a sprite that outlives its pool is only hidden. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Weak.h"

template <class T>
class PointPool {
public:
    engine::Prefab prefab;
    engine::Weak<engine::Transform> parent;

    T* Take() {
        auto& idle = state_->idle;
        while (!idle.empty()) {
            T* sprite = idle.front().get();
            idle.pop_front();
            if (sprite) return Adopt(sprite);
        }
        if (!prefab) return nullptr;
        T* made = engine::Object::Instantiate<T>(prefab, parent.get());
        if (!made) return nullptr;
        ++state_->created;
        return Adopt(made);
    }

    void Return(T* sprite) { Put(*state_, sprite); }

    std::size_t idleCount() const {
        std::size_t n = 0;
        for (const engine::Weak<T>& idle : state_->idle)
            if (idle) ++n;
        return n;
    }
    // Sprites this pool has made so far.
    std::size_t createdCount() const { return state_->created; }

private:
    struct State {
        std::deque<engine::Weak<T>> idle;
        std::size_t created = 0;
    };

    static void Put(State& state, T* sprite) {
        if (!sprite) return;
        sprite->gameObject()->SetActive(false);
        for (const engine::Weak<T>& idle : state.idle)
            if (idle.get() == sprite) return;
        state.idle.push_back(sprite);
    }

    T* Adopt(T* sprite) {
        engine::Weak<T> self = sprite;
        std::weak_ptr<State> pool = state_;
        sprite->returnToPool_ = [pool, self] {
            T* s = self.get();
            if (!s) return;
            if (auto state = pool.lock()) Put(*state, s);
            else s->gameObject()->SetActive(false);
        };
        return sprite;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};
