/*
 * Lends out a fixed set of sessions: acquire() moves an idle one into a Lease, whose destructor
 * hands it to giveBack(), which wakes one waiting thread.
 */
#include "gameserver/storage/SessionPool.h"

namespace gameserver {

SessionPool::SessionPool(std::vector<std::unique_ptr<SqlSession>> sessions)
    : idle_(std::move(sessions)), size_(idle_.size()) {}

SessionPool::Lease SessionPool::acquire() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty(); });
    // The session returned last is lent first.
    std::unique_ptr<SqlSession> session = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(session));
}

void SessionPool::giveBack(std::unique_ptr<SqlSession> session) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(session));
    }
    returned_.notify_one();
}

}  // namespace gameserver
