/*
 * Builds the short type name used for singleton objects and log lines, and logs requests made with
 * no engine running.
 */
#include "core/SingletonMono.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Debug.h"

namespace core_detail {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // The demangler allocates with malloc; name already holds a copy, and free accepts the null
    // left by a failure.
    std::free(demangled);
    // Drop the namespaces in front of the class name, but not those inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    // For "A::B<C::D>" start moves to 3 at depth 0, and the inner "::" is passed over at depth 1,
    // giving "B<C::D>".
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

void ReportNoEngine(const std::string& typeName) {
    engine::Debug::LogError("SingletonMono<" + typeName + ">::Instance: no engine is running");
}

}  // namespace core_detail
