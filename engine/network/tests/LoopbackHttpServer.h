/*
 * Serves canned HTTP answers to tests over real sockets. The constructor opens a listening socket
 * and starts a thread that accepts a connection, reads the request, looks up its path and replies
 * before taking the next one. Tests set routes and read counters from their own thread, so the
 * route table, counters and last body are shared under one mutex. The destructor stops the thread
 * before it closes any socket.
 */
#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: one thread, one request per
// connection, answers from a route table. Unknown paths get 404.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so servers don't collide; getsockname below
        // reads back the choice for url().
        address.sin_port = 0;
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listenFd_, 16);
        // Started last, when the socket is listening and every member is built, including those
        // declared after thread_.
        thread_ = std::thread([this] { serve(); });
    }

    // The join comes before the closing, since the thread uses listenFd_ and adds to hung_ without
    // a lock. When idle it notices stop_ within about 20 ms.
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        for (int fd : hung_) ::close(fd);
        ::close(listenFd_);
    }

    void setRoute(const std::string& path, int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = Route{status, body, false};
    }
    // Accepts the request and never answers.
    void setHang(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = Route{0, "", true};
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requestCount(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Asking for an unseen path adds a zero entry, which leaves totalRequests() unchanged.
        return counts_[path];
    }
    int totalRequests() {
        std::lock_guard<std::mutex> lock(mutex_);
        int total = 0;
        for (const auto& entry : counts_) total += entry.second;
        return total;
    }
    std::string lastBody() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastBody_;
    }

private:
    struct Route {
        int status;
        std::string body;
        bool hang;
    };

    void serve() {
        while (!stop_) {
            pollfd waiting{listenFd_, POLLIN, 0};
            // The short timeout lets the loop look at stop_ again; a blocking accept would leave
            // the destructor's join waiting for a connection.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) handle(fd);
        }
    }

    void handle(int fd) {
        std::string request = readRequest(fd);
        std::string path = pathOf(request);
        Route route{404, "not found", false};
        {
            // The route is copied out so that the lock is not held while sending.
            std::lock_guard<std::mutex> lock(mutex_);
            // Counted before the reply and also for hanging or unknown paths, so a test can wait
            // for a request to arrive.
            ++counts_[path];
            size_t bodyStart = request.find("\r\n\r\n");
            lastBody_ = bodyStart == std::string::npos ? "" : request.substr(bodyStart + 4);
            auto found = routes_.find(path);
            if (found != routes_.end()) route = found->second;
        }
        if (route.hang) {
            // Kept open so that the client goes on waiting; closing it would end the transfer at
            // once.
            hung_.push_back(fd);
            return;
        }
        std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " X\r\nContent-Length: " +
                            std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" + route.body;
        for (size_t sent = 0; sent < reply.size();) {
            // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up early into an error return instead of a signal that would end the test
            // process.
            ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::close(fd);
    }

    // Headers, then as many body bytes as Content-Length says.
    static std::string readRequest(int fd) {
        std::string data;
        char buffer[4096];
        for (;;) {
            size_t headerEnd = data.find("\r\n\r\n");
            // With the blank line found at 60 and a Content-Length of 7, reading goes on until 60
            // + 4 + 7 = 71 bytes are there.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength(data)) break;
            pollfd waiting{fd, POLLIN, 0};
            // Two seconds of silence end the read, and whatever has arrived is handled as the
            // request.
            if (::poll(&waiting, 1, 2000) <= 0) break;
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<size_t>(n));
        }
        return data;
    }

    static size_t contentLength(const std::string& request) {
        for (const char* name : {"Content-Length: ", "content-length: "}) {
            size_t at = request.find(name);
            if (at != std::string::npos) return std::stoul(request.substr(at + std::string(name).size()));
        }
        // Without a length the request counts as complete once its headers are in, as for a GET.
        return 0;
    }

    static std::string pathOf(const std::string& request) {
        size_t start = request.find(' ');
        if (start == std::string::npos) return "";
        size_t end = request.find(' ', start + 1);
        // For "GET /info.plist HTTP/1.1" the spaces are at 3 and 15, so 11 characters from index 4
        // are taken.
        return request.substr(start + 1, end - start - 1);
    }

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> counts_;
    std::string lastBody_;
    std::vector<int> hung_;
};
