/*
 * Queues jobs under one mutex and lets a single worker thread take them from the front, write them
 * unlocked and store failure messages. The queue, the error list and the busy and stop flags are
 * shared under that mutex. Queuing a job and WaitIdle both log the stored messages, so they belong
 * on the main thread.
 */
#include "platform/io/background_file_writer.h"

#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace pp {

namespace fs = std::filesystem;

BackgroundFileWriter& BackgroundFileWriter::Get() {
    static BackgroundFileWriter writer;
    return writer;
}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    // The stop flag ends run only once the queue is empty, so the join waits for the remaining
    // writes.
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void BackgroundFileWriter::Append(std::string path, std::string text) {
    push(Job{std::move(path), std::move(text), false});
}

void BackgroundFileWriter::Replace(std::string path, std::string text) {
    push(Job{std::move(path), std::move(text), true});
}

void BackgroundFileWriter::push(Job job) {
    reportErrors();
    {
        std::lock_guard lock(_mutex);
        // A job the worker has taken is no longer in the queue, so its text is not touched and the
        // new job is queued.
        if (job.replace)
            for (auto& queued : _queue)
                if (queued.replace && queued.path == job.path) {
                    queued.text = std::move(job.text);
                    return;
                }
        _queue.push_back(std::move(job));
        // Started by the first job; the new thread waits in run until this lock is released.
        if (!_worker.joinable()) _worker = std::thread([this] { run(); });
    }
    _wake.notify_one();
}

void BackgroundFileWriter::WaitIdle() {
    {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
    }
    reportErrors();
}

void BackgroundFileWriter::reportErrors() {
    std::vector<std::string> errors;
    {
        std::lock_guard lock(_mutex);
        errors.swap(_errors);
    }
    for (auto& e : errors) Log::Error(e);
}

void BackgroundFileWriter::run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
        if (_queue.empty()) return;  // stopping, and nothing is left to write
        Job job = std::move(_queue.front());
        _queue.pop_front();
        // Set before unlocking: with the last job taken the queue is empty, and without the flag
        // WaitIdle would return before the write was done.
        _busy = true;
        lock.unlock();
        std::string error;
        bool ok = write(job, error);
        lock.lock();
        if (!ok) _errors.push_back(std::move(error));
        _busy = false;
        if (_queue.empty()) _idle.notify_all();
    }
}

bool BackgroundFileWriter::write(const Job& job, std::string& error) {
    fs::path path(job.path);
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (!job.replace) {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << job.text;
        if (!out.flush()) {
            error = "Cannot append to " + job.path;
            return false;
        }
        return true;
    }
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << job.text;
        if (!out.flush()) {
            error = "Cannot write " + tmp.string();
            return false;
        }
    }
    // Reached only after the temporary file is flushed and closed, so a failed write leaves the
    // old file in place.
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "Cannot replace " + job.path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace pp
