/*
 * Answers the dependency check with a status that tests can script, and names the statuses. One
 * atomic holds the scripted value, so no mutex is needed between the caller and the script.
 */
#include "platform/cloud/CloudApp.h"

#include "platform/cloud/CloudStandIn.h"

#include <atomic>

namespace platform::cloud {
namespace {

std::atomic<DependencyStatus>& scripted() {
    static std::atomic<DependencyStatus> status{DependencyStatus::Available};
    return status;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

void CloudApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    detail::RecordCall("CheckAndFixDependencies");
    // Read when the check is asked for, not when the answer runs: a status scripted in between
    // affects only later checks.
    const DependencyStatus status = scripted().load();
    detail::PostAnswer([done = std::move(done), status] {
        if (done) done(status);
    });
}

void CloudApp::ScriptDependencyStatus(DependencyStatus status) { scripted().store(status); }

void CloudApp::ResetForTests() { scripted().store(DependencyStatus::Available); }

}  // namespace platform::cloud
