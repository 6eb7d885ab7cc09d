/*
 * Sends HTTP requests and hands their responses to the request's callback by way of the
 * main-thread queue. send() picks one of three sources: a canned response, an error when the
 * network is off or libcurl cannot be loaded, or a real transfer on a worker thread. All of them
 * end in deliver(), which builds the response and calls the callback. The request is retained in
 * send() and released in deliver(), so each accepted request must be delivered exactly once.
 */
#include "network/HttpClient.h"

#include <memory>

#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "network/CurlTransfer.h"

namespace engine {

namespace {
// A transfer blocks its thread, so this also bounds how many run at the same time.
constexpr int kWorkerThreads = 4;
}

HttpClient* HttpClient::getInstance() {
    static HttpClient* client = new HttpClient;  // lives until exit; shutdown() joins its threads
    return client;
}

HttpClient::HttpClient() : workers_(kWorkerThreads) {}

// Matches on the exact URL, and a later call for the same URL replaces the earlier answer.
void HttpClient::setCannedResponse(const std::string& url, long status, const std::vector<unsigned char>& body) {
    canned_[url] = CannedResponse{status, std::vector<char>(body.begin(), body.end())};
}

void HttpClient::setCannedResponse(const std::string& url, long status, const std::string& body) {
    canned_[url] = CannedResponse{status, std::vector<char>(body.begin(), body.end())};
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    // Held until deliver() releases it, so the caller may drop its own reference right after
    // send().
    request->retain();
    Trace::record("http", {{"op", "request"}, {"url", request->getUrl()}, {"tag", request->getTag()}});
    // Looked up before the network switch, so canned answers also work with the network off.
    auto canned = canned_.find(request->getUrl());
    if (canned != canned_.end()) {
        answerLater(request, cannedResult(canned->second));
        return;
    }
    if (!networkEnabled_) {
        answerLater(request, offlineResult());
        return;
    }
    // libcurl is loaded and initialised here, on the main thread, before the
    // first transfer: never on a worker while the process may be exiting.
    HttpTransferResult unavailable;
    if (!CurlTransfer::load(unavailable.error)) {
        answerLater(request, std::move(unavailable));
        return;
    }
    cancel_ = false;
    // The spec is copied out of the request on this side; the worker does not read the request and
    // merely passes its pointer on.
    workers_.submit([this, request, spec = specFor(request)] {
        auto result = std::make_shared<HttpTransferResult>(CurlTransfer::perform(spec, cancel_));
        MainThreadQueue::getInstance().post([this, request, result] { deliver(request, *result); });
    });
}

void HttpClient::shutdown() {
    // The flag goes up first, so running transfers end at their next progress call; otherwise
    // stopping could wait for their timeouts.
    cancel_ = true;
    workers_.stop();
}

HttpTransferSpec HttpClient::specFor(const HttpRequest* request) const {
    HttpTransferSpec spec;
    spec.url = request->getUrl();
    spec.type = request->getRequestType();
    spec.body = request->getRequestData();
    spec.headers = request->getHeaders();
    spec.connectTimeoutMs = connectTimeoutMs_;
    spec.totalTimeoutMs = totalTimeoutMs_;
    spec.maxBodySize = maxBodySize_;
    return spec;
}

void HttpClient::answerLater(HttpRequest* request, HttpTransferResult result) {
    // Shared, so that copying the queued closure does not copy the body.
    auto shared = std::make_shared<HttpTransferResult>(std::move(result));
    MainThreadQueue::getInstance().post([this, request, shared] { deliver(request, *shared); });
}

void HttpClient::deliver(HttpRequest* request, HttpTransferResult& result) {
    auto* response = new HttpResponse(request);
    response->setResponseCode(result.responseCode);
    // Success takes both a finished transfer and a 2xx status: 204 succeeds, while 404 fails with
    // "HTTP status 404". A transfer that did not finish keeps the reason it already has.
    response->setSucceed(result.completed && result.responseCode >= 200 && result.responseCode < 300);
    if (result.completed && !response->isSucceed() && result.error.empty())
        result.error = "HTTP status " + std::to_string(result.responseCode);
    response->setErrorBuffer(result.error);
    // Moves the body out of the result, so a result can be delivered only once.
    response->setResponseData(std::move(result.body));
    Trace::record("http", {{"op", "response"},
                           {"url", request->getUrl()},
                           {"tag", request->getTag()},
                           {"status", result.responseCode}});
    if (request->getResponseCallback()) request->getResponseCallback()(this, response);
    // The client's references end after the callback, so a callback that wants to keep the
    // response must retain it.
    response->release();
    request->release();
}

HttpTransferResult HttpClient::cannedResult(const CannedResponse& canned) {
    HttpTransferResult result;
    result.completed = true;
    result.responseCode = canned.status;
    // Copied, not moved, because the same canned answer may serve further requests.
    result.body = canned.body;
    return result;
}

HttpTransferResult HttpClient::offlineResult() {
    HttpTransferResult result;
    result.error = "network switched off: connection refused";
    return result;
}

}  // namespace engine
