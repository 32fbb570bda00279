#!/usr/bin/env bash
# Builds orvane.exe and runs it.
#  - Windows (Git Bash / MSYS): builds with the local toolchain and runs the exe.
#  - Linux: cross-builds with mingw-w64 and runs it under Wine in a 1024x768
#    Wine desktop: on your X display when DISPLAY is set, otherwise in a
#    private Xvfb, saving a screenshot every few seconds under build/screenshots/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

case "$(uname -s)" in
  MINGW* | MSYS* | CYGWIN*)
    cmake -S . -B build/windows -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build/windows --config RelWithDebInfo --target orvane
    # Single-config generators put it in app/, multi-config ones in app/<config>/.
    for exe in build/windows/app/orvane.exe build/windows/app/RelWithDebInfo/orvane.exe; do
      [ -f "$exe" ] && exec "$exe"
    done
    echo "run: orvane.exe not found under build/windows/app" >&2
    exit 1
    ;;
esac

bash scripts/setup.sh
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build/win32 --target orvane

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
# The program's own folder: its settings file stays there between builds.
program_dir="$root/build/run"
mkdir -p "$program_dir"
cp build/win32/app/orvane.exe "$program_dir/"

export WINEPREFIX="$root/build/run-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Japanese texts and the code page 932 settings file need a Japanese locale.
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

if [ ! -f "$WINEPREFIX/.orvane-ready" ]; then
  echo "run: creating the Wine prefix $WINEPREFIX (once)"
  rm -rf "$WINEPREFIX"
  env -u DISPLAY "$wine" wineboot -i </dev/null >/dev/null 2>&1
  reg="$WINEPREFIX/orvane-desktop.reg"
  # Every program joins one 1024x768 desktop with a taskbar and tray.
  printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer]' '"Desktop"="orvane"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' '"orvane"="1024x768"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops\orvane]' '"EnableShell"=dword:00000001' '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' '' >"$reg"
  env -u DISPLAY "$wine" regedit /S "Z:${reg//\//\\}" </dev/null >/dev/null 2>&1
  "$wineserver" -w
  touch "$WINEPREFIX/.orvane-ready"
fi

xvfb_pid=
shooter_pid=
orvane_pid=
cleanup() {
  [ -n "$shooter_pid" ] && kill "$shooter_pid" 2>/dev/null || true
  "$wineserver" -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${fifo_dir:-}" ] && rm -rf "$fifo_dir"
}
trap cleanup EXIT

# Ctrl-C in the terminal reaches this script alone: Wine and the display run
# in sessions of their own, so neither dies under the program. The first
# Ctrl-C ends the program the way Windows ends a session, which is a user's
# exit (its windows gathered, its settings saved); a second one ends Wine at once.
interrupts=0
on_interrupt() {
  interrupts=$((interrupts + 1))
  if [ -z "$orvane_pid" ]; then
    exit 130
  elif [ "$interrupts" -eq 1 ]; then
    echo "run: ending orvane.exe (windows gathered, settings saved; Ctrl-C again to force)"
    "$wine" wineboot --end-session </dev/null >/dev/null 2>&1 &
  else
    echo "run: forcing the end"
    "$wineserver" -k 2>/dev/null || true
  fi
}
trap on_interrupt INT TERM

if [ -z "${DISPLAY:-}" ]; then
  fifo_dir=$(mktemp -d)
  mkfifo "$fifo_dir/display"
  setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r display_number <"$fifo_dir/display"
  export DISPLAY=":$display_number"
  shots="$root/build/screenshots"
  mkdir -p "$shots"
  echo "run: no DISPLAY; running headless in Xvfb $DISPLAY"
  echo "run: a screenshot every 5 s goes to $shots/latest.png (and numbered copies)"
  (
    n=0
    while kill -0 "$xvfb_pid" 2>/dev/null; do
      sleep 5
      n=$((n + 1))
      name=$(printf 'shot-%04d.png' "$n")
      if import -window root "$shots/$name" 2>/dev/null; then
        cp -f "$shots/$name" "$shots/latest.png"
      fi
    done
  ) &
  shooter_pid=$!
fi

echo "run: starting $program_dir/orvane.exe (Ctrl-C ends it)"
cd "$program_dir"
set +e
setsid "$wine" "$program_dir/orvane.exe" &
orvane_pid=$!
while :; do
  wait "$orvane_pid"
  rc=$?
  # A trapped signal interrupts the wait, not the program: wait again.
  if [ "$rc" -gt 128 ] && kill -0 "$orvane_pid" 2>/dev/null; then continue; fi
  break
done
echo "run: orvane.exe ended with code $rc"
exit "$rc"
