#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "network/HttpRequest.h"

namespace engine {

// The outcome of one request, handed to its callback on the main thread.
//
// Succeeded: the transfer completed and the status is 2xx. A transfer that did
// not complete (no connection, timeout, body over the limit, network switched
// off) has response code -1, an empty body and the reason in the error text.
// A completed transfer with another status keeps its code and body.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    const std::string& getTag() const { return request_->getTag(); }
    bool isSucceed() const { return succeed_; }
    long getResponseCode() const { return responseCode_; }
    std::vector<char>* getResponseData() { return &data_; }
    const std::vector<char>& getResponseDataConst() const { return data_; }
    std::string getResponseDataString() const { return std::string(data_.begin(), data_.end()); }
    const char* getErrorBuffer() const { return error_.c_str(); }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    HttpRequest* request_;
    bool succeed_ = false;
    long responseCode_ = -1;
    std::vector<char> data_;
    std::string error_;
};

}  // namespace engine
