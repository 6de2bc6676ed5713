/*
 * Loads libcurl at run time and fills one table of function pointers that the HTTP code calls
 * through. The first curlLibrary() call opens the library, binds the functions and starts libcurl;
 * later calls return the same result. A failure is remembered as well, so it is logged once and
 * not tried again.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include "engine/app/Log.h"
#include "engine/app/SharedLibrary.h"

namespace engine {
namespace {

const CurlLibrary* load() {
    // RTLD_NOW makes unresolved symbols fail here and not in the middle of a transfer; RTLD_LOCAL
    // keeps libcurl's symbols from resolving references in libraries loaded later.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        log(LogLevel::Error, "libcurl cannot be loaded (%s): no network requests", dlerror());
        return nullptr;
    }
    // Static, because the returned pointer is used for the rest of the run.
    static CurlLibrary api;
    CURLcode (*globalInit)(long) = nullptr;
    // The chain stops at the first function that is missing, so the table is handed out only when
    // complete.
    const bool bound = bindSymbol(handle, "curl_global_init", globalInit) && bindSymbol(handle, "curl_easy_escape", api.easyEscape) &&
                       bindSymbol(handle, "curl_free", api.free) && bindSymbol(handle, "curl_slist_append", api.slistAppend) &&
                       bindSymbol(handle, "curl_slist_free_all", api.slistFreeAll) &&
                       bindSymbol(handle, "curl_easy_init", api.easyInit) && bindSymbol(handle, "curl_easy_cleanup", api.easyCleanup) &&
                       bindSymbol(handle, "curl_easy_setopt", api.easySetopt) &&
                       bindSymbol(handle, "curl_easy_getinfo", api.easyGetinfo) &&
                       bindSymbol(handle, "curl_easy_strerror", api.easyStrerror) &&
                       bindSymbol(handle, "curl_multi_init", api.multiInit) &&
                       bindSymbol(handle, "curl_multi_cleanup", api.multiCleanup) &&
                       bindSymbol(handle, "curl_multi_add_handle", api.multiAddHandle) &&
                       bindSymbol(handle, "curl_multi_remove_handle", api.multiRemoveHandle) &&
                       bindSymbol(handle, "curl_multi_perform", api.multiPerform) &&
                       bindSymbol(handle, "curl_multi_poll", api.multiPoll) &&
                       bindSymbol(handle, "curl_multi_wakeup", api.multiWakeup) &&
                       bindSymbol(handle, "curl_multi_info_read", api.multiInfoRead);
    // The order matters: globalInit is called only if binding succeeded, since it may otherwise
    // still be null. It has to run before other libcurl calls.
    if (!bound || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        log(LogLevel::Error, "libcurl cannot be used (a function is missing or it failed to start): no network requests");
        return nullptr;
    }
    return &api;
}

}  // namespace

const CurlLibrary* curlLibrary() {
    // Loaded once, also when several threads ask at once; a library that stays is never closed.
    static const CurlLibrary* const library = load();
    return library;
}

}  // namespace engine
