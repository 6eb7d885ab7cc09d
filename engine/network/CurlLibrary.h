#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, loaded the first time a transfer really runs rather than at the
// start of every process: it brings some thirty libraries with it (TLS,
// Kerberos, LDAP...) that a run which never leaves the machine has no use for.
// Thread-safe; the library stays loaded for the rest of the process.
class CurlLibrary {
public:
    using EasyInit = CURL* (*)();
    using EasySetopt = CURLcode (*)(CURL*, CURLoption, ...);
    using EasyPerform = CURLcode (*)(CURL*);
    using EasyGetinfo = CURLcode (*)(CURL*, CURLINFO, ...);
    using EasyCleanup = void (*)(CURL*);
    using EasyStrerror = const char* (*)(CURLcode);
    using SlistAppend = curl_slist* (*)(curl_slist*, const char*);
    using SlistFreeAll = void (*)(curl_slist*);

    EasyInit easyInit = nullptr;
    EasySetopt easySetopt = nullptr;
    EasyPerform easyPerform = nullptr;
    EasyGetinfo easyGetinfo = nullptr;
    EasyCleanup easyCleanup = nullptr;
    EasyStrerror easyStrerror = nullptr;
    SlistAppend slistAppend = nullptr;
    SlistFreeAll slistFreeAll = nullptr;

    // The loaded and initialised library, or nullptr with the reason in
    // `error` (the same reason on every later call).
    static const CurlLibrary* get(std::string& error);

private:
    bool load(std::string& error);
};

}  // namespace engine
