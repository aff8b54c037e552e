# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the start-up benchmarks: a private Xvfb on a free display number and a private
# environment for the programs started on it (no session bus, a runtime folder of its own).
#
#   start_private_xvfb NAME FIRST LAST SCREEN [XVFB_ARGS...]
#
# Takes the first display number from FIRST to LAST with neither a lock file nor a socket, starts
# Xvfb there with the screen SCREEN (for example 1280x1024x24), waits until it answers, and exports
# DISPLAY, DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR. Sets work (a temporary folder, removed at
# exit) and xvfb_pid; the EXIT trap stops Xvfb by its pid, also on failure. NAME heads its messages.
start_private_xvfb() {
  local name="$1" first="$2" last="$3" screen="$4"
  shift 4
  display=""
  for n in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      display=":$n"
      break
    fi
  done
  [ -n "$display" ] || { echo "$name: no free display number" >&2; exit 2; }

  xvfb_pid=""
  work="$(mktemp -d)"
  trap stop_private_xvfb EXIT
  Xvfb "$display" -screen 0 "$screen" -nolisten tcp "$@" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 2; }
    sleep 0.05
  done

  export DISPLAY="$display"
  # A bus address that refuses at once: no session bus is autolaunched, none is left running.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/determinanten-bench"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

stop_private_xvfb() {
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
