#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// What to fetch and whom to tell. Filled on the main thread and handed to
// HttpClient::send, which keeps it alive until the callback has run.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

    // Autoreleased, like every create().
    static HttpRequest* create();
    // Count 1, owned by the caller (release it after send).
    HttpRequest() = default;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // The POST body.
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }
    // Extra header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    Type type_ = Type::GET;
    std::string url_;
    std::string tag_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    ResponseCallback callback_;
    void* userData_ = nullptr;
};

}  // namespace engine
