#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/HttpTransfer.h"
#include "base/WorkerPool.h"

namespace engine {

// Sends HTTP requests on worker threads and hands each response to its
// request's callback on the main thread (through MainThreadQueue::post).
// Main thread only, except for the workers it owns.
//
// Host hooks: a canned answer for a URL is given without the network, at the
// next drain of the main-thread queue; with the network switched off, any
// other URL fails as a connection error at the next drain, so nothing ever
// leaves the machine.
//
// Trace: "http" lines, op "request" (url, tag) when sent and op "response"
// (url, tag, status) when delivered.
class HttpClient {
public:
    static HttpClient* getInstance();

    // Retains the request until its callback has run.
    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds) { connectTimeoutMs_ = seconds * 1000L; }
    int getTimeoutForConnect() const { return static_cast<int>(connectTimeoutMs_ / 1000); }
    // The whole transfer, connection included.
    void setTimeoutForRead(int seconds) { totalTimeoutMs_ = seconds * 1000L; }
    int getTimeoutForRead() const { return static_cast<int>(totalTimeoutMs_ / 1000); }
    void setMaxBodySize(size_t bytes) { maxBodySize_ = bytes; }
    size_t getMaxBodySize() const { return maxBodySize_; }

    void setCannedResponse(const std::string& url, long status, const std::vector<unsigned char>& body);
    void setCannedResponse(const std::string& url, long status, const std::string& body);
    void removeCannedResponse(const std::string& url) { canned_.erase(url); }
    void clearCannedResponses() { canned_.clear(); }
    void setNetworkEnabled(bool enabled) { networkEnabled_ = enabled; }
    bool isNetworkEnabled() const { return networkEnabled_; }

    // Cancels running transfers (their callbacks still come, as failures, at
    // the next drain) and joins the workers. Later sends start them again.
    void shutdown();

private:
    struct CannedResponse {
        long status;
        std::vector<char> body;
    };

    HttpClient();
    HttpTransferSpec specFor(const HttpRequest* request) const;
    void answerLater(HttpRequest* request, HttpTransferResult result);
    void deliver(HttpRequest* request, HttpTransferResult& result);
    static HttpTransferResult cannedResult(const CannedResponse& canned);
    static HttpTransferResult offlineResult();

    WorkerPool workers_;
    std::atomic<bool> cancel_{false};
    std::map<std::string, CannedResponse> canned_;
    bool networkEnabled_ = true;
    long connectTimeoutMs_ = 10000;
    long totalTimeoutMs_ = 30000;
    size_t maxBodySize_ = 16 * 1024 * 1024;
};

}  // namespace engine
