#pragma once
// libcurl, loaded when the HTTP client is first used rather than with the program: the libraries
// it brings (TLS, Kerberos, LDAP, SSH, ...) cost every start-up, and most runs send nothing.
#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
    char* (*easyEscape)(CURL*, const char*, int);
    void (*free)(void*);
    curl_slist* (*slistAppend)(curl_slist*, const char*);
    void (*slistFreeAll)(curl_slist*);
    CURL* (*easyInit)();
    void (*easyCleanup)(CURL*);
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    const char* (*easyStrerror)(CURLcode);
    CURLM* (*multiInit)();
    CURLMcode (*multiCleanup)(CURLM*);
    CURLMcode (*multiAddHandle)(CURLM*, CURL*);
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*);
    CURLMcode (*multiPerform)(CURLM*, int*);
    CURLMcode (*multiPoll)(CURLM*, curl_waitfd*, unsigned int, int, int*);
    CURLMcode (*multiWakeup)(CURLM*);
    CURLMsg* (*multiInfoRead)(CURLM*, int*);
};

// The library, loaded and initialised on the first call; nullptr (and one log line) when it
// cannot be loaded. Safe from any thread.
const CurlLibrary* curlLibrary();

}  // namespace engine
