// engine/SafeCall.h — runs a callback so that no exception escapes into the frame loop.
//
// SafeCall(context, "Update", [&] { b->Update(); }) catches anything thrown, logs it at the
// Exception level as "<what> of <context>: <message>" and returns false. Every engine dispatch
// goes through it; modules that call game code back (UI listeners, SDK stand-ins, services)
// should too.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Object;

void ReportException(const Object* context, std::string_view what, std::exception_ptr error) noexcept;

template <class F>
bool SafeCall(const Object* context, std::string_view what, F&& fn) noexcept {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        ReportException(context, what, std::current_exception());
        return false;
    }
}

// The demangled type name of an object, for logs ("PlayerControl").
std::string TypeName(const Object& object);

}  // namespace engine
