#include "engine/net/CurlLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

const CurlLibrary* CurlLibrary::Get() {
    static const CurlLibrary* loaded = []() -> const CurlLibrary* {
        static SharedLibrary library("libcurl.so.4");
        static CurlLibrary api;
        bool complete = true;
        complete &= library.Load(api.global_init, "curl_global_init");
        complete &= library.Load(api.easy_init, "curl_easy_init");
        complete &= library.Load(api.easy_setopt, "curl_easy_setopt");
        complete &= library.Load(api.easy_getinfo, "curl_easy_getinfo");
        complete &= library.Load(api.easy_strerror, "curl_easy_strerror");
        complete &= library.Load(api.easy_cleanup, "curl_easy_cleanup");
        complete &= library.Load(api.slist_append, "curl_slist_append");
        complete &= library.Load(api.slist_free_all, "curl_slist_free_all");
        complete &= library.Load(api.multi_init, "curl_multi_init");
        complete &= library.Load(api.multi_add_handle, "curl_multi_add_handle");
        complete &= library.Load(api.multi_remove_handle, "curl_multi_remove_handle");
        complete &= library.Load(api.multi_perform, "curl_multi_perform");
        complete &= library.Load(api.multi_info_read, "curl_multi_info_read");
        complete &= library.Load(api.multi_poll, "curl_multi_poll");
        complete &= library.Load(api.multi_wakeup, "curl_multi_wakeup");
        complete &= library.Load(api.multi_cleanup, "curl_multi_cleanup");
        if (!complete) return nullptr;
        api.global_init(CURL_GLOBAL_DEFAULT);
        return &api;
    }();
    return loaded;
}

}  // namespace engine
