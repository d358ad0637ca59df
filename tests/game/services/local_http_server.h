// A tiny HTTP server on 127.0.0.1 for tests: it answers every request with a fixed status and
// counts the requests. It listens on a free port chosen by the system and stops when destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace pp::test {

class LocalHttpServer {
  public:
    explicit LocalHttpServer(int status) : _status(status) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_fd, 8);
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    ~LocalHttpServer() {
        _stop = true;
        _thread.join();
        ::close(_fd);
    }

    int port() const { return _port; }
    int requests() const { return _requests; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/probe"; }

    // A loopback port on which nothing listens: bound for a moment, then closed.
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

  private:
    void serve() {
        while (!_stop) {
            pollfd p{_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(_fd, nullptr, nullptr);
            if (client < 0) continue;
            char buf[2048];
            std::string request;
            // Read until the end of the headers (a GET has no body), for at most 50 reads.
            for (int i = 0; i < 50 && request.find("\r\n\r\n") == std::string::npos; ++i) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 100) <= 0) break;
                ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            ++_requests;
            std::string reply = "HTTP/1.1 " + std::to_string(_status) +
                                " Status\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int _status;
    int _fd = -1;
    int _port = 0;
    std::atomic<int> _requests{0};
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace pp::test
