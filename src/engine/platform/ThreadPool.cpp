/*
 * Runs jobs on a few worker threads and finishes them on the thread that calls `FinishJobs`. A job
 * passes from `waiting` to a worker, then to `worked` with whatever it threw, and from there to
 * `finishing`. The pool is made by the first `Run` and destroyed by `Stop`, after which another
 * `Run` makes a new one.
 */
#include "engine/platform/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/scene/World.h"

namespace engine::ThreadPool {
namespace {

constexpr unsigned MostWorkers = 4;
/// Room for the jobs that are waiting or done at once, more than a frame hands over, so that handing one over in play
/// takes no memory.
constexpr std::size_t QueueRoom = 64;

class Pool {
public:
    Pool() {
        waiting.reserve(QueueRoom);
        worked.reserve(QueueRoom);
        finishing.reserve(QueueRoom);
        // Half the hardware threads, from 1 to 4: 16 threads give 4 workers, 6 give 3, and an
        // unknown count, reported as 0, gives 1.
        const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, MostWorkers);
        for (unsigned i = 0; i < count; ++i) workers.emplace_back([this] { Serve(); });
    }

    ~Pool() {
        {
            // Without the lock, a worker that had just found nothing to do could miss the notice
            // and sleep on, and `join` would never return.
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        workAdded.notify_all();
        for (std::thread& worker : workers) worker.join();
    }

    void Add(std::shared_ptr<Job> job) {
        {
            const std::lock_guard lock(mutex);
            waiting.push_back(std::move(job));
            // Counts jobs waiting and in work, so an empty queue alone does not mean idle.
            ++unworked;
        }
        workAdded.notify_one();
    }

    void WaitUntilIdle() {
        std::unique_lock lock(mutex);
        workDone.wait(lock, [&] { return unworked == 0; });
    }

    void FinishJobs() {
        {
            const std::lock_guard lock(mutex);
            // `finishing` is empty here, so both lists keep their room. The lock is gone before
            // `Finish` runs, which may therefore call `Run`.
            finishing.swap(worked);
        }
        for (const Result& result : finishing) World::Guarded(nullptr, [&] { result.job->Finish(result.failure); });
        finishing.clear();
    }

private:
    struct Result {
        std::shared_ptr<Job> job;
        std::exception_ptr failure;
    };

    void Serve() {
        std::unique_lock lock(mutex);
        while (true) {
            workAdded.wait(lock, [&] { return stopping || !waiting.empty(); });
            if (stopping) return;
            // Moved on at each step, so that the worker keeps no reference and cannot be the one
            // to destroy the job.
            Result result{std::move(waiting.front())};
            waiting.erase(waiting.begin());

            lock.unlock();
            try {
                result.job->Work();
            } catch (...) {
                result.failure = std::current_exception();
            }
            lock.lock();

            // Stored before the count falls, so whoever wakes at zero finds every result.
            worked.push_back(std::move(result));
            if (--unworked == 0) workDone.notify_all();
        }
    }

    std::mutex mutex;  ///< Guards the next four. It is never held while a job runs.
    std::vector<std::shared_ptr<Job>> waiting;
    std::vector<Result> worked;
    int unworked = 0;
    bool stopping = false;

    std::condition_variable workAdded, workDone;
    std::vector<Result> finishing;
    std::vector<std::thread> workers;
};

std::optional<Pool> pool;

}  // namespace

void Run(std::shared_ptr<Job> job) {
    if (!pool) pool.emplace();
    pool->Add(std::move(job));
}

void WaitUntilIdle() {
    if (pool) pool->WaitUntilIdle();
}

void FinishJobs() {
    if (pool) pool->FinishJobs();
}

void Stop() { pool.reset(); }

}  // namespace engine::ThreadPool
