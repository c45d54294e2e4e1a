// contentsdk/persistence/IEntity.h — something stored in the SDK's object database under a 64-bit id.
#pragma once

#include <cstdint>

namespace Qsm::Persistance {

class IEntity {
public:
    virtual ~IEntity() = default;
    virtual std::int64_t GetId() const = 0;
    // Called with the id the database generated, just before the entity is inserted.
    virtual void OnGenId(std::int64_t id) = 0;
};

}  // namespace Qsm::Persistance
