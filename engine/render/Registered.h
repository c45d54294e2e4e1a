// engine/render/Registered.h — keeps a list of every live object of one component type, so the
// backend can draw them and the frame stages can step them without walking the scene.
// The component adds itself in its constructor and removes itself in its destructor (the base
// cannot: the component is not yet, or no longer, a T while the base is built or torn down).
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class Registered {
public:
    // Every live component of type T, in creation order.
    static const std::vector<T*>& all() { return list(); }

protected:
    Registered() = default;
    ~Registered() = default;
    static void Add(T* item) { list().push_back(item); }
    static void Remove(T* item) {
        auto& l = list();
        l.erase(std::remove(l.begin(), l.end(), item), l.end());
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    static std::vector<T*>& list() {
        static auto* items = new std::vector<T*>;  // never freed: outlives components destroyed at exit
        return *items;
    }
};

}  // namespace engine
