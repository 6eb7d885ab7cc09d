#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "network/HttpRequest.h"

namespace engine {

// A copy of what a worker needs for one transfer: workers never touch the
// reference-counted request, which belongs to the main thread.
struct HttpTransferSpec {
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    size_t maxBodySize = 0;
};

struct HttpTransferResult {
    bool completed = false;  // a full HTTP response was received
    long responseCode = -1;
    std::vector<char> body;
    std::string error;
};

}  // namespace engine
