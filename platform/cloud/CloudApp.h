// platform/cloud/CloudApp.h — the cloud service's start: the check of its platform dependencies.
//
// CheckAndFixDependenciesAsync answers on the stand-in's worker thread (CloudStandIn.h) with the
// scripted status, Available unless a test says otherwise.
#pragma once

#include <functional>

namespace platform::cloud {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdateRequired,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

class CloudApp {
public:
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

    // ---- scripting ----
    static void ScriptDependencyStatus(DependencyStatus status);
    static void ResetForTests();
};

}  // namespace platform::cloud
