#include "core/api/curl_library.h"

#include <dlfcn.h>


namespace ondrila {
namespace {

struct Loaded {
    CurlLibrary library;
    bool ok = false;
    QString error;
};

template<typename F>
bool resolve(void* handle, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

Loaded load()
{
    Loaded loaded;
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        loaded.error = QString::fromLocal8Bit(dlerror());
        return loaded;
    }
    CurlLibrary& c = loaded.library;
    const bool all = resolve(handle, "curl_global_init", c.global_init) && resolve(handle, "curl_easy_init", c.easy_init)
                     && resolve(handle, "curl_easy_setopt", c.easy_setopt)
                     && resolve(handle, "curl_easy_getinfo", c.easy_getinfo)
                     && resolve(handle, "curl_easy_pause", c.easy_pause)
                     && resolve(handle, "curl_easy_strerror", c.easy_strerror)
                     && resolve(handle, "curl_easy_cleanup", c.easy_cleanup)
                     && resolve(handle, "curl_multi_init", c.multi_init)
                     && resolve(handle, "curl_multi_add_handle", c.multi_add_handle)
                     && resolve(handle, "curl_multi_remove_handle", c.multi_remove_handle)
                     && resolve(handle, "curl_multi_perform", c.multi_perform)
                     && resolve(handle, "curl_multi_info_read", c.multi_info_read)
                     && resolve(handle, "curl_multi_poll", c.multi_poll)
                     && resolve(handle, "curl_multi_wakeup", c.multi_wakeup)
                     && resolve(handle, "curl_multi_cleanup", c.multi_cleanup)
                     && resolve(handle, "curl_slist_append", c.slist_append)
                     && resolve(handle, "curl_slist_free_all", c.slist_free_all);
    if (!all) {
        loaded.error = QStringLiteral("libcurl lacks a function this program needs: ") + QString::fromLocal8Bit(dlerror());
        return loaded; // the handle stays open: nothing else is loaded from it
    }
    loaded.ok = c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!loaded.ok)
        loaded.error = QStringLiteral("libcurl did not initialise");
    return loaded;
}

const Loaded& loadedOnce()
{
    static const Loaded loaded = load(); // thread-safe, once
    return loaded;
}

} // namespace

const CurlLibrary* CurlLibrary::get()
{
    const Loaded& loaded = loadedOnce();
    return loaded.ok ? &loaded.library : nullptr;
}

QString CurlLibrary::loadError()
{
    return loadedOnce().error;
}

} // namespace ondrila
