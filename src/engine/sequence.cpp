/*
 * Connects coroutines to the scheduler through the SequenceState their promise points to. Each
 * awaiter writes there what the sequence waits for and suspends it. The wait awaiters use that
 * state unchecked, so it must be set before the body runs.
 */
#include "engine/sequence.h"

#include <exception>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/sequence_scheduler.h"
#include "engine/world.h"

namespace pp {

Sequence Sequence::promise_type::get_return_object() {
    return Sequence(Handle::from_promise(*this));
}

// Staying suspended at the end keeps the frame valid until its owner calls destroy().
std::suspend_always Sequence::promise_type::final_suspend() noexcept {
    if (state) state->done = true;
    return {};
}

// Returning normally leads on to final_suspend, so a failed sequence is marked done too.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Timed sequence stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Timed sequence stopped by an unknown exception");
    }
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (_h) _h.destroy();
        _h = o._h;
        o._h = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (_h) _h.destroy();
}

bool Sequence::await_suspend(Handle parent) {
    auto& ps = parent.promise().state;
    Behaviour* host = ps ? ps->host.get() : nullptr;
    // Without a host the parent carries on at once and the nested sequence never runs.
    if (!host) return false;
    auto child = World::Current()->sequences().Start(host, release());
    if (!child || child->done) return false;  // finished at once: carry on without waiting
    ps->wait = SequenceState::Wait::Other;
    ps->other = child;
    return true;
}

bool SequenceHandle::IsRunning() const {
    auto s = _state.lock();
    return s && !s->done && !s->stopRequested;
}

void SequenceHandle::Stop() {
    if (auto s = _state.lock()) World::Current()->sequences().Stop(s);
}

void SequenceHandle::await_suspend(Sequence::Handle h) {
    auto& st = h.promise().state;
    st->wait = SequenceState::Wait::Other;
    // A weak reference: waiting does not keep the other sequence's state alive.
    st->other = _state;
}

void WaitFrame::await_suspend(Sequence::Handle h) {
    auto& st = h.promise().state;
    st->wait = SequenceState::Wait::Frame;
    st->resumeFrame = World::Current()->time().frameCount + 1;
}

void WaitSeconds::await_suspend(Sequence::Handle h) {
    auto& st = h.promise().state;
    World* w = World::Current();
    st->wait = SequenceState::Wait::Seconds;
    // Even a wait of 0 seconds skips to the next frame. At frame 10 and time 2.0, a wait of 0.5
    // gives frame 11 and time 2.5.
    st->resumeFrame = w->time().frameCount + 1;
    st->resumeTime = w->time().time + seconds;
}

void WaitUntil::await_suspend(Sequence::Handle h) {
    auto& st = h.promise().state;
    st->wait = SequenceState::Wait::Until;
    st->resumeFrame = World::Current()->time().frameCount + 1;
    // The condition is moved out, so a WaitUntil that has suspended cannot be awaited again.
    st->condition = std::move(condition);
}

}  // namespace pp
