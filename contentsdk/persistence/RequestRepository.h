// contentsdk/persistence/RequestRepository.h — the queue of event reports waiting to be resent.
#pragma once

#include "contentsdk/persistence/Repository.h"
#include "contentsdk/persistence/RequestEntity.h"

namespace Qsm::Persistance {

class RequestRepository : public Repository<RequestEntity> {
public:
    using Repository<RequestEntity>::Repository;
};

}  // namespace Qsm::Persistance
