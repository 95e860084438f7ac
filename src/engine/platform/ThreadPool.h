#pragma once

#include <exception>
#include <memory>

namespace engine {

/// Work for another thread. It is made and destroyed on the main thread.
class Job {
public:
    virtual ~Job() = default;

    /// On a worker. It may touch only what the job owns: no `Object`, no `Ref` and no log.
    virtual void Work() = 0;
    /// On the main thread, at the start of the first frame that finds `Work` over. `failure` is what that threw.
    virtual void Finish(std::exception_ptr failure) = 0;
};

/// Call these from the main thread. The workers start with the first job.
namespace ThreadPool {

/// Keeps the job alive until it has finished. It can then be run again.
void Run(std::shared_ptr<Job> job);
/// Blocks until no work is left, so that the next frame finishes every job. For runs that must repeat exactly.
void WaitUntilIdle();

// For the loop.

/// Never waits for a job.
void FinishJobs();
/// Waits for the work in hand, and drops every job unfinished.
void Stop();

}  // namespace ThreadPool
}  // namespace engine
