#!/usr/bin/env bash
# Starts the real editor in a real X server (Xvfb), waits for its main window,
# takes a screenshot of it and checks that it shows the menu bar and the text
# area.  Usage: real_window_test.sh TESSARY WINDOW_SHOT OUTPUT-FOLDER
set -euo pipefail
tessary=$1 shot=$2 out=$3
mkdir -p "$out"

if [ -z "${TESSARY_IN_XVFB:-}" ]; then
  export TESSARY_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

"$tessary" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# The program's top-level window named exactly $1, as xwininfo lists it (the
# toolkit's 1x1 leader window of the same name has no class and is skipped).
find_window() {
  xwininfo -root -tree 2>/dev/null |
    awk -v name="\"$1\":" '$2 == name && $3 != "()" { print $1; exit }'
}

id=""
for _ in $(seq 1 300); do
  id=$(find_window Tessary)
  [ -n "$id" ] && break
  kill -0 $pid 2>/dev/null || { echo "the editor ended before showing its window"; exit 1; }
  sleep 0.1
done
[ -n "$id" ] || { echo "no main window within 30 seconds"; exit 1; }
sleep 1 # let it paint

"$shot" "$id" "$out/main-window.png" main
echo "screenshot: $out/main-window.png"
