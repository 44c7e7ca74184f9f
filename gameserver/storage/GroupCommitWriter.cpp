#include "gameserver/storage/GroupCommitWriter.h"

namespace gameserver {
namespace {

// Enough to take in every request a full worker pool has waiting, and a bound on how long one
// group holds the file.
constexpr std::size_t maxGroup = 256;
constexpr int commitAttempts = 8;

}  // namespace

GroupCommitWriter::GroupCommitWriter(SessionPool& pool)
    : pool_(pool), thread_([this] { loop(); }) {}

GroupCommitWriter::~GroupCommitWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    thread_.join();
}

StoreStatus GroupCommitWriter::run(const Work& work) {
    Job job{&work};
    std::unique_lock lock(mutex_);
    queue_.push_back(&job);
    queued_.notify_one();
    finished_.wait(lock, [&job] { return job.done; });
    return job.status;
}

void GroupCommitWriter::loop() {
    std::vector<Job*> group;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Requests still queued at the stop are written before the thread ends.
            if (queue_.empty()) {
                return;
            }
            group.clear();
            while (!queue_.empty() && group.size() < maxGroup) {
                group.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        commitGroup(group);
        {
            std::lock_guard lock(mutex_);
            for (Job* job : group) {
                job->done = true;
            }
        }
        finished_.notify_all();
    }
}

void GroupCommitWriter::commitGroup(const std::vector<Job*>& group) {
    SessionPool::Lease session = pool_.acquire();
    for (int attempt = 0; attempt < commitAttempts; ++attempt) {
        if (!session->begin()) {
            if (session->lastFailureIsTransient()) {
                continue;
            }
            break;
        }
        bool intact = true;
        for (Job* job : group) {
            if (!(intact = runInSavepoint(*session, *job))) {
                break;
            }
        }
        if (intact && session->commit()) {
            return;
        }
        bool transient = session->lastFailureIsTransient();
        session->rollback();
        // Lost to a writer of another process: the whole group runs again.
        if (!transient) {
            break;
        }
    }
    for (Job* job : group) {
        job->status = StoreStatus::Failed;
    }
}

bool GroupCommitWriter::runInSavepoint(SqlSession& session, Job& job) {
    if (!session.run("SAVEPOINT request", {}).ok) {
        return false;
    }
    job.status = (*job.work)(session);
    if (job.status == StoreStatus::Ok) {
        return session.run("RELEASE request", {}).ok;
    }
    // Undone alone; a statement that failed this way leaves the others' writes standing.
    return session.run("ROLLBACK TO request", {}).ok && session.run("RELEASE request", {}).ok;
}

}  // namespace gameserver
