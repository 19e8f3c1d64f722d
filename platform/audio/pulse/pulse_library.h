#pragma once

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/rtclock.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/volume.h>

namespace ondrila {

// libpulse, opened when the sound server is first needed rather than at launch: it and the
// sound-file and codec libraries it brings are about a seventh of the program's libraries,
// loaded and resident in an idle program that records nothing.
struct PulseLibrary {
    decltype(&pa_threaded_mainloop_new) threaded_mainloop_new = nullptr;
    decltype(&pa_threaded_mainloop_set_name) threaded_mainloop_set_name = nullptr;
    decltype(&pa_threaded_mainloop_start) threaded_mainloop_start = nullptr;
    decltype(&pa_threaded_mainloop_stop) threaded_mainloop_stop = nullptr;
    decltype(&pa_threaded_mainloop_free) threaded_mainloop_free = nullptr;
    decltype(&pa_threaded_mainloop_lock) threaded_mainloop_lock = nullptr;
    decltype(&pa_threaded_mainloop_unlock) threaded_mainloop_unlock = nullptr;
    decltype(&pa_threaded_mainloop_wait) threaded_mainloop_wait = nullptr;
    decltype(&pa_threaded_mainloop_signal) threaded_mainloop_signal = nullptr;
    decltype(&pa_threaded_mainloop_get_api) threaded_mainloop_get_api = nullptr;
    decltype(&pa_context_new) context_new = nullptr;
    decltype(&pa_context_unref) context_unref = nullptr;
    decltype(&pa_context_connect) context_connect = nullptr;
    decltype(&pa_context_disconnect) context_disconnect = nullptr;
    decltype(&pa_context_get_state) context_get_state = nullptr;
    decltype(&pa_context_errno) context_errno = nullptr;
    decltype(&pa_context_set_state_callback) context_set_state_callback = nullptr;
    decltype(&pa_context_set_subscribe_callback) context_set_subscribe_callback = nullptr;
    decltype(&pa_context_subscribe) context_subscribe = nullptr;
    decltype(&pa_context_rttime_new) context_rttime_new = nullptr;
    decltype(&pa_context_get_server_info) context_get_server_info = nullptr;
    decltype(&pa_context_get_source_info_list) context_get_source_info_list = nullptr;
    decltype(&pa_context_get_sink_info_by_name) context_get_sink_info_by_name = nullptr;
    decltype(&pa_context_set_sink_mute_by_name) context_set_sink_mute_by_name = nullptr;
    decltype(&pa_context_play_sample) context_play_sample = nullptr;
    decltype(&pa_operation_get_state) operation_get_state = nullptr;
    decltype(&pa_operation_cancel) operation_cancel = nullptr;
    decltype(&pa_operation_unref) operation_unref = nullptr;
    decltype(&pa_stream_new) stream_new = nullptr;
    decltype(&pa_stream_unref) stream_unref = nullptr;
    decltype(&pa_stream_get_state) stream_get_state = nullptr;
    decltype(&pa_stream_set_state_callback) stream_set_state_callback = nullptr;
    decltype(&pa_stream_set_read_callback) stream_set_read_callback = nullptr;
    decltype(&pa_stream_connect_record) stream_connect_record = nullptr;
    decltype(&pa_stream_connect_upload) stream_connect_upload = nullptr;
    decltype(&pa_stream_disconnect) stream_disconnect = nullptr;
    decltype(&pa_stream_readable_size) stream_readable_size = nullptr;
    decltype(&pa_stream_peek) stream_peek = nullptr;
    decltype(&pa_stream_drop) stream_drop = nullptr;
    decltype(&pa_stream_write) stream_write = nullptr;
    decltype(&pa_stream_finish_upload) stream_finish_upload = nullptr;
    decltype(&pa_rtclock_now) rtclock_now = nullptr;
    decltype(&pa_strerror) strerror = nullptr;
    decltype(&pa_sw_volume_from_linear) sw_volume_from_linear = nullptr;

    // Opened once, from any thread; null when the library or one of its functions is missing
    // (logged then), which the program takes as a sound server it cannot reach.
    static const PulseLibrary* get();
};

} // namespace ondrila
