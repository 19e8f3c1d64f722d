#include "platform/audio/pulse/pulse_library.h"

#include <QLoggingCategory>

#include <dlfcn.h>

namespace ondrila {
namespace {

Q_LOGGING_CATEGORY(lcPulse, "com.ondrila.app.audio")

template<typename F>
bool resolve(void* handle, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

bool load(PulseLibrary& p)
{
    void* handle = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qCWarning(lcPulse) << "The sound server's library did not open:" << dlerror();
        return false;
    }
    const bool all = resolve(handle, "pa_threaded_mainloop_new", p.threaded_mainloop_new)
        && resolve(handle, "pa_threaded_mainloop_set_name", p.threaded_mainloop_set_name)
        && resolve(handle, "pa_threaded_mainloop_start", p.threaded_mainloop_start)
        && resolve(handle, "pa_threaded_mainloop_stop", p.threaded_mainloop_stop)
        && resolve(handle, "pa_threaded_mainloop_free", p.threaded_mainloop_free)
        && resolve(handle, "pa_threaded_mainloop_lock", p.threaded_mainloop_lock)
        && resolve(handle, "pa_threaded_mainloop_unlock", p.threaded_mainloop_unlock)
        && resolve(handle, "pa_threaded_mainloop_wait", p.threaded_mainloop_wait)
        && resolve(handle, "pa_threaded_mainloop_signal", p.threaded_mainloop_signal)
        && resolve(handle, "pa_threaded_mainloop_get_api", p.threaded_mainloop_get_api)
        && resolve(handle, "pa_context_new", p.context_new)
        && resolve(handle, "pa_context_unref", p.context_unref)
        && resolve(handle, "pa_context_connect", p.context_connect)
        && resolve(handle, "pa_context_disconnect", p.context_disconnect)
        && resolve(handle, "pa_context_get_state", p.context_get_state)
        && resolve(handle, "pa_context_errno", p.context_errno)
        && resolve(handle, "pa_context_set_state_callback", p.context_set_state_callback)
        && resolve(handle, "pa_context_set_subscribe_callback", p.context_set_subscribe_callback)
        && resolve(handle, "pa_context_subscribe", p.context_subscribe)
        && resolve(handle, "pa_context_rttime_new", p.context_rttime_new)
        && resolve(handle, "pa_context_get_server_info", p.context_get_server_info)
        && resolve(handle, "pa_context_get_source_info_list", p.context_get_source_info_list)
        && resolve(handle, "pa_context_get_sink_info_by_name", p.context_get_sink_info_by_name)
        && resolve(handle, "pa_context_set_sink_mute_by_name", p.context_set_sink_mute_by_name)
        && resolve(handle, "pa_context_play_sample", p.context_play_sample)
        && resolve(handle, "pa_operation_get_state", p.operation_get_state)
        && resolve(handle, "pa_operation_cancel", p.operation_cancel)
        && resolve(handle, "pa_operation_unref", p.operation_unref)
        && resolve(handle, "pa_stream_new", p.stream_new)
        && resolve(handle, "pa_stream_unref", p.stream_unref)
        && resolve(handle, "pa_stream_get_state", p.stream_get_state)
        && resolve(handle, "pa_stream_set_state_callback", p.stream_set_state_callback)
        && resolve(handle, "pa_stream_set_read_callback", p.stream_set_read_callback)
        && resolve(handle, "pa_stream_connect_record", p.stream_connect_record)
        && resolve(handle, "pa_stream_connect_upload", p.stream_connect_upload)
        && resolve(handle, "pa_stream_disconnect", p.stream_disconnect)
        && resolve(handle, "pa_stream_readable_size", p.stream_readable_size)
        && resolve(handle, "pa_stream_peek", p.stream_peek)
        && resolve(handle, "pa_stream_drop", p.stream_drop)
        && resolve(handle, "pa_stream_write", p.stream_write)
        && resolve(handle, "pa_stream_finish_upload", p.stream_finish_upload)
        && resolve(handle, "pa_rtclock_now", p.rtclock_now)
        && resolve(handle, "pa_strerror", p.strerror)
        && resolve(handle, "pa_sw_volume_from_linear", p.sw_volume_from_linear);
    if (!all)
        qCWarning(lcPulse) << "The sound server's library lacks a function this program needs:" << dlerror();
    return all; // the handle stays open: nothing else is loaded from it
}

} // namespace

const PulseLibrary* PulseLibrary::get()
{
    static const PulseLibrary* const library = [] {
        static PulseLibrary loaded;
        return load(loaded) ? &loaded : nullptr;
    }(); // thread-safe, once
    return library;
}

} // namespace ondrila
