/*
 * Turns a caught exception into one log line and builds readable type names for objects.
 * ReportException rethrows the stored exception to reach its message, puts the callback's label
 * and the context object's name in front, and hands the line to Debug. Being noexcept, it has to
 * swallow whatever its own string building throws.
 */
#include "engine/SafeCall.h"

#include "engine/Debug.h"
#include "engine/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeName(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so its owner has to release it with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // "engine::Transform" reads better as "Transform" in a log line.
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

void ReportException(const Object* context, std::string_view what, std::exception_ptr error) noexcept {
    try {
        std::string message;
        try {
            // Rethrowing is the only standard way to look inside an exception_ptr; it must not be
            // null here.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "unknown exception";
        }
        std::string line = "Exception in ";
        line += what;
        if (context) {
            line += " of ";
            line += context->IsAlive() ? context->DebugName() : std::string("a destroyed object");
        }
        line += ": ";
        line += message;
        Debug::LogException(line);
    } catch (...) {
        // Out of memory while reporting: nothing sensible is left to do.
    }
}

}  // namespace engine
