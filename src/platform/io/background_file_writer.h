// Writes files on one worker thread so that the main thread never waits for the disk.
//
// Writes run in the order they were queued. Append adds text to the end of a file; Replace
// writes a whole file through a temporary file and a rename, so a reader never sees half of it,
// and a Replace still waiting in the queue is superseded by a later one for the same path.
// Folders are created as needed. Failures cannot be logged from the worker (the console
// belongs to the main thread): they are kept and written to the console by the next call made
// on the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pp {

class BackgroundFileWriter {
  public:
    static BackgroundFileWriter& Get();

    BackgroundFileWriter() = default;
    ~BackgroundFileWriter();  // finishes every queued write
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void Append(std::string path, std::string text);
    void Replace(std::string path, std::string text);
    // Blocks until every queued write has reached the file system (tests, shutdown).
    void WaitIdle();

  private:
    struct Job {
        std::string path;
        std::string text;
        bool replace = false;
    };
    void push(Job job);
    void run();
    void reportErrors();
    static bool write(const Job& job, std::string& error);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _queue;
    std::vector<std::string> _errors;
    std::thread _worker;
    bool _busy = false;
    bool _stop = false;
};

}  // namespace pp
