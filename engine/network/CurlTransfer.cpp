#include "network/CurlTransfer.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;

struct TransferState {
    const HttpTransferSpec* spec;
    const std::atomic<bool>* cancel;
    std::vector<char> body;
    bool overLimit = false;
};

size_t onBodyBytes(char* data, size_t size, size_t count, void* userData) {
    auto* state = static_cast<TransferState*>(userData);
    size_t bytes = size * count;
    if (state->body.size() + bytes > state->spec->maxBodySize) {
        state->overLimit = true;
        return 0;  // makes libcurl stop with a write error
    }
    state->body.insert(state->body.end(), data, data + bytes);
    return bytes;
}

int onProgress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(userData);
    return state->cancel->load() ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

void setSafetyOptions(CURL* handle) {
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // timeouts without SIGALRM, safe on threads
}

void setLimits(CURL* handle, const HttpTransferSpec& spec) {
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, spec.connectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, spec.totalTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(spec.maxBodySize));
}

void setCallbacks(CURL* handle, TransferState& state) {
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onBodyBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &state);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
}

void setPostBody(CURL* handle, const HttpTransferSpec& spec) {
    if (spec.type != HttpRequest::Type::POST) return;
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
    curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, spec.body.empty() ? "" : spec.body.data());
}

std::unique_ptr<curl_slist, SlistDeleter> headerList(const HttpTransferSpec& spec) {
    curl_slist* list = nullptr;
    for (const auto& header : spec.headers) list = curl_slist_append(list, header.c_str());
    return std::unique_ptr<curl_slist, SlistDeleter>(list);
}

std::string describeFailure(CURLcode code, const TransferState& state, const char* errorBuffer) {
    if (state.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        return "response body larger than " + std::to_string(state.spec->maxBodySize) + " bytes";
    if (state.cancel->load()) return "cancelled";
    return errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
}

}  // namespace

void CurlTransfer::globalInit() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

HttpTransferResult CurlTransfer::perform(const HttpTransferSpec& spec, const std::atomic<bool>& cancel) {
    HttpTransferResult result;
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) {
        result.error = "cannot create a transfer handle";
        return result;
    }
    TransferState state{&spec, &cancel, {}, false};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    auto headers = headerList(spec);
    CURL* h = handle.get();
    curl_easy_setopt(h, CURLOPT_URL, spec.url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    setSafetyOptions(h);
    setLimits(h, spec);
    setCallbacks(h, state);
    setPostBody(h, spec);

    CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        result.error = describeFailure(code, state, errorBuffer);
        return result;
    }
    result.completed = true;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.responseCode);
    result.body = std::move(state.body);
    return result;
}

}  // namespace engine
