/*
 * Runs each GET on its own detached thread and leaves the outcome in a State shared by the worker
 * and the request, so whichever finishes last frees it. The worker fills the plain fields first
 * and stores done last with release order; the acquire load in isDone then makes them visible to
 * the reader. Every exit from run must set done, or a poller would wait forever.
 */
#include "platform/web/web_request.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <curl/curl.h>

namespace pp {
namespace {

// Curl takes any count other than the full one as a write error, so the whole block is claimed
// although it is dropped.
size_t discardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

std::atomic<bool> g_loopbackOnly{false};

// The host part of `url` as curl reads it, or empty when it has none.
std::string hostOf(const std::string& url) {
    std::string host;
    if (CURLU* u = curl_url()) {
        char* h = nullptr;
        if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h)
            host = h;
        curl_free(h);
        curl_url_cleanup(u);
    }
    return host;
}

}  // namespace

void WebRequest::SetLoopbackOnly(bool on) {
    g_loopbackOnly.store(on);
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, WebRequestOptions options) {
    // curl's global set-up is not thread-safe; it runs once, here on the calling thread.
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto request = std::shared_ptr<WebRequest>(new WebRequest());
    request->_url = url;
    // The thread gets its own copies of the url and options, so the caller's may go away at once.
    std::thread(run, request->_state, url, options).detach();
    return request;
}

void WebRequest::run(std::shared_ptr<State> state, std::string url, WebRequestOptions options) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        state->error = "cannot start a web request";
        state->done.store(true, std::memory_order_release);
        return;
    }
    // Read once, so the host check, redirects and proxy setting agree within a request even if the
    // switch changes.
    const bool loopbackOnly = g_loopbackOnly.load();
    // The host is compared as text, so "localhost" is refused too, as is a url that yields no
    // host.
    if (loopbackOnly && hostOf(url) != "127.0.0.1") {
        curl_easy_cleanup(curl);
        state->error = "refused: only 127.0.0.1 may be reached in this run (" + url + ")";
        state->done.store(true, std::memory_order_release);
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, loopbackOnly ? 0L : 1L);
    if (loopbackOnly) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals, safe in threads
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    state->status = status;
    if (code != CURLE_OK) {
        // Curl may leave the buffer empty on an error; its general text for the code then stands
        // in.
        state->error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    } else if (status >= 400) {
        // Curl counts a 404 answer as a completed transfer, so the status needs its own test.
        state->error = "HTTP " + std::to_string(status);
    } else {
        state->succeeded = true;
    }
    state->done.store(true, std::memory_order_release);
}

}  // namespace pp
