// services/CustomEvent.h — an event name with its parameters, as one object.
//
// The analytics front sends it with AnalyticService::OnAnalyticLogEvent.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "services/AnalyticTypes.h"

namespace Melvaran::Utils {

struct CustomEvent {
    std::string eventName;
    AnalyticParams eventParams;

    explicit CustomEvent(std::string name) : eventName(std::move(name)) {}
    CustomEvent(std::string name, std::string key, AnalyticValue value) : eventName(std::move(name)) {
        eventParams.Set(key, std::move(value));
    }
    // An absent map becomes an empty one.
    CustomEvent(std::string name, std::optional<AnalyticParams> params)
        : eventName(std::move(name)), eventParams(params ? std::move(*params) : AnalyticParams{}) {}
};

}  // namespace Melvaran::Utils
