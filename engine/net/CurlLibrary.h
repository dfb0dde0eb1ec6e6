#pragma once
#include <curl/curl.h>

namespace engine {

// The libcurl functions the HTTP client uses, loaded on first use (by the
// client's worker) rather than at start-up: libcurl and the two dozen
// libraries it brings cost a start several milliseconds. Any thread.
struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_cleanup) multi_cleanup;

    // The functions, with libcurl's global set-up done; nullptr (logged) when
    // libcurl is not installed or lacks one of them.
    static const CurlLibrary* Get();
    // Readies the OpenSSL that libcurl loads (its shared libssl, which need not be the
    // program's own OpenSSL) on the calling thread; logged when it is not installed.
    static void ReadyOpenSsl();
};

}  // namespace engine
