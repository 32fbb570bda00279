#!/usr/bin/env bash
# Builds orvane.exe and runs it.
#
#   scripts/run.sh [--demo] [PROGRAM...]   build, then run Orvane in its desktop
#   scripts/run.sh --stop                  end that desktop and every program in it
#
#  - Windows (Git Bash / MSYS): builds with the local toolchain and runs the exe.
#  - Linux: cross-builds with mingw-w64 and runs it under Wine in a 1024x768
#    Wine desktop: on your X display when DISPLAY is set, otherwise in a
#    private Xvfb, saving a screenshot every few seconds under build/screenshots/.
#
# Each PROGRAM (a Windows program such as notepad, regedit, winemine, or the
# path of an .exe) is started in the same desktop before Orvane. --demo also
# opens a few coloured windows on other pages and notepad on the first one.
#
# The desktop belongs to the user, not to Orvane: when Orvane ends (its exit,
# Ctrl+Alt+X, Ctrl-C here) the desktop and the programs in it stay open, and a
# later scripts/run.sh starts Orvane in them again. Only --stop ends them.
#
# For the script's own tests: ORVANE_RUN_DIR puts the program folder, the
# prefix, the session and the screenshots elsewhere (default build/), and
# ORVANE_RUN_EXE with ORVANE_RUN_ORVTEST name already built executables, so
# nothing is installed or built.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

usage() {
  cat <<'EOF'
usage: scripts/run.sh [--demo] [PROGRAM...]   build Orvane and run it in its Wine desktop
       scripts/run.sh --stop                  end that desktop and every program in it

  PROGRAM   a Windows program to open in the same desktop (notepad, regedit,
            winemine, or the path of an .exe)
  --demo    also open a few windows on other pages, so the map shows something
EOF
}

demo=0
stop=0
programs=()
for arg in "$@"; do
  case "$arg" in
    --demo) demo=1 ;;
    --stop) stop=1 ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "run: unknown option $arg" >&2; usage >&2; exit 64 ;;
    *) programs+=("$arg") ;;
  esac
done

case "$(uname -s)" in
  MINGW* | MSYS* | CYGWIN*)
    cmake -S . -B build/windows -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build/windows --config RelWithDebInfo --target orvane
    for p in "${programs[@]}"; do start "" "$p"; done
    # Single-config generators put it in app/, multi-config ones in app/<config>/.
    for exe in build/windows/app/orvane.exe build/windows/app/RelWithDebInfo/orvane.exe; do
      [ -f "$exe" ] && exec "$exe"
    done
    echo "run: orvane.exe not found under build/windows/app" >&2
    exit 1
    ;;
esac

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
run_root=${ORVANE_RUN_DIR:-$root/build}
# The program's own folder: its settings file stays there between builds.
program_dir="$run_root/run"
session_file="$run_root/run-session"
logs="$run_root/run-logs"
shots="$run_root/screenshots"

export WINEPREFIX="$run_root/run-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Japanese texts and the code page 932 settings file need a Japanese locale.
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

# The session: the display the desktop lives on, and the processes this
# script started for it (the private Xvfb, its screenshot loop, the keeper).
session_display=
xvfb_pid=
shooter_pid=
keeper_pid=
load_session() {
  [ -f "$session_file" ] || return 0
  local key value
  while IFS='=' read -r key value; do
    case "$key" in
      display) session_display=$value ;;
      xvfb_pid) xvfb_pid=$value ;;
      shooter_pid) shooter_pid=$value ;;
      keeper_pid) keeper_pid=$value ;;
    esac
  done <"$session_file"
}
save_session() {
  mkdir -p "$run_root"
  printf 'display=%s\nxvfb_pid=%s\nshooter_pid=%s\nkeeper_pid=%s\n' \
    "$session_display" "$xvfb_pid" "$shooter_pid" "$keeper_pid" >"$session_file"
}

# Is process $1 alive and does its command line contain $2? A stale session
# file must never make this script touch an unrelated process that got the id.
is_ours() {
  [ -n "$1" ] && { tr '\0' ' ' <"/proc/$1/cmdline" | grep -qF -- "$2"; } 2>/dev/null
}

# The Windows programs running in this prefix, one "NAME (pid N)" a line;
# Wine's own services and the desktop's keeper are left out.
list_programs() {
  local dir pid exe
  for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    { tr '\0' '\n' <"$dir/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX"; } 2>/dev/null || continue
    exe=$({ tr '\0' '\n' <"$dir/cmdline" | head -n 1; } 2>/dev/null) || continue
    exe=${exe##*[\\/]}
    case "${exe,,}" in
      *.exe) ;;
      *) continue ;;
    esac
    case "${exe,,}" in
      explorer.exe | services.exe | winedevice.exe | plugplay.exe | svchost.exe | rpcss.exe \
        | conhost.exe | start.exe | wineboot.exe | tabtip.exe | rundll32.exe) continue ;;
    esac
    [ "$pid" = "$keeper_pid" ] && continue
    echo "$exe (pid $pid)"
  done
}

say_how_to_stop() {
  local open
  if [ ! -f "$session_file" ]; then
    echo "run: the desktop has been ended (scripts/run.sh --stop)"
    return
  fi
  open=$(list_programs | grep -viE '^orvane\.exe ' || true)
  echo "run: the desktop stays open${session_display:+ on $session_display}, and so do its programs:"
  if [ -n "$open" ]; then
    sed 's/^/run:     /' <<<"$open"
  else
    echo "run:     (none)"
  fi
  echo "run: scripts/run.sh starts Orvane in it again, scripts/run.sh PROGRAM opens another program in it;"
  echo "run: scripts/run.sh --stop ends the desktop and every program in it (unsaved work in them is lost)."
}

if [ "$stop" -eq 1 ]; then
  load_session
  if "$wineserver" -k 2>/dev/null; then
    "$wineserver" -w 2>/dev/null || true
    echo "run: ended the Wine desktop of $WINEPREFIX and every program in it"
  else
    echo "run: no Wine desktop was running for $WINEPREFIX"
  fi
  if is_ours "$shooter_pid" bash; then kill "$shooter_pid" 2>/dev/null || true; fi
  if is_ours "$xvfb_pid" Xvfb; then
    kill "$xvfb_pid" 2>/dev/null || true
    echo "run: ended the private display $session_display"
  fi
  rm -f "$session_file"
  exit 0
fi

if [ -n "${ORVANE_RUN_EXE:-}" ]; then
  orvane_exe=$ORVANE_RUN_EXE
  orvtest_exe=${ORVANE_RUN_ORVTEST:?ORVANE_RUN_ORVTEST must name orvtest.exe too}
else
  bash scripts/setup.sh
  cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build build/win32 --target orvane orvtest
  orvane_exe=build/win32/app/orvane.exe
  orvtest_exe=build/win32/tools/orvtest.exe
fi

mkdir -p "$program_dir" "$logs"
# A running orvane.exe keeps its file busy; the running one is kept then.
cp "$orvane_exe" "$program_dir/" 2>/dev/null || [ -f "$program_dir/orvane.exe" ]
cp "$orvtest_exe" "$program_dir/" 2>/dev/null || [ -f "$program_dir/orvtest.exe" ]
# The console companion travels beside the program when it was built.
orvanec_exe="$(dirname "$orvane_exe")/orvanec.exe"
if [ -f "$orvanec_exe" ]; then cp "$orvanec_exe" "$program_dir/" 2>/dev/null || true; fi
orvtest="$program_dir/orvtest.exe"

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

fifo_dir=
trap '[ -n "$fifo_dir" ] && rm -rf "$fifo_dir"' EXIT

# The display: the one of a desktop still open from an earlier run, else
# yours, else a private Xvfb that outlives this script (its programs need it).
load_session
if is_ours "$xvfb_pid" Xvfb; then
  export DISPLAY=$session_display
  echo "run: using the private display $DISPLAY of the desktop already open"
elif [ -n "$session_display" ] && is_ours "$keeper_pid" orvtest.exe; then
  export DISPLAY=$session_display
  echo "run: using the display $DISPLAY of the desktop already open"
elif [ -n "${DISPLAY:-}" ]; then
  session_display=$DISPLAY xvfb_pid= shooter_pid= keeper_pid=
  save_session
else
  fifo_dir=$(mktemp -d)
  mkfifo "$fifo_dir/display"
  # Sessions of their own: Ctrl-C and the end of this terminal reach neither.
  setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo_dir/display" \
    </dev/null >"$logs/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r display_number <"$fifo_dir/display"
  export DISPLAY=":$display_number"
  session_display=$DISPLAY
  mkdir -p "$shots"
  setsid bash -c '
    n=0
    while kill -0 "$1" 2>/dev/null; do
      sleep 5
      n=$((n + 1))
      name=$(printf "shot-%04d.png" "$n")
      if import -window root "$2/$name" 2>/dev/null; then cp -f "$2/$name" "$2/latest.png"; fi
    done' screenshots "$xvfb_pid" "$shots" </dev/null >/dev/null 2>&1 &
  shooter_pid=$!
  keeper_pid=
  save_session
  echo "run: no DISPLAY; running headless in Xvfb $DISPLAY"
  echo "run: a screenshot every 5 s goes to $shots/latest.png (and numbered copies)"
fi

# Starts a Windows program in the desktop, detached from this script and its
# terminal; its output goes to a log. Prints nothing; sets started_pid.
started_pid=
start_detached() {
  local name=$1
  shift
  (cd "$program_dir" && exec setsid "$wine" "$@" </dev/null >>"$logs/$name.log" 2>&1) &
  started_pid=$!
}

# Runs orvtest for a query and prints its answer.
orvtest_query() { (cd "$program_dir" && "$wine" "$orvtest" "$@" </dev/null 2>/dev/null); }

# The desktop ends a second after its last program: a hidden keeper holds it
# open for as long as the session lasts, Orvane or not.
if ! is_ours "$keeper_pid" orvtest.exe; then
  start_detached keeper "$orvtest" keeper
  keeper_pid=$started_pid
  save_session
fi
for _ in $(seq 1 120); do
  if orvtest_query find --class Shell_TrayWnd | grep -q '"visible":1'; then break; fi
  sleep 0.5
done

for p in "${programs[@]}"; do
  start_detached "$(basename "$p")" "$p"
  echo "run: opened $p in the desktop"
done

if [ "$demo" -eq 1 ]; then
  if orvtest_query find --title "Demo: page 1" >/dev/null; then
    echo "run: demo: its windows are open already"
  else
    # Orvane starts with the centre page of the 3 x 3 screen in view, so the
    # place of a window opened before it, taken from the page in view, gives
    # its page: pages are 1024 x 768 and count left to right, top to bottom.
    start_detached notepad notepad
    demo_window() {
      local page=$1 x=$2 y=$3 color=$4
      start_detached "demo-page-$page" "$orvtest" open 1 --title "Demo: page $page" \
        --x "$x" --y "$y" --w 360 --h 240 --color "$color"
    }
    demo_window 1 -900 -640 0xC83C3C
    demo_window 3 1300 -560 0x3CA03C
    demo_window 6 1150 260 0x3C5AC8
    demo_window 8 220 900 0xD2AA28
    for _ in $(seq 1 40); do
      orvtest_query find --title "Demo: page 8" >/dev/null && break
      sleep 0.25
    done
    echo "run: demo: notepad on page 5 (the centre one, in view at the start), windows on pages 1, 3, 6 and 8"
  fi
fi

if orvtest_query find --class OrvaneMain >/dev/null; then
  echo "run: Orvane already runs in this desktop"
  say_how_to_stop
  exit 0
fi

# Ctrl-C in the terminal reaches this script alone: Wine and the display run
# in sessions of their own. The first Ctrl-C asks Orvane to exit as the user
# would (windows gathered, settings saved); a second one ends orvane.exe at
# once (its guardian then brings the windows into sight). Neither ends the
# desktop or another program in it.
orvane_pid=
interrupts=0
on_interrupt() {
  interrupts=$((interrupts + 1))
  if [ -z "$orvane_pid" ]; then
    echo
    echo "run: interrupted before Orvane started"
    say_how_to_stop
    exit 130
  elif [ "$interrupts" -eq 1 ]; then
    echo
    echo "run: ending Orvane (windows gathered, settings saved; Ctrl-C again ends orvane.exe at once)."
    echo "run: the desktop and its other programs stay open."
    orvtest_query close OrvaneMain >/dev/null &
  else
    echo "run: ending orvane.exe at once (the desktop and its other programs stay open)"
    kill -KILL "$orvane_pid" 2>/dev/null || true
  fi
}
trap on_interrupt INT TERM

echo "run: starting $program_dir/orvane.exe (Ctrl+Alt+X or Ctrl-C ends it)"
set +e
(cd "$program_dir" && exec setsid "$wine" "$program_dir/orvane.exe" </dev/null) &
orvane_pid=$!
if [ "$demo" -eq 1 ] && is_ours "$xvfb_pid" Xvfb; then
  # The map hides itself a few seconds after the pointer leaves it; resting
  # the pointer on the tile keeps it in the screenshots. Only on the private
  # display: a pointer on yours is yours.
  (
    for _ in $(seq 1 60); do
      tile=$(orvtest_query find --class OrvaneMain --title Orvane | grep -o '"rect":\[[-0-9,]*\]' | head -n 1)
      if [ -n "$tile" ]; then
        IFS=, read -r l t r b <<<"${tile//[^-0-9,]/}"
        if xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) 2>/dev/null; then
          echo "run: demo: the pointer rests on the tile, so the map stays in sight"
        fi
        break
      fi
      sleep 0.5
    done
  ) &
fi
while :; do
  wait "$orvane_pid"
  rc=$?
  # A trapped signal interrupts the wait, not the program: wait again.
  if [ "$rc" -gt 128 ] && kill -0 "$orvane_pid" 2>/dev/null; then continue; fi
  break
done
echo "run: orvane.exe ended with code $rc"
say_how_to_stop
exit "$rc"
