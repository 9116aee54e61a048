#!/usr/bin/env bash
# Starts the real program in an X server, as a teacher would, and checks what
# the screen shows against the export tool's frames: at start, after a key on
# the focused view bar, on the information page, that Messen opens the lab
# inside the window and Escape closes it, and that ENDE ends it with 0; then under an English
# locale, and once more at device pixel ratio 2, where the picture is the
# scale-2 frame pixel for pixel. Then on a 1920 x 1080 screen with a window
# manager (openbox): maximised, the picture grows to the largest square beside
# the panel, and full screen (F11) to the largest above the value line; each
# is the exported frame of the size it shows.
# Usage: window_in_x_server.sh PROGRAM EXPORT_TOOL INFO_JPEG
set -euo pipefail
program=$1 export_tool=$2 info_jpeg=$3
work=$(mktemp -d)
xvfb_pid='' app_pid='' wm_pid=''
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ -s $work/app.log ]] && { echo "--- what the program printed:" >&2; tail -n 60 "$work/app.log" >&2; }
  exit 1
}

source "$(dirname "$0")/x_display.sh"
start_display 2600x2200x24

# The real X server, whatever platform the caller's environment names.
export LC_ALL=de_DE.UTF-8 XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
"$program" >"$work/app.log" 2>&1 &
app_pid=$!

# Waits for the window with this caption; sets window and the origin of its
# client area on the screen (PaintBox1 lies at (8, 8) in it).
find_window() {  # caption pattern, what failed
  window=''
  for _ in $(seq 100); do
    window=$(xdotool search --name "$1" 2>/dev/null | head -n1 || true)
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || fail "$2"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  origin_x=$X origin_y=$Y
}

# The program ends with exit status 0 soon after its end button is clicked.
click_end_and_wait() {  # what the button reads, [device pixel ratio]
  local ratio=${2:-1}
  xdotool mousemove --window "$window" $(((8 + 88 + 36) * ratio)) $(((632 + 12 + 16) * ratio)) click 1
  local status=0
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "$1 did not end the program"
  wait "$app_pid" || status=$?
  app_pid=''
  [[ $status == 0 ]] || fail "exit status $status after $1"
}

find_window '^Das Kelmaritor - bewegte Elektronen im Magnetfeld {8}$' "no window with the program's caption"

differing() {  # a b [fuzz]: how many pixels differ
  compare -metric AE ${3:+-fuzz "$3"} "$1" "$2" null: 2>&1 || true
}
# The screen catches up with the program in its own time: look again for up
# to ten seconds before calling a difference a failure.
screen_shows() {  # expected, what, [crop geometry], [fuzz]
  local geometry=${3:-600x600+$((origin_x + 8))+$((origin_y + 8))} diff=''
  for _ in $(seq 50); do
    import -window root -crop "$geometry" +repage "$work/screen.png"
    diff=$(differing "$work/screen.png" "$1" "${4:-}")
    [[ $diff == 0 ]] && return 0
    sleep 0.2
  done
  fail "$2: $diff pixels differ"
}

"$export_tool" frame --output "$work/expected-start.png"
screen_shows "$work/expected-start.png" "the picture at start"

# ScrollBar1 has the focus at start: Down turns the view about x by one degree.
"$export_tool" frame --view-x 5 --output "$work/expected-down.png"
xdotool key --window "$window" Down
screen_shows "$work/expected-down.png" "the picture after Down"

# "Info" (Panel7 at (8, 632), Button1 at (8, 12) in it, 73 x 33) opens the page,
# whose picture starts at (9, 9) in the window.
convert "$info_jpeg" -crop 617x617+0+0 +repage "$work/expected-info.png"
xdotool mousemove --window "$window" $((8 + 8 + 36)) $((632 + 12 + 16)) click 1
screen_shows "$work/expected-info.png" "the information page" "617x617+$((origin_x + 9))+$((origin_y + 9))" 2%

# "Weiter" lies where "Info" was and shows the picture again.
xdotool mousemove --window "$window" $((8 + 8 + 36)) $((632 + 12 + 16)) click 1
screen_shows "$work/expected-down.png" "the picture after Weiter"

# "Messen" (MeasureButton at (168, 12) on Panel7) opens the lab inside the
# window, no window of its own; Escape, with the keyboard on its "Messwert
# übernehmen", closes it, and the picture is as it was.
xdotool mousemove --window "$window" $((8 + 168 + 36)) $((632 + 12 + 16)) click 1
sleep 0.5
xdotool search --onlyvisible --name '^Messung der spezifischen Ladung e/m$' >/dev/null 2>&1 &&
  fail "Messen opened a window of its own"
xdotool key Escape
screen_shows "$work/expected-down.png" "the picture after the lab closed"

# "ENDE" (Button2 at (88, 12) on Panel7) ends the program with exit status 0.
click_end_and_wait ENDE

# Under an English locale the same program opens in English.
env -u LC_ALL -u LANGUAGE -u LC_MESSAGES LANG=en_US.UTF-8 "$program" >"$work/app.log" 2>&1 &
app_pid=$!
find_window '^Kelmaritor .* moving electrons in a magnetic field$' "no window with the English caption under LANG=en_US.UTF-8"
screen_shows "$work/expected-start.png" "the picture at start in English"
click_end_and_wait EXIT

# At device pixel ratio 2 the layout is the same in logical pixels and the
# picture, 1200 x 1200 device pixels from (16, 16), is the scale-2 frame.
QT_SCALE_FACTOR=2 "$program" >"$work/app.log" 2>&1 &
app_pid=$!
find_window '^Das Kelmaritor - bewegte Elektronen im Magnetfeld {8}$' "no window at device pixel ratio 2"
"$export_tool" frame --scale 2 --output "$work/expected-ratio-2.png"
screen_shows "$work/expected-ratio-2.png" "the picture at ratio 2" "1200x1200+$((origin_x + 16))+$((origin_y + 16))"
click_end_and_wait ENDE 2

# A projector's 1920 x 1080 screen with a window manager, which maximises the
# window as the program asks.
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
start_display 1920x1080x24
start_window_manager
"$program" >"$work/app.log" 2>&1 &
app_pid=$!
find_window '^Das Kelmaritor - bewegte Elektronen im Magnetfeld {8}$' "no window on the 1920 x 1080 screen"
for _ in $(seq 100); do
  xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_VERT && break
  sleep 0.1
done
xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_VERT || fail "the window was not maximised"
wait_settled "$window" "the maximised window"
# The client area's place and size, as the window manager left it.
client=$(xwininfo -id "$window")
origin_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$client")
origin_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$client")
width=$(awk '/Width:/ {print $2}' <<<"$client")
height=$(awk '/Height:/ {print $2}' <<<"$client")
# Beside the picture the side panel and the strip right of it (612 pixels),
# below it the scroll bar and the button row (97).
side=$((width - 612 < height - 97 ? width - 612 : height - 97))
((side >= 900)) || fail "the maximised window (${width} x ${height}) shows the picture only $side pixels high"
"$export_tool" frame --size "$side" --output "$work/expected-maximised.png"
screen_shows "$work/expected-maximised.png" "the picture of the maximised window, $side pixels" \
  "${side}x${side}+$((origin_x + 8))+$((origin_y + 8))"

# F11: the picture alone, the largest square above the value line, centred
# across the screen. The line is half as high again as its font, a 45th of
# the room a 13-pixel font's line would leave (1080 - 19), rounded up.
xdotool key --window "$window" F11
value_font=$(((1080 - 19 + 44) / 45))
full=$((1080 - value_font * 3 / 2 < 1920 ? 1080 - value_font * 3 / 2 : 1920))
((full >= 1000)) || fail "full screen shows the picture only $full pixels high"
"$export_tool" frame --size "$full" --output "$work/expected-full-screen.png"
screen_shows "$work/expected-full-screen.png" "the picture full screen, $full pixels" \
  "${full}x${full}+$(((1920 - full) / 2))+0"
xdotool key Escape
screen_shows "$work/expected-maximised.png" "the maximised window's picture after full screen" \
  "${side}x${side}+$((origin_x + 8))+$((origin_y + 8))"
# ENDE below the larger picture.
xdotool mousemove --window "$window" $((8 + 88 + 36)) $((side + 32 + 12 + 16)) click 1
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "ENDE below the grown picture did not end the program"
app_pid=''
echo "the window matched the exported frames at ratio 1 and 2, maximised on 1920 x 1080 ($side pixels) and full screen ($full pixels), Info/Weiter, Messen and ENDE behaved, and it speaks English under an English locale"
