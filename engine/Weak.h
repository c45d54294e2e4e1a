// engine/Weak.h — a non-owning reference to a scene Object that reads as null once it is destroyed.
//
// Use it for anything kept across frames whose target may be destroyed (a pooled row, the target of
// a callback that arrives later). It converts to T* (null when the target is gone), so it reads
// like a pointer: `if (row) row->Refresh();`. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : ptr_(target) {
        if (target) token_ = target->LifeToken();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(const Weak<U>& other) : ptr_(other.get()) {
        if (ptr_) token_ = other.token();
    }

    T* get() const { return token_ && *token_ ? ptr_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool expired() const { return get() == nullptr; }
    void reset() { ptr_ = nullptr; token_.reset(); }
    const std::shared_ptr<const bool>& token() const { return token_; }

    friend bool operator==(const Weak& a, const Weak& b) { return a.get() == b.get(); }
    friend bool operator==(const Weak& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Weak& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const bool> token_;
};

}  // namespace engine
