#!/usr/bin/env bash
# The measurement window on a real desktop: an X server of 1920 x 1080 with
# openbox as its window manager, the program maximised as it starts. "Messen"
# and Ctrl+M must each show the measurement window in front and active, clear
# of the picture, and the whole picture must stay on screen pixel for pixel
# (the export tool's frame). Then once more on a screen of 1024 x 768, too
# small for the window beside the controls: it is docked beside the picture,
# still clear of it.
# Usage: lab_window_in_x_server.sh PROGRAM EXPORT_TOOL
set -euo pipefail
program=$1 export_tool=$2
work=$(mktemp -d)
xvfb_pid='' wm_pid='' app_pid=''
stop_all() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  app_pid='' wm_pid='' xvfb_pid=''
}
trap 'stop_all; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ -s $work/app.log ]] && { echo "--- what the program printed:" >&2; tail -n 40 "$work/app.log" >&2; }
  exit 1
}
source "$(dirname "$0")/x_display.sh"
lab_title='^Messung der spezifischen Ladung e/m$'

# A display of its own, of this size, with openbox on it.
start_desktop() {  # WIDTHxHEIGHT
  start_display "$1x24"
  start_window_manager
}

# The program, German, until its main window is mapped; sets main, the screen
# rectangle of the picture (PaintBox1 at (8, 8) in it, the largest square
# beside the side panel and its strip (612 pixels) and above the scroll bar
# and the button row (97), at least 600) and the exported frame of that size.
start_program() {
  LC_ALL=de_DE.UTF-8 XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
  app_pid=$!
  main=''
  for _ in $(seq 100); do
    main=$(xdotool search --onlyvisible --name '^Das Kelmaritor - bewegte Elektronen im Magnetfeld {8}$' 2>/dev/null |
      head -n1 || true)
    [[ -n $main ]] && break
    sleep 0.1
  done
  [[ -n $main ]] || fail "no main window"
  # Maximised by the window manager, and standing still there.
  for _ in $(seq 100); do
    xprop -id "$main" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_VERT && break
    sleep 0.1
  done
  xprop -id "$main" _NET_WM_STATE | grep -q MAXIMIZED_VERT || fail "the main window was not maximised"
  wait_settled "$main" "the maximised main window"
  # xwininfo, not xdotool, which counts a reparenting frame's offset twice.
  local client x y width height side
  client=$(xwininfo -id "$main")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$client")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$client")
  width=$(awk '/Width:/ {print $2}' <<<"$client")
  height=$(awk '/Height:/ {print $2}' <<<"$client")
  side=$((width - 612 < height - 97 ? width - 612 : height - 97))
  ((side >= 600)) || side=600
  picture_x=$((x + 8)) picture_y=$((y + 8)) picture_w=$side picture_h=$side
  # "Messen" (MeasureButton at (168, 12) on Panel7, 32 pixels under the picture).
  messen_x=$((8 + 168 + 36)) messen_y=$((8 + side + 24 + 12 + 16))
  "$export_tool" frame --size "$side" --output "$work/frame.png"
}

# The whole picture on screen is the exported frame: nothing covers it.
picture_shows_frame() {  # what
  local diff=''
  for _ in $(seq 30); do
    import -window root -crop "${picture_w}x${picture_h}+${picture_x}+${picture_y}" +repage "$work/screen.png"
    diff=$(compare -metric AE "$work/screen.png" "$work/frame.png" null: 2>&1 || true)
    [[ $diff == 0 ]] && return 0
    sleep 0.2
  done
  fail "$1: $diff pixels of the picture differ from the frame"
}

# The measurement window: mapped, active, and its frame clear of the picture.
lab_in_front_beside_picture() {  # what
  local lab=''
  for _ in $(seq 100); do
    lab=$(xdotool search --onlyvisible --name "$lab_title" 2>/dev/null | head -n1 || true)
    [[ -n $lab ]] && break
    sleep 0.1
  done
  [[ -n $lab ]] || fail "$1: no measurement window"
  local active=''
  for _ in $(seq 50); do
    active=$(xdotool getactivewindow 2>/dev/null || true)
    [[ $active == "$lab" ]] && break
    sleep 0.1
  done
  [[ $active == "$lab" ]] || fail "$1: the measurement window is not the active window (active: $active, it: $lab)"
  # Above the main window in openbox's stacking order (bottom to top).
  local stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local position=0 main_at=-1 lab_at=-1
  for id in $stacking; do
    (( id == main )) && main_at=$position
    (( id == lab )) && lab_at=$position
    position=$((position + 1))
  done
  (( lab_at > main_at )) || fail "$1: the measurement window lies behind the main window ($stacking)"
  # Its frame, title bar and borders included.
  local frame_id
  frame_id=$(xwininfo -children -id "$lab" | awk '/Parent window id:/ {print $4}')
  eval "$(xwininfo -id "$frame_id" | awk '/Absolute upper-left X/ {print "fx=" $4} /Absolute upper-left Y/ {print "fy=" $4}
    /Width:/ {print "fw=" $2} /Height:/ {print "fh=" $2}')"
  if (( fx < picture_x + picture_w && fx + fw > picture_x && fy < picture_y + picture_h && fy + fh > picture_y )); then
    fail "$1: the measurement window (${fw}x${fh}+${fx}+${fy}) covers part of the picture"
  fi
  (( fx >= 0 && fy >= 0 && fx + fw <= screen_w && fy + fh <= screen_h )) ||
    fail "$1: the measurement window (${fw}x${fh}+${fx}+${fy}) leaves the screen"
  lab_window=$lab
}

close_lab() {
  xdotool windowactivate --sync "$lab_window" key Escape
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$lab_title" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "Escape did not close the measurement window"
}

for screen in 1920x1080 1024x768; do
  screen_w=${screen%x*} screen_h=${screen#*x}
  start_desktop "$screen"
  start_program
  picture_shows_frame "$screen at start"

  xdotool mousemove --window "$main" "$messen_x" "$messen_y" click 1
  lab_in_front_beside_picture "$screen, Messen"
  picture_shows_frame "$screen with the window opened by Messen"
  close_lab

  # Ctrl+M on the main window.
  xdotool windowactivate --sync "$main" key ctrl+m
  lab_in_front_beside_picture "$screen, Ctrl+M"
  picture_shows_frame "$screen with the window opened by Ctrl+M"

  # Open, but behind the main window: Messen brings it to the front again.
  xdotool windowactivate --sync "$main"
  xdotool mousemove --window "$main" "$messen_x" "$messen_y" click 1
  lab_in_front_beside_picture "$screen, Messen while the window lay behind"
  picture_shows_frame "$screen with the window brought to the front"
  stop_all
done
echo "Messen and Ctrl+M showed the measurement window in front and active, beside the whole picture, at 1920x1080 and 1024x768"
