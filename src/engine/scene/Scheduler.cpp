#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// Lets thirty frames of 1/30 s make a second, whichever way they were rounded.
constexpr double WaitTolerance = 1e-6;

/// Routine frames that have ended, by size in steps, each holding the next as its first bytes. A larger frame is
/// not kept. The sanitisers see every frame freed, so that they can tell when one is used after its end.
constexpr std::size_t FrameStep = 64, KeptSteps = 64;
/// Routines that end in one frame, for which there is room from the start.
constexpr std::size_t FinishedRoom = 64;
struct EndedFrame {
    EndedFrame* next;
};
thread_local std::array<EndedFrame*, KeptSteps> endedFrames{};
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool KeepsFrames = false;
#else
constexpr bool KeepsFrames = true;
#endif

/// The step of a frame of `size`, or `KeptSteps` for one that is not kept.
std::size_t StepOf(std::size_t size) { return KeepsFrames ? std::min((size - 1) / FrameStep, KeptSteps) : KeptSteps; }

void Keep(void* frame, std::size_t step) { endedFrames[step] = new (frame) EndedFrame{endedFrames[step]}; }

/// The store starts with a few frames of each of the smaller sizes, so that even the first routine of its size to
/// start in play finds one.
void PrimeOnce() {
    constexpr std::size_t PrimedSteps = 16, PrimedFrames = 4;
    thread_local bool primed = false;
    if (std::exchange(primed, true)) return;
    for (std::size_t step = 0; step < PrimedSteps; ++step) {
        for (std::size_t i = 0; i < PrimedFrames; ++i) Keep(::operator new((step + 1) * FrameStep), step);
    }
}

struct Task {
    std::uint64_t id;
    Component* owner;  ///< Its tasks are stopped before it is freed.
    Scheduler::Work work;
    Routine routine;
    bool stopped = false;
};

/// In order of id, with room from the start for more than a scene runs at once.
std::vector<Task> tasks = [] {
    std::vector<Task> room;
    room.reserve(FinishedRoom * 4);
    return room;
}();
std::uint64_t lastId = 0;

Task* FindTask(RoutineHandle handle) {
    const auto found =
        std::partition_point(tasks.begin(), tasks.end(), [&](const Task& t) { return t.id < handle.id; });
    return found != tasks.end() && found->id == handle.id ? &*found : nullptr;
}

/// By index, because the routine may start others and so move the list.
void Advance(std::size_t index) {
    bool ended = true;
    World::Guarded(tasks[index].owner, [&] { ended = tasks[index].routine.Advance(); });
    if (ended) tasks[index].stopped = true;
}

RoutineHandle Add(Component& owner, Scheduler::Work work, Routine routine) {
    const RoutineHandle handle{++lastId};
    tasks.push_back({handle.id, &owner, work, std::move(routine)});
    Advance(tasks.size() - 1);
    return handle;
}

Routine WaitAndCall(float seconds, std::function<void()> call) {
    co_await Seconds{seconds};
    call();
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t step = StepOf(size);
    if (step == KeptSteps) return ::operator new(size);
    PrimeOnce();
    if (EndedFrame* ended = endedFrames[step]) {
        endedFrames[step] = ended->next;
        return ended;
    }
    return ::operator new((step + 1) * FrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t step = StepOf(size);
    if (step == KeptSteps) return ::operator delete(frame);
    Keep(frame, step);
}

std::suspend_always Routine::promise_type::await_transform(Seconds wait) {
    sinceFrame = Time::FrameCount();
    until = Time::state.now + wait.duration;
    unscaled = false;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds wait) {
    sinceFrame = Time::FrameCount();
    until = Time::state.unscaledNow + wait.duration;
    unscaled = true;
    return {};
}

bool Routine::Step(Frame frame) {
    if (frame.done()) return true;
    promise_type& promise = frame.promise();
    if (promise.inner) {
        if (!Step(promise.inner)) return false;
        promise.inner = {};
    } else {
        const double now = promise.unscaled ? Time::state.unscaledNow : Time::state.now;
        if (promise.sinceFrame == Time::FrameCount() || now + WaitTolerance < promise.until) return false;
    }
    frame.resume();
    return frame.done();
}

bool Routine::Advance() {
    const Frame running = frame;  // This object may move while the routine runs.
    if (!Step(running)) return false;
    if (running.promise().failure) std::rethrow_exception(running.promise().failure);
    return true;
}

bool RoutineHandle::IsRunning() const {
    const Task* task = FindTask(*this);
    return task && !task->stopped;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    return Add(owner, Work::Routines, std::move(routine));
}

RoutineHandle Scheduler::CallLater(Component& owner, float seconds, std::function<void()> call) {
    return Add(owner, Work::DelayedCalls, WaitAndCall(seconds, std::move(call)));
}

void Scheduler::Stop(RoutineHandle handle) {
    if (Task* task = FindTask(handle)) task->stopped = true;
}

void Scheduler::StopAll(const Component& owner, Work work) {
    for (Task& task : tasks) {
        if (task.owner == &owner && task.work == work) task.stopped = true;
    }
}

void Scheduler::RunDue() {
    for (const Work work : {Work::DelayedCalls, Work::Routines}) {
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            if (tasks[i].work == work && !tasks[i].stopped) Advance(i);
        }
    }
}

void Scheduler::DropFinished() {
    // The locals of a stopped routine are destroyed with it, and may call back in; so take it out first.
    static std::vector<Routine> finished = [] {
        std::vector<Routine> room;
        room.reserve(FinishedRoom);
        return room;
    }();
    for (Task& task : tasks) {
        if (task.stopped) finished.push_back(std::move(task.routine));
    }
    std::erase_if(tasks, [](const Task& task) { return task.stopped; });
    finished.clear();
}

}  // namespace engine
