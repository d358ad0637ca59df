/*
 * Runs coroutine sequences on behalf of host behaviours. Start steps a new one at once, up to its
 * first wait, and Sweep then resumes it whenever that wait is over. A shared SequenceState carries
 * the wait, the coroutine handle and the done flag. Stopping marks an entry done and frees its
 * frame once it is suspended; the entry stays listed until Sweep drops it.
 */
#include "engine/sequence_scheduler.h"

#include <algorithm>

#include "engine/component.h"

namespace pp {

SequenceScheduler::~SequenceScheduler() {
    Clear();
}

std::shared_ptr<SequenceState> SequenceScheduler::Start(Behaviour* host, Sequence::Handle h) {
    if (!h) return nullptr;
    auto s = std::make_shared<SequenceState>();
    s->handle = h;
    s->host = host;
    s->hostKey = host;
    h.promise().state = s;
    // Listed before its first step, so a StopAllFor made from inside that step finds it.
    _running.push_back(s);
    resume(s);
    return s;
}

void SequenceScheduler::resume(const std::shared_ptr<SequenceState>& s) {
    // Reset first, because the body sets its next wait while it runs; Sweep does not resume a wait
    // left at None.
    s->wait = SequenceState::Wait::None;
    s->condition = nullptr;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->done || s->stopRequested || s->handle.done()) finish(s);
}

void SequenceScheduler::finish(const std::shared_ptr<SequenceState>& s) {
    s->done = true;
    if (s->handle && !s->running) {
        auto h = s->handle;
        // Cleared before destroy, so destructors in the coroutine frame that call back see a
        // finished sequence.
        s->handle = {};
        h.destroy();
    }
}

void SequenceScheduler::Stop(const std::shared_ptr<SequenceState>& s) {
    if (!s || s->done) return;
    s->stopRequested = true;
    if (!s->running) finish(s);  // a sequence stopping itself is freed when it suspends
}

void SequenceScheduler::StopAllFor(const Behaviour* host) {
    for (size_t i = 0; i < _running.size(); ++i) {
        auto s = _running[i];
        if (s->hostKey == host) Stop(s);
    }
}

void SequenceScheduler::Sweep(int frame, double time) {
    // Sequences started during this pass lie past n and get their first check in the next Sweep.
    size_t n = _running.size();
    for (size_t i = 0; i < n && i < _running.size(); ++i) {
        auto s = _running[i];
        if (s->done) continue;
        Behaviour* host = s->host.get();
        // An inactive host ends its sequences for good; they are not paused.
        if (!host || host->IsDestroying() || !host->gameObject()->activeInHierarchy()) {
            Stop(s);
            continue;
        }
        bool ready = false;
        switch (s->wait) {
            case SequenceState::Wait::None:
                ready = false;
                break;
            case SequenceState::Wait::Frame:
                ready = frame >= s->resumeFrame;
                break;
            case SequenceState::Wait::Seconds:
                ready = frame >= s->resumeFrame && time >= s->resumeTime;
                break;
            case SequenceState::Wait::Until:
                ready = frame >= s->resumeFrame && s->condition && s->condition();
                break;
            case SequenceState::Wait::Other: {
                auto o = s->other.lock();
                ready = !o || o->done;
                break;
            }
        }
        // The condition may itself have stopped this sequence.
        if (ready && !s->done) resume(s);
    }
    std::erase_if(_running, [](const std::shared_ptr<SequenceState>& s) { return s->done; });
}

size_t SequenceScheduler::RunningCount() const {
    return std::count_if(_running.begin(), _running.end(), [](const auto& s) { return !s->done; });
}

void SequenceScheduler::Clear() {
    // Emptied first, so destructors that call back find no entries.
    auto all = std::move(_running);
    _running.clear();
    for (auto& s : all) {
        s->running = false;
        finish(s);
    }
}

}  // namespace pp
