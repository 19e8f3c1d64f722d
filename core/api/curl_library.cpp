#include "core/api/curl_library.h"

#include "core/system/library_symbol.h"

namespace ondrila {
namespace {

struct Loaded {
    CurlLibrary library;
    bool ok = false;
    QString error;
};

Loaded load()
{
    Loaded loaded;
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        loaded.error = QString::fromLocal8Bit(dlerror());
        return loaded;
    }
    CurlLibrary& c = loaded.library;
    const bool all = resolveSymbol(handle, "curl_global_init", c.global_init) && resolveSymbol(handle, "curl_easy_init", c.easy_init)
                     && resolveSymbol(handle, "curl_easy_setopt", c.easy_setopt)
                     && resolveSymbol(handle, "curl_easy_getinfo", c.easy_getinfo)
                     && resolveSymbol(handle, "curl_easy_pause", c.easy_pause)
                     && resolveSymbol(handle, "curl_easy_strerror", c.easy_strerror)
                     && resolveSymbol(handle, "curl_easy_cleanup", c.easy_cleanup)
                     && resolveSymbol(handle, "curl_multi_init", c.multi_init)
                     && resolveSymbol(handle, "curl_multi_add_handle", c.multi_add_handle)
                     && resolveSymbol(handle, "curl_multi_remove_handle", c.multi_remove_handle)
                     && resolveSymbol(handle, "curl_multi_perform", c.multi_perform)
                     && resolveSymbol(handle, "curl_multi_info_read", c.multi_info_read)
                     && resolveSymbol(handle, "curl_multi_poll", c.multi_poll)
                     && resolveSymbol(handle, "curl_multi_wakeup", c.multi_wakeup)
                     && resolveSymbol(handle, "curl_multi_cleanup", c.multi_cleanup)
                     && resolveSymbol(handle, "curl_slist_append", c.slist_append)
                     && resolveSymbol(handle, "curl_slist_free_all", c.slist_free_all);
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
