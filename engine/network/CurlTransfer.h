#pragma once

#include <atomic>
#include <string>

#include "network/HttpTransfer.h"

namespace engine {

// One blocking HTTP transfer through its own libcurl easy handle (worker
// threads). Only http and https are spoken, TLS peers and host names are
// verified, and a body over the size limit ends the transfer. libcurl is
// loaded at the first transfer (CurlLibrary).
class CurlTransfer {
public:
    // Loads libcurl if it is not yet (main thread, before the first
    // transfer); false with the reason when it cannot be.
    static bool load(std::string& error);
    // Returns early with an error once cancel becomes true.
    static HttpTransferResult perform(const HttpTransferSpec& spec, const std::atomic<bool>& cancel);
};

}  // namespace engine
