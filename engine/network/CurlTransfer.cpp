/*
 * Runs one HTTP request from start to finish on the calling thread. perform() sets up a libcurl
 * handle from the spec, and during the transfer libcurl calls back with a TransferState that
 * collects the body and watches the size limit and the cancel flag. Both callbacks stop the
 * transfer through their return value, and the state then tells describeFailure() why it stopped.
 * Handle and header list are freed on every return path by their owning pointers.
 */
#include "network/CurlTransfer.h"

#include "network/CurlLibrary.h"

#include <memory>

namespace engine {

namespace {

// A long, because easySetopt is variadic and libcurl reads this option as a long; a plain int
// would not be converted.
constexpr long kMaxRedirects = 5;

// Lives on perform()'s stack for one transfer and borrows the spec and the cancel flag, so both
// must outlive that call.
struct TransferState {
    const HttpTransferSpec* spec;
    const std::atomic<bool>* cancel;
    std::vector<char> body;
    bool overLimit = false;
};

size_t onBodyBytes(char* data, size_t size, size_t count, void* userData) {
    auto* state = static_cast<TransferState*>(userData);
    size_t bytes = size * count;
    // Tested before appending, so the stored body stays within the limit: with a limit of 100 and
    // 90 bytes held, a chunk of 20 is refused whole. This also catches a body whose length the
    // server did not announce.
    if (state->body.size() + bytes > state->spec->maxBodySize) {
        state->overLimit = true;
        return 0;  // makes libcurl stop with a write error
    }
    state->body.insert(state->body.end(), data, data + bytes);
    return bytes;
}

// libcurl calls this repeatedly during the transfer, and a non-zero result aborts it. Cancelling
// therefore takes effect at the next call, not at once.
int onProgress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(userData);
    return state->cancel->load() ? 1 : 0;
}

// The cleanup function is known only at run time, so the deleter carries the function table.
struct CurlDeleter {
    const CurlLibrary* curl;
    void operator()(CURL* handle) const { curl->easyCleanup(handle); }
};
struct SlistDeleter {
    const CurlLibrary* curl;
    void operator()(curl_slist* list) const { curl->slistFreeAll(list); }
};

void setSafetyOptions(const CurlLibrary& curl, CURL* handle) {
    curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easySetopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easySetopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl.easySetopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easySetopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);  // timeouts without SIGALRM, safe on threads
}

void setLimits(const CurlLibrary& curl, CURL* handle, const HttpTransferSpec& spec) {
    curl.easySetopt(handle, CURLOPT_CONNECTTIMEOUT_MS, spec.connectTimeoutMs);
    curl.easySetopt(handle, CURLOPT_TIMEOUT_MS, spec.totalTimeoutMs);
    curl.easySetopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(spec.maxBodySize));
}

void setCallbacks(const CurlLibrary& curl, CURL* handle, TransferState& state) {
    curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, onBodyBytes);
    curl.easySetopt(handle, CURLOPT_WRITEDATA, &state);
    curl.easySetopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl.easySetopt(handle, CURLOPT_XFERINFODATA, &state);
    // Progress calls are off by default; without this line onProgress would not run and cancelling
    // would have no effect.
    curl.easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
}

void setPostBody(const CurlLibrary& curl, CURL* handle, const HttpTransferSpec& spec) {
    if (spec.type != HttpRequest::Type::POST) return;
    curl.easySetopt(handle, CURLOPT_POST, 1L);
    // The size must be set before the body: COPYPOSTFIELDS copies at once, and without a size it
    // would stop at the first zero byte.
    curl.easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
    curl.easySetopt(handle, CURLOPT_COPYPOSTFIELDS, spec.body.empty() ? "" : spec.body.data());
}

std::unique_ptr<curl_slist, SlistDeleter> headerList(const CurlLibrary& curl, const HttpTransferSpec& spec) {
    curl_slist* list = nullptr;
    for (const auto& header : spec.headers) list = curl.slistAppend(list, header.c_str());
    return std::unique_ptr<curl_slist, SlistDeleter>(list, SlistDeleter{&curl});
}

// The order matters. A chunk refused by onBodyBytes() reaches us as a plain write error, and a
// cancel as an aborted callback, so the state is asked before libcurl's own text. That text may be
// empty, and then the general one for the code is used.
std::string describeFailure(const CurlLibrary& curl, CURLcode code, const TransferState& state, const char* errorBuffer) {
    if (state.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        return "response body larger than " + std::to_string(state.spec->maxBodySize) + " bytes";
    if (state.cancel->load()) return "cancelled";
    return errorBuffer[0] ? errorBuffer : curl.easyStrerror(code);
}

}  // namespace

bool CurlTransfer::load(std::string& error) { return CurlLibrary::get(error) != nullptr; }

HttpTransferResult CurlTransfer::perform(const HttpTransferSpec& spec, const std::atomic<bool>& cancel) {
    HttpTransferResult result;
    const CurlLibrary* library = CurlLibrary::get(result.error);
    if (!library) return result;
    const CurlLibrary& curl = *library;
    std::unique_ptr<CURL, CurlDeleter> handle(curl.easyInit(), CurlDeleter{&curl});
    if (!handle) {
        result.error = "cannot create a transfer handle";
        return result;
    }
    TransferState state{&spec, &cancel, {}, false};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // libcurl keeps a pointer to this list without copying it, so it has to live until the
    // transfer is over.
    auto headers = headerList(curl, spec);
    CURL* h = handle.get();
    curl.easySetopt(h, CURLOPT_URL, spec.url.c_str());
    curl.easySetopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl.easySetopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl.easySetopt(h, CURLOPT_HTTPHEADER, headers.get());
    setSafetyOptions(curl, h);
    setLimits(curl, h, spec);
    setCallbacks(curl, h, state);
    setPostBody(curl, h, spec);

    CURLcode code = curl.easyPerform(h);
    // Covers failed transfers, not HTTP error statuses: a 404 arrives as CURLE_OK and is reported
    // as completed with its code.
    if (code != CURLE_OK) {
        result.error = describeFailure(curl, code, state, errorBuffer);
        return result;
    }
    result.completed = true;
    curl.easyGetinfo(h, CURLINFO_RESPONSE_CODE, &result.responseCode);
    result.body = std::move(state.body);
    return result;
}

}  // namespace engine
