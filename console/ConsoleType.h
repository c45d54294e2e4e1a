// console/ConsoleType.h — what the console knows about a class: its name and its callable methods.
//
// C++ cannot list a class's methods, so a class that offers console commands describes itself
// once, with a builder, in a static function named ConsoleTypeInfo():
//
//     const ConsoleType& GMCommand::ConsoleTypeInfo() {
//         static const ConsoleType type = ConsoleTypeBuilder<GMCommand>("GMCommand")
//             .Method<std::string>("Help", static_cast<std::string (GMCommand::*)()>(&GMCommand::Help))
//             .Method("Quality", &GMCommand::Quality, {"level"})
//             .Build();
//         return type;
//     }
//
// Each method carries its name (as the player types it, any case), its parameters with the type
// names the console shows (Int32, Single, Boolean, String, Vector2; arrays as "T[]"), a one-line
// description and a detail text for the help, and an invoker that takes converted arguments and
// returns the result's text (none for a void method). Parameters of other types are allowed; the
// registry warns about them and such a method never matches a typed line.
//
// A ProviderRef is an object together with its ConsoleType, which is how instances are handed
// to the registry. Nothing here owns the object: a registered provider must outlive the registry
// (the console's own provider lives for the whole process).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Vector2.h"

namespace Tarq::GMConsole {

enum class ConsoleTypeKind { Int32, Single, Boolean, String, Vector2, Other };

// A parameter's type as the console sees it.
struct ParamType {
    ConsoleTypeKind kind = ConsoleTypeKind::Other;
    bool isArray = false;
    std::string otherName;  // the shown name of an Other type

    ParamType Element() const { return {kind, false, otherName}; }
    // "Int32", "Single", "Boolean", "String", "Vector2", the other name; "[]" after an array's.
    std::string Name() const;
    friend bool operator==(const ParamType&, const ParamType&) = default;
};

struct ParameterInfo {
    ParamType type;
    std::string name;
};

// The help texts of a method: its description attribute and its detail attribute.
struct MethodTexts {
    std::string description;
    std::string detail;
};

enum class Access { Public, NonPublic };

struct MethodInfo {
    using Invoker = std::function<std::optional<std::string>(void* target, std::vector<std::any>& args)>;

    std::string name;
    std::vector<ParameterInfo> parameters;
    MethodTexts texts;
    bool isStatic = false;
    bool isPublic = true;
    std::type_index declaringType = typeid(void);
    Invoker invoke;
};

struct ConsoleType {
    std::string name;
    std::type_index cppType = typeid(void);
    std::vector<MethodInfo> methods;
};

// An object and the description of its class.
struct ProviderRef {
    const ConsoleType* type = nullptr;
    void* object = nullptr;

    explicit operator bool() const { return object != nullptr; }

    template <class T>
    static ProviderRef Of(T& object) {
        return {&T::ConsoleTypeInfo(), static_cast<void*>(&object)};
    }
};

// The shown name of a parameter type the console cannot convert to; specialise for a nicer one.
template <class T>
struct ConsoleOtherTypeName {
    static constexpr const char* value = "Object";
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using element = E;
};

template <class T>
ParamType ParamTypeOf() {
    using V = std::remove_cvref_t<T>;
    if constexpr (IsVector<V>::value) {
        ParamType element = ParamTypeOf<typename IsVector<V>::element>();
        element.isArray = true;
        return element;
    } else if constexpr (std::is_same_v<V, std::int32_t>) {
        return {ConsoleTypeKind::Int32, false, {}};
    } else if constexpr (std::is_same_v<V, float>) {
        return {ConsoleTypeKind::Single, false, {}};
    } else if constexpr (std::is_same_v<V, bool>) {
        return {ConsoleTypeKind::Boolean, false, {}};
    } else if constexpr (std::is_same_v<V, std::string>) {
        return {ConsoleTypeKind::String, false, {}};
    } else if constexpr (std::is_same_v<V, engine::Vector2>) {
        return {ConsoleTypeKind::Vector2, false, {}};
    } else {
        return {ConsoleTypeKind::Other, false, ConsoleOtherTypeName<V>::value};
    }
}

// The text form of a returned value.
std::string ResultText(const std::string& value);
std::string ResultText(const char* value);
std::string ResultText(bool value);
std::string ResultText(double value);
std::string ResultText(float value);
std::string ResultText(long long value);
std::string ResultText(unsigned long long value);
template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
std::string ResultText(T value) {
    if constexpr (std::is_signed_v<T>) return ResultText(static_cast<long long>(value));
    else return ResultText(static_cast<unsigned long long>(value));
}

template <class R, class... A, class F, std::size_t... I>
std::optional<std::string> CallWith(F& f, std::vector<std::any>& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        f(std::any_cast<std::remove_cvref_t<A>&>(args[I])...);
        return std::nullopt;
    } else {
        return ResultText(f(std::any_cast<std::remove_cvref_t<A>&>(args[I])...));
    }
}

template <class... A>
std::vector<ParameterInfo> Parameters(std::vector<std::string> names) {
    std::vector<ParamType> types{ParamTypeOf<A>()...};
    std::vector<ParameterInfo> out;
    for (std::size_t i = 0; i < types.size(); ++i)
        out.push_back({types[i], i < names.size() ? std::move(names[i]) : "arg" + std::to_string(i)});
    return out;
}

}  // namespace detail

template <class C>
class ConsoleTypeBuilder {
public:
    explicit ConsoleTypeBuilder(std::string name) {
        type_.name = std::move(name);
        type_.cppType = typeid(C);
    }

    // A public instance method.
    template <class R, class... A>
    ConsoleTypeBuilder& Method(std::string name, R (C::*fn)(A...), std::vector<std::string> params = {},
                               MethodTexts texts = {}) {
        return Add<R, A...>(std::move(name), std::move(params), std::move(texts), false, Access::Public,
                            [fn](void* target, A... args) -> R { return (static_cast<C*>(target)->*fn)(std::forward<A>(args)...); });
    }
    template <class R, class... A>
    ConsoleTypeBuilder& Method(std::string name, R (C::*fn)(A...) const, std::vector<std::string> params = {},
                               MethodTexts texts = {}) {
        return Add<R, A...>(std::move(name), std::move(params), std::move(texts), false, Access::Public,
                            [fn](void* target, A... args) -> R { return (static_cast<const C*>(target)->*fn)(std::forward<A>(args)...); });
    }
    // A static method (public unless told otherwise; only the dotted form reaches non-public ones).
    template <class R, class... A>
    ConsoleTypeBuilder& Static(std::string name, R (*fn)(A...), std::vector<std::string> params = {}, MethodTexts texts = {},
                               Access access = Access::Public) {
        return Add<R, A...>(std::move(name), std::move(params), std::move(texts), true, access,
                            [fn](void*, A... args) -> R { return fn(std::forward<A>(args)...); });
    }

    ConsoleType Build() { return std::move(type_); }

private:
    template <class R, class... A, class Body>
    ConsoleTypeBuilder& Add(std::string name, std::vector<std::string> params, MethodTexts texts, bool isStatic,
                            Access access, Body body) {
        MethodInfo m;
        m.name = std::move(name);
        m.parameters = detail::Parameters<A...>(std::move(params));
        m.texts = std::move(texts);
        m.isStatic = isStatic;
        m.isPublic = access == Access::Public;
        m.declaringType = typeid(C);
        m.invoke = [body](void* target, std::vector<std::any>& args) -> std::optional<std::string> {
            auto call = [&](auto&&... a) -> R { return body(target, std::forward<decltype(a)>(a)...); };
            return detail::CallWith<R, A...>(call, args, std::index_sequence_for<A...>{});
        };
        type_.methods.push_back(std::move(m));
        return *this;
    }

    ConsoleType type_;
};

}  // namespace Tarq::GMConsole
