#!/usr/bin/env bash
# The e/m lab on a real desktop: X servers of 1024 x 768, 1366 x 768 and
# 1920 x 1080 with openbox as their window manager, the program maximised as
# it starts. Ctrl+M opens the lab inside the main window (no window of its
# own that could fall behind); the picture shrinks to its place beside the
# lab and shows the export tool's frame of that size pixel for pixel. The
# space bar takes a reading; a click on each of the U, B and angle sliders
# moves it a page (the picture then shows the frame of the new values, so
# the sliders and the picture are uncovered), the main window stays active,
# and a second reading lands in the table of the lab, still in view. "Messen"
# closes the lab and the picture is as at the start again.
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
background='srgb(38,74,74)'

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
  client_x=$x client_y=$y client_w=$width client_h=$height start_side=$side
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

# With the lab open, the picture's side and the lab's place, as the window
# lays them out: right of the whole side panel where the picture keeps 600
# pixels and the lab 560 (the link row under the button row), else the lab
# under the parameter panel in the column beside the picture (at least 488
# wide), the picture never under 480, the projector's controls in a second
# button row when the picture is too narrow for one.
lab_layout() {
  local w=$client_w h=$client_h beside_room across
  beside_room=$((h - 97 - 57 < w - 32 - 378 - 8 - 560 - 8 ? h - 97 - 57 : w - 32 - 378 - 8 - 560 - 8))
  if ((beside_room >= 600 && h >= 697)); then
    lab_side=$beside_room beside=1
  else
    beside=0
    across=$((w - 32 - 488 - 8))
    lab_side=$((h - 97 < across ? h - 97 : across))
    ((lab_side >= 480)) || lab_side=480
    if ((lab_side + 17 < 593)); then
      lab_side=$((h - 146 < across ? h - 146 : across))
      ((lab_side >= 480)) || lab_side=480
    fi
  fi
  # The parameter panel (Panel1) on the side panel; the sliders on it at 8,
  # 345 wide, 12 high, at 48, 124 and 200.
  panel_x=$((8 + lab_side + 24 + 8))
  if ((beside)); then panel_y=$((8 + 400)); else panel_y=$((8 + 8)); fi
  # The lab: beside the side panel (left of it 8 + side + 24 + 378 + 8), or
  # under the parameter panel (its top at 8 + 265 + 8), to the window's edge
  # less 8.
  if ((beside)); then
    lab_x=$((8 + lab_side + 24 + 378 + 8)) lab_y=8
  else
    lab_x=$((8 + lab_side + 24)) lab_y=$((8 + 265 + 8))
  fi
  lab_w=$((w - 8 - lab_x)) lab_h=$((h - 8 - lab_y))
}

# A picture of the screen's part of the window at client coordinates.
shot() {  # x y w h file
  import -window root -crop "${3}x${4}+$((client_x + $1))+$((client_y + $2))" +repage "$5"
}

main_active() {  # what
  local active=''
  for _ in $(seq 50); do
    active=$(xdotool getactivewindow 2>/dev/null || true)
    [[ $active == "$main" ]] && return 0
    sleep 0.1
  done
  fail "$1: the main window is not the active window (active: $active)"
}

# The lab's part of the screen differs from $work/lab-before.png: a row came.
lab_changed() {  # what
  local diff=''
  for _ in $(seq 30); do
    shot "$lab_x" "$lab_y" "$lab_w" "$lab_h" "$work/lab-after.png"
    diff=$(compare -metric AE "$work/lab-before.png" "$work/lab-after.png" null: 2>&1 || true)
    [[ $diff != 0 ]] && return 0
    sleep 0.2
  done
  fail "$1: the lab did not change"
}

for screen in 1024x768 1366x768 1920x1080; do
  start_desktop "$screen"
  start_program
  picture_shows_frame "$screen at start"

  # Ctrl+M: the lab inside the main window, no window of its own.
  xdotool windowactivate --sync "$main" key ctrl+m
  sleep 0.5
  ! xdotool search --onlyvisible --name "$lab_title" >/dev/null 2>&1 || fail "$screen: the lab opened a window of its own"
  main_active "$screen, Ctrl+M"
  lab_layout
  ((lab_side >= 480)) || fail "$screen: picture of $lab_side pixels"
  picture_w=$lab_side picture_h=$lab_side
  "$export_tool" frame --size "$lab_side" --output "$work/frame.png"
  picture_shows_frame "$screen with the lab open"
  # The lab fills its place: no background colour in its middle.
  shot $((lab_x + lab_w / 2)) $((lab_y + lab_h / 2)) 1 1 "$work/middle.png"
  [[ $(convert "$work/middle.png" -format '%[pixel:p{0,0}]' info:) != "$background" ]] ||
    fail "$screen: no lab at ${lab_x},${lab_y} ${lab_w}x${lab_h}"

  # The keyboard is on "Messwert übernehmen": Space takes a reading.
  shot "$lab_x" "$lab_y" "$lab_w" "$lab_h" "$work/lab-before.png"
  xdotool key space
  lab_changed "$screen, first reading"

  # A click right of each slider's thumb: a page (5 steps) up.
  for top in 48 124 200; do
    xdotool mousemove --window "$main" $((panel_x + 8 + 330)) $((panel_y + top + 6)) click 1
    sleep 0.3
    main_active "$screen, slider at $top"
  done
  "$export_tool" frame --size "$lab_side" --voltage 255 --flux 0.000825 --angle 0.5 --output "$work/frame.png"
  picture_shows_frame "$screen after the three sliders"

  # A second reading, with the new values, by the keyboard again.
  xdotool key ctrl+m
  sleep 0.3
  xdotool key ctrl+m
  sleep 0.3
  shot "$lab_x" "$lab_y" "$lab_w" "$lab_h" "$work/lab-before.png"
  xdotool key space
  lab_changed "$screen, second reading"
  main_active "$screen, second reading"

  # Closed by "Messen" (MeasureButton at (168, 12) on the button panel, under
  # the picture): the picture as at the start, with the new values.
  xdotool mousemove --window "$main" $((8 + 168 + 36)) $((8 + lab_side + 24 + 12 + 16)) click 1
  picture_w=$start_side picture_h=$start_side
  "$export_tool" frame --size "$start_side" --voltage 255 --flux 0.000825 --angle 0.5 --output "$work/frame.png"
  picture_shows_frame "$screen with the lab closed again"
  stop_all
done
echo "Ctrl+M opened the lab inside the window at 1024x768, 1366x768 and 1920x1080: picture whole, sliders usable, two readings taken, Messen closed it"
