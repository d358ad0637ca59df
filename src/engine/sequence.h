// Timed sequences: C++20 coroutines hosted by a behaviour and driven by the world's scheduler.
//
//   Sequence Blink(Image* img) {
//       co_await WaitSeconds{0.5f};
//       ...
//       co_await WaitFrame{};
//       co_await WaitUntil{[&] { return done; }};
//       WaitUntil loaded{[request] { return request->isDone(); }};  // copies captured:
//       co_await loaded;                 // name the awaiter (GCC 12 destroys a lambda temporary
//                                        // inside a co_await expression twice)
//       co_await OtherSequence();        // runs a nested sequence on the same host
//   }
//   SequenceHandle h = behaviour->StartSequence(Blink(img));
//
// A started sequence runs at once up to its first wait. The scheduler resumes waiting
// sequences once per frame, after Update: a frame wait resumes in the next frame, a wait of
// N seconds in the first frame at which N seconds of game time have passed (at least one frame
// later), a condition wait in the first later frame where the condition holds. Sequences
// started during a sweep first resume in the next one. Each resume first checks that the host
// still exists and is active; a sequence whose host is deactivated or destroyed is stopped and
// its frame freed. Stopping a finished or stopped sequence is legal. An exception escaping a
// sequence is logged as an error and ends that sequence only.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace pp {

class Behaviour;
struct SequenceState;

class Sequence {
  public:
    struct promise_type {
        std::shared_ptr<SequenceState> state;
        Sequence get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _h(h) {}
    Sequence(Sequence&& o) noexcept : _h(o._h) { o._h = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    ~Sequence();

    // Awaiting a Sequence inside another runs it nested on the same host.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    Handle release() {
        Handle h = _h;
        _h = {};
        return h;
    }

  private:
    Handle _h;
};

// A kept reference to a running sequence.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> s) : _state(std::move(s)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

    // Awaiting a handle waits until that sequence has finished or stopped.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}

  private:
    std::weak_ptr<SequenceState> _state;
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace pp
