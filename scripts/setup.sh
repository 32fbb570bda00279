#!/usr/bin/env bash
# Installs what building and testing Orvane needs on Debian, and nothing when
# everything is already there. Safe to run again and again.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  mingw-w64 wine64 xvfb xserver-xephyr xdotool imagemagick x11-utils
  fonts-ipafont-gothic locales python3
)

is_installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = "installed" ]
}

missing=()
for p in "${packages[@]}"; do
  is_installed "$p" || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Another apt run (an unattended upgrade, a second terminal) holds the dpkg
# lock; waiting is kinder than failing half-way.
wait_for_apt() {
  local n=0
  while pgrep -x apt-get >/dev/null || pgrep -x dpkg >/dev/null; do
    if [ $n -eq 0 ]; then echo "setup: waiting for another apt/dpkg run to finish"; fi
    n=$((n + 1))
    sleep 5
  done
}

if [ ${#missing[@]} -gt 0 ]; then
  if ! command -v apt-get >/dev/null; then
    echo "setup: missing packages (${missing[*]}) and no apt-get here" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  wait_for_apt
  as_root apt-get update -q
  wait_for_apt
  as_root apt-get install -y -q "${missing[@]}" </dev/null
fi

# Without the locale, Wine silently ignores LANG=ja_JP.UTF-8 and the end-to-end
# tests would run under code page 1252 instead of 932.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "setup: generating the ja_JP.UTF-8 locale"
  as_root localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
