# Starts the desktop services that platform tests need, each in the private runtime folder
# $runtime, and stops exactly what it started (by process id).
started_pids=()

# start_xvfb [Xvfb options…]: on the lowest free display number, its screen $xvfb_screen (1280x800x24
# unless set); sets DISPLAY once the server is ready. Without -noreset the server resets when its
# last client leaves, and drops a client that connects meanwhile: openbox, started right after a
# check's client left, found no display.
start_xvfb() {
  local fd_file="$runtime/xvfb-display"
  rm -f "$fd_file"
  Xvfb -displayfd 9 -noreset -screen 0 "${xvfb_screen:-1280x800x24}" -nolisten tcp "$@" 9>"$fd_file" >"$runtime/xvfb.log" 2>&1 &
  started_pids+=($!)
  for _ in $(seq 100); do
    [[ -s "$fd_file" ]] && break
    sleep 0.1
  done
  [[ -s "$fd_file" ]] || { echo "Xvfb did not start:" >&2; cat "$runtime/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$fd_file")"
  echo "services: Xvfb on $DISPLAY"
}

# screen_size <W>x<H>: sets the size of the Xvfb screen on $DISPLAY through RandR, within the size it
# was started with, its one output showing all of it.
screen_size() {
  if ! xrandr | grep -q "^   $1 "; then
    local w=${1%x*} h=${1#*x}
    xrandr --newmode "$1" 0 "$w" "$w" "$w" "$w" "$h" "$h" "$h" "$h" 2>/dev/null || true
    xrandr --addmode screen "$1"
  fi
  xrandr --output screen --mode "$1" --fb "$1"
}

start_wm() {
  # A light window manager on the Xvfb display, for tests of focus and window stacking. Its
  # configuration is a copy of its own that tests may point at another theme
  # (tests/e2e/window_manager_frame.h).
  export ONDRILA_TEST_WM_CONFIG="$runtime/openbox-rc.xml"
  cp /etc/xdg/openbox/rc.xml "$ONDRILA_TEST_WM_CONFIG"
  openbox --sm-disable --config-file "$ONDRILA_TEST_WM_CONFIG" >"$runtime/openbox.log" 2>&1 &
  started_pids+=($!)
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || { echo "openbox did not start:" >&2; cat "$runtime/openbox.log" >&2; return 1; }
  echo "services: openbox on $DISPLAY"
}

start_tray() {
  # A system tray on the window manager's desktop, where programs embed their icons.
  trayer >"$runtime/trayer.log" 2>&1 &
  started_pids+=($!)
  for _ in $(seq 50); do
    xdotool search --class trayer >/dev/null 2>&1 && break
    sleep 0.1
  done
  xdotool search --class trayer >/dev/null 2>&1 \
    || { echo "trayer did not start:" >&2; cat "$runtime/trayer.log" >&2; return 1; }
  echo "services: trayer on $DISPLAY"
}

start_pulseaudio() {
  # A null sink as the speaker and a virtual microphone fed by a second null sink.
  pulseaudio -n --daemonize=yes --use-pid-file=yes --exit-idle-time=-1 \
    --log-target=file:"$runtime/pulseaudio.log" \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=spk" \
    --load="module-null-sink sink_name=micsink" \
    --load="module-remap-source master=micsink.monitor source_name=mic" 2>/dev/null
  local pid_file="$XDG_RUNTIME_DIR/pulse/pid"
  for _ in $(seq 50); do
    [[ -s "$pid_file" ]] && pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl info >/dev/null 2>&1 || { echo "PulseAudio did not start" >&2; return 1; }
  started_pids+=("$(cat "$pid_file")")
  pactl set-default-sink spk >/dev/null
  pactl set-default-source mic >/dev/null
  echo "services: PulseAudio in $XDG_RUNTIME_DIR/pulse"
}

# start_pipewire: PipeWire's PulseAudio server, as Debian 12's GNOME desktop runs it (pipewire,
# wireplumber, pipewire-pulse), beside PulseAudio in a runtime folder of its own, with the same sinks
# and source. Exports its address as ONDRILA_TEST_PIPEWIRE_SERVER. As on a desktop, the speakers
# are PipeWire's own, which keep their mute while pipewire-pulse restarts, and pipewire-pulse runs
# again when it ends (its pulse/pid names the one running, which tests stop as a stalled server or
# end as a restart); the microphone's sink and source are pipewire-pulse's, and go with it. It keeps
# its settings and state in that folder and looks for no sound card. Needs the session bus.
start_pipewire() {
  local dir="$runtime/pipewire"
  mkdir -p "$dir/config/wireplumber/main.lua.d" "$dir/config/wireplumber/bluetooth.lua.d" "$dir/state" "$dir/pulse"
  chmod 700 "$dir"
  printf 'alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\nlibcamera_monitor.enabled = false\n' \
    >"$dir/config/wireplumber/main.lua.d/90-no-devices.lua"
  echo 'bluez_monitor.enabled = false' >"$dir/config/wireplumber/bluetooth.lua.d/90-no-devices.lua"
  local environment=(env XDG_RUNTIME_DIR="$dir" XDG_CONFIG_HOME="$dir/config" XDG_STATE_HOME="$dir/state")
  "${environment[@]}" pipewire >"$runtime/pipewire.log" 2>&1 &
  started_pids+=($!)
  for _ in $(seq 50); do
    [[ -S "$dir/pipewire-0" ]] && break
    sleep 0.1
  done
  "${environment[@]}" wireplumber >"$runtime/wireplumber.log" 2>&1 &
  started_pids+=($!)
  "${environment[@]}" pw-cli create-node adapter '{ factory.name=support.null-audio-sink node.name=spk
    media.class=Audio/Sink object.linger=true audio.position=[FL FR] monitor.channel-volumes=true }' >/dev/null
  (
    trap 'kill "$child" 2>/dev/null; exit 0' TERM
    while :; do
      "${environment[@]}" pipewire-pulse >>"$runtime/pipewire-pulse.log" 2>&1 &
      child=$!
      echo "$child" >"$dir/pulse/pid"
      wait "$child" || true
    done
  ) &
  started_pids+=($!)
  export ONDRILA_TEST_PIPEWIRE_SERVER="unix:$dir/pulse/native"
  local on_pipewire=(env PULSE_SERVER="$ONDRILA_TEST_PIPEWIRE_SERVER")
  for _ in $(seq 100); do
    "${on_pipewire[@]}" pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  "${on_pipewire[@]}" pactl info >/dev/null 2>&1 \
    || { echo "PipeWire's PulseAudio server did not start:" >&2; cat "$runtime/pipewire-pulse.log" >&2; return 1; }
  "${on_pipewire[@]}" pactl load-module module-null-sink sink_name=micsink >/dev/null
  "${on_pipewire[@]}" pactl load-module module-remap-source master=micsink.monitor source_name=mic >/dev/null
  # The session manager makes a new node the default a moment after it appears.
  for _ in $(seq 50); do
    "${on_pipewire[@]}" pactl set-default-sink spk 2>/dev/null && "${on_pipewire[@]}" pactl set-default-source mic 2>/dev/null \
      && [[ $("${on_pipewire[@]}" pactl get-default-sink) == spk && $("${on_pipewire[@]}" pactl get-default-source) == mic ]] \
      && break
    sleep 0.1
  done
  [[ $("${on_pipewire[@]}" pactl get-default-source) == mic ]] || { echo "PipeWire's sinks did not come" >&2; return 1; }
  echo "services: PipeWire's PulseAudio server in $dir/pulse"
}

start_dbus() {
  local info
  info=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$info")
  started_pids+=("$(sed -n 2p <<<"$info")")
  echo "services: D-Bus session bus"
}

start_atspi() {
  # The accessibility bus on the session bus, for tests that read and write other programs' text.
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$runtime/atspi.log" 2>&1 &
  started_pids+=($!)
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 || { echo "the accessibility bus did not start:" >&2; cat "$runtime/atspi.log" >&2; return 1; }
  echo "services: accessibility bus"
}

start_keyring() {
  # A Secret Service on the session bus, unlocked, keeping its files in the runtime folder.
  mkdir -p "$runtime/home"
  printf 'ondrila-test' | HOME="$runtime/home" XDG_DATA_HOME="$runtime/home/.local/share" \
    gnome-keyring-daemon --foreground --unlock --components=secrets >"$runtime/keyring.log" 2>&1 &
  started_pids+=($!)
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true && break
    sleep 0.1
  done
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true \
    || { echo "gnome-keyring-daemon did not start:" >&2; cat "$runtime/keyring.log" >&2; return 1; }
  echo "services: Secret Service (gnome-keyring)"
}

# wait_gone <pid>: waits up to three seconds for the process to end.
wait_gone() {
  for _ in $(seq 30); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
}

stop_services() {
  local pid
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started_pids[@]}"; do
    wait_gone "$pid"
  done
  started_pids=()
}
