#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "gameserver/storage/SqlSession.h"

namespace gameserver {

// A fixed set of connections; a request borrows one for as long as it works with the database.
class SessionPool {
public:
    class Lease {
    public:
        Lease(SessionPool& pool, std::unique_ptr<SqlSession> session)
            : pool_(&pool), session_(std::move(session)) {}
        Lease(Lease&& other) noexcept = default;
        ~Lease() {
            if (session_) {
                pool_->giveBack(std::move(session_));
            }
        }
        SqlSession& operator*() const { return *session_; }
        SqlSession* operator->() const { return session_.get(); }

    private:
        SessionPool* pool_;
        std::unique_ptr<SqlSession> session_;
    };

    explicit SessionPool(std::vector<std::unique_ptr<SqlSession>> sessions);
    // Waits while every connection is lent out.
    Lease acquire();
    std::size_t size() const { return size_; }

private:
    void giveBack(std::unique_ptr<SqlSession> session);

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqlSession>> idle_;
    std::size_t size_;
};

}  // namespace gameserver
