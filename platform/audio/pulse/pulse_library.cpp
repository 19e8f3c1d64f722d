#include "platform/audio/pulse/pulse_library.h"

#include "core/logging/log_categories.h"
#include "core/system/library_symbol.h"

namespace ondrila {
namespace {

bool load(PulseLibrary& p)
{
    void* handle = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qCWarning(lcAudio) << "The sound server's library did not open:" << dlerror();
        return false;
    }
    const bool all = resolveSymbol(handle, "pa_threaded_mainloop_new", p.threaded_mainloop_new)
        && resolveSymbol(handle, "pa_threaded_mainloop_set_name", p.threaded_mainloop_set_name)
        && resolveSymbol(handle, "pa_threaded_mainloop_start", p.threaded_mainloop_start)
        && resolveSymbol(handle, "pa_threaded_mainloop_stop", p.threaded_mainloop_stop)
        && resolveSymbol(handle, "pa_threaded_mainloop_free", p.threaded_mainloop_free)
        && resolveSymbol(handle, "pa_threaded_mainloop_lock", p.threaded_mainloop_lock)
        && resolveSymbol(handle, "pa_threaded_mainloop_unlock", p.threaded_mainloop_unlock)
        && resolveSymbol(handle, "pa_threaded_mainloop_wait", p.threaded_mainloop_wait)
        && resolveSymbol(handle, "pa_threaded_mainloop_signal", p.threaded_mainloop_signal)
        && resolveSymbol(handle, "pa_threaded_mainloop_get_api", p.threaded_mainloop_get_api)
        && resolveSymbol(handle, "pa_context_new", p.context_new)
        && resolveSymbol(handle, "pa_context_unref", p.context_unref)
        && resolveSymbol(handle, "pa_context_connect", p.context_connect)
        && resolveSymbol(handle, "pa_context_disconnect", p.context_disconnect)
        && resolveSymbol(handle, "pa_context_get_state", p.context_get_state)
        && resolveSymbol(handle, "pa_context_errno", p.context_errno)
        && resolveSymbol(handle, "pa_context_set_state_callback", p.context_set_state_callback)
        && resolveSymbol(handle, "pa_context_set_subscribe_callback", p.context_set_subscribe_callback)
        && resolveSymbol(handle, "pa_context_subscribe", p.context_subscribe)
        && resolveSymbol(handle, "pa_context_rttime_new", p.context_rttime_new)
        && resolveSymbol(handle, "pa_context_get_server_info", p.context_get_server_info)
        && resolveSymbol(handle, "pa_context_get_source_info_list", p.context_get_source_info_list)
        && resolveSymbol(handle, "pa_context_get_sink_info_by_name", p.context_get_sink_info_by_name)
        && resolveSymbol(handle, "pa_context_set_sink_mute_by_name", p.context_set_sink_mute_by_name)
        && resolveSymbol(handle, "pa_context_play_sample", p.context_play_sample)
        && resolveSymbol(handle, "pa_operation_get_state", p.operation_get_state)
        && resolveSymbol(handle, "pa_operation_cancel", p.operation_cancel)
        && resolveSymbol(handle, "pa_operation_unref", p.operation_unref)
        && resolveSymbol(handle, "pa_stream_new", p.stream_new)
        && resolveSymbol(handle, "pa_stream_unref", p.stream_unref)
        && resolveSymbol(handle, "pa_stream_get_state", p.stream_get_state)
        && resolveSymbol(handle, "pa_stream_set_state_callback", p.stream_set_state_callback)
        && resolveSymbol(handle, "pa_stream_set_read_callback", p.stream_set_read_callback)
        && resolveSymbol(handle, "pa_stream_connect_record", p.stream_connect_record)
        && resolveSymbol(handle, "pa_stream_connect_upload", p.stream_connect_upload)
        && resolveSymbol(handle, "pa_stream_disconnect", p.stream_disconnect)
        && resolveSymbol(handle, "pa_stream_readable_size", p.stream_readable_size)
        && resolveSymbol(handle, "pa_stream_peek", p.stream_peek)
        && resolveSymbol(handle, "pa_stream_drop", p.stream_drop)
        && resolveSymbol(handle, "pa_stream_write", p.stream_write)
        && resolveSymbol(handle, "pa_stream_finish_upload", p.stream_finish_upload)
        && resolveSymbol(handle, "pa_rtclock_now", p.rtclock_now)
        && resolveSymbol(handle, "pa_strerror", p.strerror)
        && resolveSymbol(handle, "pa_sw_volume_from_linear", p.sw_volume_from_linear);
    if (!all)
        qCWarning(lcAudio) << "The sound server's library lacks a function this program needs:" << dlerror();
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
