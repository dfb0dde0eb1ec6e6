/*
 * Resolves libcurl's functions by name at run time into one table that callers go through. The
 * first Get loads the table and runs libcurl's global set-up; later calls return the same pointer.
 * ReadyOpenSsl is separate and initialises the shared libssl on whichever thread calls it.
 */
#include "engine/net/CurlLibrary.h"

#include <openssl/ssl.h>

#include "engine/core/SharedLibrary.h"

namespace engine {

const CurlLibrary* CurlLibrary::Get() {
    // A function-local static is initialised once even when threads race, so global_init runs at
    // most once here, and a failed load is remembered as nullptr rather than tried again.
    static const CurlLibrary* loaded = [] {
        auto fill = [](auto load, CurlLibrary& api) {
            // Each string must name the function its member is declared from; the compiler cannot
            // check the pair.
            load(api.global_init, "curl_global_init");
            load(api.easy_init, "curl_easy_init");
            load(api.easy_setopt, "curl_easy_setopt");
            load(api.easy_getinfo, "curl_easy_getinfo");
            load(api.easy_strerror, "curl_easy_strerror");
            load(api.easy_cleanup, "curl_easy_cleanup");
            load(api.slist_append, "curl_slist_append");
            load(api.slist_free_all, "curl_slist_free_all");
            load(api.multi_init, "curl_multi_init");
            load(api.multi_add_handle, "curl_multi_add_handle");
            load(api.multi_remove_handle, "curl_multi_remove_handle");
            load(api.multi_perform, "curl_multi_perform");
            load(api.multi_info_read, "curl_multi_info_read");
            load(api.multi_poll, "curl_multi_poll");
            load(api.multi_wakeup, "curl_multi_wakeup");
            load(api.multi_cleanup, "curl_multi_cleanup");
        };
        const CurlLibrary* table = SharedLibrary::Functions<CurlLibrary>("libcurl.so.4", fill);
        if (table) table->global_init(CURL_GLOBAL_DEFAULT);
        return table;
    }();
    return loaded;
}

void CurlLibrary::ReadyOpenSsl() {
    struct OpenSsl {
        decltype(&OPENSSL_init_ssl) init_ssl;
    };
    const OpenSsl* ssl = SharedLibrary::Functions<OpenSsl>(
        "libssl.so.3", [](auto load, OpenSsl& api) { load(api.init_ssl, "OPENSSL_init_ssl"); });
    if (ssl) ssl->init_ssl(OPENSSL_INIT_LOAD_CONFIG | OPENSSL_INIT_ENGINE_ALL_BUILTIN, nullptr);
}

}  // namespace engine
