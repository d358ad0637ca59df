// The world's list of running timed sequences (see sequence.h for the rules).
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"

namespace pp {

class Behaviour;

struct SequenceState {
    enum class Wait { None, Frame, Seconds, Until, Other };
    Sequence::Handle handle;
    Ref<Behaviour> host;
    const Behaviour* hostKey = nullptr;
    Wait wait = Wait::None;
    int resumeFrame = 0;
    double resumeTime = 0;
    std::function<bool()> condition;
    std::weak_ptr<SequenceState> other;
    bool running = false;  // executing right now
    bool done = false;     // finished or stopped
    bool stopRequested = false;
};

class SequenceScheduler {
  public:
    ~SequenceScheduler();
    std::shared_ptr<SequenceState> Start(Behaviour* host, Sequence::Handle h);
    void Stop(const std::shared_ptr<SequenceState>& s);
    void StopAllFor(const Behaviour* host);
    // Resumes every sequence whose wait is over (called once per frame, after Update).
    void Sweep(int frame, double time);
    size_t RunningCount() const;
    void Clear();

  private:
    void resume(const std::shared_ptr<SequenceState>& s);
    void finish(const std::shared_ptr<SequenceState>& s);
    std::vector<std::shared_ptr<SequenceState>> _running;
};

}  // namespace pp
