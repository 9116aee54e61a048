# Sourced by the tests that start the real program in an X server: a display
# of their own, a window manager on it, and waits for the state a step needs.
# Expects $work (the test's own folder) and a fail function; sets xvfb_pid and
# wm_pid for the caller's cleanup. A server or window manager that does not
# start is started once more (its first words kept if the second start fails
# too), and the second start is noted in KELMARITOR_RESTART_LOG, which
# scripts/test prints at its end.

note_restart() {  # what, first attempt's words
  [[ -n ${KELMARITOR_RESTART_LOG:-} ]] || return 0
  printf '%s: %s started again after: %s\n' "${KELMARITOR_TEST_NAME:-$(basename "$0")}" "$1" "$2" \
    >>"$KELMARITOR_RESTART_LOG"
}

# A server started in the background that did not come up: ended, and the
# pid variable emptied.
stop_background() {  # name of the pid variable
  local pid=${!1}
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  printf -v "$1" ''
}

# Runs a try function; when it fails, notes that and tries once more, and
# fails with both attempts' words if the second fails too.
start_twice() {  # what, its log file, try function and its arguments
  local what=$1 log=$2 first
  shift 2
  "$@" && return 0
  first=$(tail -n 3 "$log" | tr '\n' ' ')
  note_restart "$what" "no answer within 15 s or an early end: $first"
  "$@" || fail "$what did not start (no answer within 15 s or an early end), twice: $(tail -n 3 "$log" | tr '\n' ' ') (the first time: $first)"
}

# Xvfb picks a free display number itself and writes it to fd 3. -noreset:
# when the last client leaves (a program after ENDE), the server would reset,
# and the next program could find no display while it does.
try_xvfb() {  # screen (WIDTHxHEIGHTxDEPTH); 0 once the display answers
  rm -f "$work/display"
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  local _
  for _ in $(seq 150); do
    if [[ -s $work/display ]]; then
      export DISPLAY=":$(head -n1 "$work/display")"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  stop_background xvfb_pid
  return 1
}

start_display() {  # screen (WIDTHxHEIGHTxDEPTH)
  start_twice "Xvfb $1" "$work/xvfb.log" try_xvfb "$1"
}

# openbox owns the screen once it has set its name on the root window.
try_openbox() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  local _
  for _ in $(seq 150); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  stop_background wm_pid
  return 1
}

start_window_manager() {
  start_twice openbox "$work/openbox.log" try_openbox
}

# Waits until a window's place and size on the screen stand still (the same
# in two looks 0.2 s apart), as after the window manager has maximised it.
wait_settled() {  # window id, what
  local previous='' now _
  for _ in $(seq 100); do
    now=$(xwininfo -id "$1" 2>/dev/null | grep -E 'Absolute upper-left|Width:|Height:' | tr -s ' ' || true)
    [[ -n $now && $now == "$previous" ]] && return 0
    previous=$now
    sleep 0.2
  done
  fail "$2: the window did not stand still within 20 s"
}
