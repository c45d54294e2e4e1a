// contentsdk/persistence/BoxDbHelper.h — opens the SDK's numbered object database.
//
// Database n is "<writable folder>/qsm_db<n>.sqlite"; the event queue uses number 3. Failures are
// logged ("BoxDbHelper " + reason) and set-up goes on with a handle that is not open, so the queue
// then works in memory only.
#pragma once

#include <memory>
#include <string>

#include "platform/objectdb/ObjectDatabase.h"

namespace Qsm::Persistance {

class BoxDbHelper {
public:
    static constexpr const char* RequestTable = "Request";
    static constexpr const char* RequestKey = "Id";

    static std::string DatabasePath(int dbNumber);
    // Opens database dbNumber and makes sure the "Request" table exists.
    static std::shared_ptr<platform::ObjectDatabase> BuildDatabase(int dbNumber);
};

}  // namespace Qsm::Persistance
