/*
 * Opens libcurl at run time and fills a table of function pointers through which the transfers
 * call it. get() runs load() once for the process and keeps the outcome, so later callers receive
 * the same table or the same reason for failure.
 */
#include "network/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

// The name every libcurl 7 and 8 answers to.
constexpr const char* kLibraryName = "libcurl.so.4";

// The pointer type is deduced from the variable being filled, so the cast always matches its
// declaration.
template <typename Function>
bool resolve(void* library, const char* name, Function& into, std::string& error) {
    into = reinterpret_cast<Function>(::dlsym(library, name));
    if (!into) error = std::string("libcurl has no ") + name;
    return into != nullptr;
}

}  // namespace

bool CurlLibrary::load(std::string& error) {
    // RTLD_NOW binds symbols at once, so an unresolved one fails here and not in mid-transfer;
    // RTLD_LOCAL keeps libcurl's symbols out of other libraries' lookups.
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = ::dlerror();
        error = std::string("cannot load ") + kLibraryName + ": " + (reason ? reason : "unknown reason");
        return false;
    }
    using GlobalInit = CURLcode (*)(long);
    GlobalInit globalInit = nullptr;
    // Stops at the first missing function, which is the one the error names.
    if (!resolve(library, "curl_global_init", globalInit, error) ||
        !resolve(library, "curl_easy_init", easyInit, error) ||
        !resolve(library, "curl_easy_setopt", easySetopt, error) ||
        !resolve(library, "curl_easy_perform", easyPerform, error) ||
        !resolve(library, "curl_easy_getinfo", easyGetinfo, error) ||
        !resolve(library, "curl_easy_cleanup", easyCleanup, error) ||
        !resolve(library, "curl_easy_strerror", easyStrerror, error) ||
        !resolve(library, "curl_slist_append", slistAppend, error) ||
        !resolve(library, "curl_slist_free_all", slistFreeAll, error)) {
        return false;  // kept loaded: a library without its functions is not tried twice
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "libcurl could not initialise";
        return false;
    }
    return true;
}

const CurlLibrary* CurlLibrary::get(std::string& error) {
    static CurlLibrary* library = new CurlLibrary;  // lives for the process, like the library it holds
    static std::string loadError;
    static std::once_flag once;
    static bool loaded = false;
    // Concurrent callers wait here until loading has finished; afterwards both results are just
    // read, so no lock is needed.
    std::call_once(once, [] { loaded = library->load(loadError); });
    if (loaded) return library;
    error = loadError;
    return nullptr;
}

}  // namespace engine
