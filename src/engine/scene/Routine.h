#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

/// `co_await NextFrame()` resumes after the next frame's `OnFrame` calls.
struct NextFrame {};
/// Resumes in the first later frame by which this much game time has passed.
struct Seconds {
    float duration;
};
/// The same in unscaled time.
struct RealSeconds {
    float duration;
};

/// A coroutine that a component runs over several frames; see `Component::StartRoutine`.
/// It may `co_await` the three waits above, or another `Routine` to run that to its end.
/// Take parameters by value, and objects as `Ref`: the routine outlives its caller.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        /// Without a constructor the compiler would fill the members from the routine's arguments.
        promise_type() = default;

        /// A routine's frame is kept when it ends, for the next one of about its size, since routines start in play.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        // What the routine waits for.
        int sinceFrame = -1;
        double until = 0;
        bool unscaled = false;
        Frame inner;

        std::exception_ptr failure;

        struct Nested {
            Frame frame;

            bool await_ready() const { return Step(frame); }
            void await_suspend(Frame outer) const { outer.promise().inner = frame; }
            void await_resume() const {
                if (frame.promise().failure) std::rethrow_exception(frame.promise().failure);
            }
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) { return await_transform(Seconds{0}); }
        std::suspend_always await_transform(Seconds wait);
        std::suspend_always await_transform(RealSeconds wait);
        Nested await_transform(const Routine& routine) { return {routine.frame}; }
    };

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept { return std::swap(frame, other.frame), *this; }
    ~Routine() {
        if (frame) frame.destroy();
    }

    /// Runs it on if its wait is over. True once it has ended; rethrows what ended it.
    bool Advance();

private:
    explicit Routine(Frame created) : frame(created) {}

    static bool Step(Frame frame);

    Frame frame;
};

/// Names a started routine or a delayed call. A default one names none.
struct RoutineHandle {
    std::uint64_t id = 0;

    /// True until it has ended or been stopped.
    bool IsRunning() const;
};

}  // namespace engine
