/*
 * Builds the path of a numbered SQLite file and prepares it in three steps: folder, file, table. A
 * failed open is the one step that ends the work early.
 */
#include "contentsdk/persistence/BoxDbHelper.h"

#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/Paths.h"

namespace Qsm::Persistance {

std::string BoxDbHelper::DatabasePath(int dbNumber) {
    return engine::Paths::persistentDataPath() + "/qsm_db" + std::to_string(dbNumber) + ".sqlite";
}

std::shared_ptr<platform::ObjectDatabase> BoxDbHelper::BuildDatabase(int dbNumber) {
    auto database = std::make_shared<platform::ObjectDatabase>();
    const std::string root = engine::Paths::persistentDataPath();
    if (const auto made = engine::Files::CreateDirectories(root); !made)
        engine::Debug::LogError("BoxDbHelper " + made.error);
    if (!database->Open(DatabasePath(dbNumber))) {
        engine::Debug::LogError("BoxDbHelper " + database->lastError());
        return database;
    }
    // An open that succeeded may still have left an error text; it is logged as a warning and the
    // table is set up regardless.
    if (!database->lastError().empty()) engine::Debug::LogWarning("BoxDbHelper " + database->lastError());
    if (!database->EnsureTable(RequestTable, RequestKey))
        engine::Debug::LogError("BoxDbHelper " + database->lastError());
    return database;
}

}  // namespace Qsm::Persistance
