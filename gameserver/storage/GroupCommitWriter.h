#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "gameserver/storage/SessionPool.h"
#include "gameserver/storage/StoreRecords.h"

namespace gameserver {

// The one writer of a SQLite file in this process. A commit waits for the disk (fsync), and
// SQLite lets one writer in at a time, so the write transactions of the requests that arrive
// while one commit runs are run together as the next: each in a savepoint of its own (one that
// fails or is refused is undone alone), all under one commit, and no request hears back before
// that commit is on disk. Many requests then cost one disk wait instead of one each.
class GroupCommitWriter {
public:
    using Work = std::function<StoreStatus(SqlSession&)>;

    explicit GroupCommitWriter(SessionPool& pool);
    ~GroupCommitWriter();
    GroupCommitWriter(const GroupCommitWriter&) = delete;
    GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

    // Runs work in the next group and waits for its commit. Ok means committed; any other
    // status means none of work's writes were kept.
    StoreStatus run(const Work& work);

private:
    struct Job {
        const Work* work;
        StoreStatus status = StoreStatus::Failed;
        bool done = false;
    };

    void loop();
    void commitGroup(const std::vector<Job*>& group);
    bool runInSavepoint(SqlSession& session, Job& job);

    SessionPool& pool_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace gameserver
