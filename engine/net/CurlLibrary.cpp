#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include "engine/app/Log.h"

namespace engine {
namespace {

template <class F>
bool bind(void* handle, const char* name, F& target) {
    target = reinterpret_cast<F>(dlsym(handle, name));
    return target != nullptr;
}

const CurlLibrary* load() {
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        log(LogLevel::Error, "libcurl cannot be loaded (%s): no network requests", dlerror());
        return nullptr;
    }
    static CurlLibrary api;
    CURLcode (*globalInit)(long) = nullptr;
    const bool bound = bind(handle, "curl_global_init", globalInit) && bind(handle, "curl_easy_escape", api.easyEscape) &&
                       bind(handle, "curl_free", api.free) && bind(handle, "curl_slist_append", api.slistAppend) &&
                       bind(handle, "curl_slist_free_all", api.slistFreeAll) &&
                       bind(handle, "curl_easy_init", api.easyInit) && bind(handle, "curl_easy_cleanup", api.easyCleanup) &&
                       bind(handle, "curl_easy_setopt", api.easySetopt) &&
                       bind(handle, "curl_easy_getinfo", api.easyGetinfo) &&
                       bind(handle, "curl_easy_strerror", api.easyStrerror) &&
                       bind(handle, "curl_multi_init", api.multiInit) &&
                       bind(handle, "curl_multi_cleanup", api.multiCleanup) &&
                       bind(handle, "curl_multi_add_handle", api.multiAddHandle) &&
                       bind(handle, "curl_multi_remove_handle", api.multiRemoveHandle) &&
                       bind(handle, "curl_multi_perform", api.multiPerform) &&
                       bind(handle, "curl_multi_poll", api.multiPoll) &&
                       bind(handle, "curl_multi_wakeup", api.multiWakeup) &&
                       bind(handle, "curl_multi_info_read", api.multiInfoRead);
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
