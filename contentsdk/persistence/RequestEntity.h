// contentsdk/persistence/RequestEntity.h — one queued event report: its JSON text and when it was made.
//
// The creation time is stored with the row so that the queue's age limit still holds after a restart.
#pragma once

#include <cstdint>
#include <string>

#include "contentsdk/persistence/IEntity.h"
#include "platform/objectdb/ObjectDatabase.h"

namespace Qsm::Persistance {

class RequestEntity : public IEntity {
public:
    std::int64_t Id = 0;
    std::string Json;
    std::int64_t CreatedAt = 0;  // Unix seconds

    RequestEntity() = default;
    explicit RequestEntity(std::string json, std::int64_t createdAt = 0)
        : Json(std::move(json)), CreatedAt(createdAt) {}

    std::int64_t GetId() const override { return Id; }
    void OnGenId(std::int64_t id) override { Id = id; }

    // Same type, same id and same text (the creation time is bookkeeping).
    friend bool operator==(const RequestEntity& a, const RequestEntity& b) { return a.Id == b.Id && a.Json == b.Json; }

    std::string ToString() const { return "{Id: " + std::to_string(Id) + ", Json: " + Json + "}"; }

    platform::ObjectRow ToRow() const { return {Id, Json, CreatedAt}; }
    static RequestEntity FromRow(const platform::ObjectRow& row) {
        RequestEntity entity(row.json, row.createdAt);
        entity.Id = row.id;
        return entity;
    }
};

}  // namespace Qsm::Persistance
