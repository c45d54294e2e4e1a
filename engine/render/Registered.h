// engine/render/Registered.h — keeps a list of every live object of one component type, so the
// backend can draw them and the frame stages can step them without walking the scene.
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
    Registered() { list().push_back(static_cast<T*>(this)); }
    ~Registered() {
        auto& l = list();
        l.erase(std::remove(l.begin(), l.end(), static_cast<T*>(this)), l.end());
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
