#!/usr/bin/env bash
# The throw-away Wine prefix of a test run, with an X server for the windows that tests look at.
#   prefix.sh setup <build dir>    makes the prefix once, starts Xvfb and a persistent wineserver
#   prefix.sh cleanup <build dir>  stops them again
set -euo pipefail
action=$1
build=$(cd "$2" && pwd)
state=$build/harness
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d LC_ALL=C.UTF-8
mkdir -p "$state"

stop_xvfb() {
  if [ -s "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
  fi
  rm -f "$state/xvfb.pid" "$state/display"
}

case $action in
setup)
  if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo "32-bit programs can't start on this machine; run scripts/enable-i386 (as root) first" >&2
    exit 1
  fi
  if [ ! -f "$WINEPREFIX/.lumbrix-ready" ]; then
    rm -rf "$WINEPREFIX"
    echo "creating the Wine prefix $WINEPREFIX"
    wineboot -i >"$state/wineboot.log" 2>&1 || { cat "$state/wineboot.log"; exit 1; }
    wineserver -w
    touch "$WINEPREFIX/.lumbrix-ready"
  fi
  # Wine links the user's desktop to the host's home folder. Tests plant shortcuts on the
  # desktop, so the prefix gets one of its own.
  for desktop in "$WINEPREFIX"/drive_c/users/*/Desktop; do
    if [ -L "$desktop" ]; then rm "$desktop" && mkdir "$desktop"; fi
  done
  stop_xvfb
  # -displayfd picks a free display and writes its number once the server listens.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display" >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 100); do
    [ -s "$state/display" ] && break
    sleep 0.1
  done
  [ -s "$state/display" ] || { echo "Xvfb did not start" >&2; cat "$state/xvfb.log" >&2; exit 1; }
  # One server for the whole run, so that each program start is quick. It and the prefix's
  # services must not hold the output of the test that happens to start them: CTest would wait
  # for them to end. So they are started here, detached from every output.
  wineserver -p </dev/null >/dev/null 2>&1
  DISPLAY=:$(cat "$state/display") wine cmd /c exit </dev/null >/dev/null 2>&1
  echo "Wine prefix ready, X display :$(cat "$state/display")"
  ;;
cleanup)
  wineserver -k 2>/dev/null || true
  stop_xvfb
  ;;
*)
  echo "usage: $0 setup|cleanup <build dir>" >&2
  exit 2
  ;;
esac
