// contentsdk/persistence/Repository.h — an in-memory queue mirrored in a table.
//
// The queue is the working copy; the table is what survives a restart. Initialize loads the table
// into the queue. A save that fails (full disk, database not open) is logged and the entity stays in
// the queue for this run only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "contentsdk/QsmSettings.h"
#include "contentsdk/persistence/Dao.h"
#include "engine/Debug.h"

namespace Qsm::Persistance {

template <class T>
class Repository {
public:
    explicit Repository(Dao<T> dao) : dao_(std::move(dao)) {}
    virtual ~Repository() = default;

    // Appends every row of the table, in key order.
    virtual void Initialize() {
        for (T& entity : dao_.LoadAll()) queue_.push_back(std::move(entity));
    }
    virtual void Enqueue(T entity) {
        const bool saved = dao_.Save(entity);
        queue_.push_back(entity);
        if (!saved)
            engine::Debug::LogError(Melvaran::Qsm::QsmSettings::Redact("Request entity save failed, entity: " +
                                                                       entity.ToString()));
    }
    // Takes the head off the queue and its row out of the table.
    virtual std::optional<T> Dequeue() {
        if (queue_.empty()) return std::nullopt;
        T head = std::move(queue_.front());
        queue_.pop_front();
        dao_.Remove(head.GetId());
        return head;
    }
    virtual void Clear() {
        queue_.clear();
        dao_.RemoveAll();
    }
    // Takes the entry of that id off the queue and out of the table, wherever it stands.
    virtual bool Remove(std::int64_t id) {
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            if (it->GetId() == id) {
                queue_.erase(it);
                dao_.Remove(id);
                return true;
            }
        }
        return false;
    }

    std::size_t Count() const { return queue_.size(); }
    const T* Peek() const { return queue_.empty() ? nullptr : &queue_.front(); }
    std::vector<T> Snapshot() const { return {queue_.begin(), queue_.end()}; }

protected:
    Dao<T> dao_;
    std::deque<T> queue_;
};

}  // namespace Qsm::Persistance
