// One web GET request, run on a worker thread through libcurl so that the main thread never
// waits for the network. The main thread polls isDone() (a timed sequence keeps the request in
// its frame and waits with `co_await WaitUntil{[raw] { return raw->isDone(); }}`, capturing a
// plain pointer: GCC 12 destroys non-trivial captures of a temporary awaitable twice) and then
// reads the outcome. The request
// gives up after the connect and total time-outs; an HTTP status of 400 or above counts as a
// failure. Dropping the request early is safe: the worker keeps its own share of the state.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace pp {

struct WebRequestOptions {
    long connectTimeoutMs = 2000;
    long totalTimeoutMs = 5000;
};

class WebRequest {
  public:
    // Starts the GET at once on a new worker thread.
    static std::shared_ptr<WebRequest> Get(const std::string& url, WebRequestOptions options = {});

    // While on, a request whose host is not 127.0.0.1 fails at once without touching the
    // network, redirects are not followed and no proxy is used. Tests and headless runs switch
    // it on, so that nothing they start reaches any other address.
    static void SetLoopbackOnly(bool on);

    bool isDone() const { return _state->done.load(std::memory_order_acquire); }
    // Valid once isDone(): true when the transfer finished with a status below 400.
    bool succeeded() const { return isDone() && _state->succeeded; }
    long status() const { return isDone() ? _state->status : 0; }
    // Empty on success; otherwise why the request failed ("HTTP 404", curl's message).
    std::string error() const { return isDone() ? _state->error : std::string(); }
    const std::string& url() const { return _url; }

  private:
    struct State {
        std::atomic<bool> done{false};
        bool succeeded = false;
        long status = 0;
        std::string error;
    };
    static void run(std::shared_ptr<State> state, std::string url, WebRequestOptions options);

    std::string _url;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace pp
