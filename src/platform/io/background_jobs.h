// Work that leaves the main thread (reading and writing the player's files): each job runs on
// its own worker thread and is awaited through its future, which a timed sequence polls frame
// by frame. The number of jobs still running is counted, so a headless playtest can let the
// workers finish before it goes on (frames there run much faster than the disk).
#pragma once

#include <atomic>
#include <future>
#include <type_traits>
#include <utility>

namespace pp {

class BackgroundJobs {
  public:
    template <class F>
    static std::future<std::invoke_result_t<F>> Run(F job) {
        ++inFlight();
        return std::async(std::launch::async, [job = std::move(job)]() mutable {
            struct Done {
                ~Done() { --inFlight(); }
            } done;
            return job();
        });
    }
    // Jobs started and not yet finished.
    static int InFlight() { return inFlight().load(); }

  private:
    static std::atomic<int>& inFlight() {
        static std::atomic<int> n{0};
        return n;
    }
};

}  // namespace pp
