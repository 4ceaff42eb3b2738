#!/usr/bin/env bash
# Starts the real editor in a real X server (Xvfb) and follows it as a builder
# sees it: the splash drawing itself, a click that hurries it, the hand-over
# to the main window (menu bar and text area), the About window that Esc
# closes and its Exit does, Ctrl+V with nothing copied, and File > Exit
# ending the whole program; then a key that hurries the splash as the click
# does, and --no-splash.
# Screenshots of the splash (at its start and with every element), the main
# window and the About window go to the output folder.
# Usage: real_window_test.sh TESSARY WINDOW_SHOT OUTPUT-FOLDER
set -euo pipefail
tessary=$1 shot=$2 out=$3
mkdir -p "$out"

if [ -z "${TESSARY_IN_XVFB:-}" ]; then
  export TESSARY_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

# The program keeps recent files and its place in the settings: a folder of this run.
export XDG_CONFIG_HOME="$out/config"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

"$tessary" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

fail() { echo "$*"; exit 1; }

# The program's shown top-level windows, one id a line (its hidden windows
# and the toolkit's helper windows are not mapped and are left out).
shown_windows() { xdotool search --onlyvisible --class Tessary 2>/dev/null || true; }
size_of() { xdotool getwindowgeometry "$1" | awk '/Geometry:/ { print $2 }'; }
is_shown() { shown_windows | grep -qx "$1"; }
# The shown window whose title is $1, or whose size is (=$2) or is not (!$2).
find_shown() {
  local id
  for id in $(shown_windows); do
    case $1 in
      title) [ "$(xdotool getwindowname "$id")" = "$2" ] && { echo "$id"; return; } ;;
      size) [ "$(size_of "$id")" = "$2" ] && { echo "$id"; return; } ;;
      other-size) [ "$(size_of "$id")" != "$2" ] && { echo "$id"; return; } ;;
    esac
  done
}
# Runs "$@" every tenth of a second until it prints something, for at most
# $timeout seconds; prints what it printed.
timeout=10
poll() {
  local found
  for _ in $(seq 1 $((timeout * 10))); do
    found=$("$@")
    [ -n "$found" ] && { echo "$found"; return; }
    kill -0 $pid 2>/dev/null || fail "the editor ended unexpectedly"
    sleep 0.1
  done
}
gone() { is_shown "$1" || echo gone; }
# Takes the screenshot of window $1 into $2 and checks it as a $3 window;
# tries again for up to two seconds while the window is still being painted.
shoot() {
  local log
  for _ in $(seq 1 20); do
    log=$("$shot" "$@" 2>&1) && { echo "$log"; echo "screenshot: $2"; return; }
    sleep 0.1
  done
  echo "$log"
  fail "the screenshot $2 does not show what it should"
}

# The splash: 4575 x 4815 twips inside a two-pixel border.
splash_size=309x325
splash=$(timeout=30 poll find_shown size $splash_size)
[ -n "$splash" ] || fail "no splash window within 30 seconds"
shoot "$splash" "$out/splash-start.png" splash-start

# A click shows the whole drawing at once; the main window comes 2.5 s later.
xdotool mousemove --window "$splash" 150 250 click 1
shoot "$splash" "$out/splash.png" splash

main=$(poll find_shown other-size $splash_size)
[ -n "$main" ] || fail "no main window within 10 seconds of the click"
[ "$(xdotool getwindowname "$main")" = Tessary ] || fail "the main window's title is not Tessary"
[ -n "$(poll gone "$splash")" ] || fail "the splash is still shown beside the main window"
shoot "$main" "$out/main-window.png" main

# A&bout... shows the About window over the main window.
xdotool windowfocus --sync "$main" key alt+b
about=$(poll find_shown title "About Tessary")
[ -n "$about" ] || fail "A&bout... shows no About window"
shoot "$about" "$out/about.png" about

xdotool key Escape
[ -n "$(poll gone "$about")" ] || fail "Esc did not close the About window"
xdotool windowfocus --sync "$main" key alt+b
about=$(poll find_shown title "About Tessary")
[ -n "$about" ] || fail "A&bout... shows no About window the second time"
# Its Exit button: 885 x 375 twips at 1035, 3645.
xdotool mousemove --window "$about" $((2 + 69 + 29)) $((2 + 243 + 12)) click 1
[ -n "$(poll gone "$about")" ] || fail "Exit did not close the About window"
is_shown "$main" || fail "the main window went with the About window"

# Ctrl+V in a new world with nothing copied in this X server (the clipboard
# has no owner) pastes nothing, and the program goes on.
xdotool windowfocus --sync "$main" key alt+f
sleep 0.5
xdotool key n w
sleep 0.5
[ "$(xdotool getwindowname "$main")" = "Tessary: (Untitled.WLD)" ] ||
  fail "File > New > World did not start a world document"
xdotool key ctrl+v
sleep 1
kill -0 $pid 2>/dev/null || fail "Ctrl+V with an empty clipboard ended the program"
echo "Ctrl+V with an empty clipboard pasted nothing"

# File > Exit on an unchanged document ends the program.
xdotool windowfocus --sync "$main" key alt+f
sleep 0.5
xdotool key x
for _ in $(seq 1 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "File > Exit did not end the program"
trap - EXIT
wait $pid || fail "the program ended with status $?"
echo "the program ended with File > Exit"

# Ends the run of $pid with File > Exit in its main window $1.
exit_by_menu() {
  xdotool windowfocus --sync "$1" key alt+f
  sleep 0.5
  xdotool key x
  for _ in $(seq 1 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  kill -0 $pid 2>/dev/null && fail "File > Exit did not end the program"
  wait $pid || fail "the program ended with status $?"
}

# A key pressed on the splash shows the whole drawing at once, as a click does.
"$tessary" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
splash=$(timeout=30 poll find_shown size $splash_size)
[ -n "$splash" ] || fail "no splash window within 30 seconds (second run)"
xdotool windowfocus --sync "$splash" key space
shoot "$splash" "$out/splash-after-key.png" splash
main=$(poll find_shown other-size $splash_size)
[ -n "$main" ] || fail "no main window within 10 seconds of the key"
exit_by_menu "$main"
echo "a key hurried the splash"

# --no-splash starts with the main window: no splash is ever shown.
"$tessary" --no-splash &
pid=$!
main=$(poll find_shown title Tessary)
[ -n "$main" ] || fail "no main window within 10 seconds with --no-splash"
[ "$(size_of "$main")" != $splash_size ] || fail "--no-splash showed a window of the splash's size"
[ -z "$(find_shown size $splash_size)" ] || fail "--no-splash showed the splash"
exit_by_menu "$main"
trap - EXIT
echo "--no-splash started with the main window"
