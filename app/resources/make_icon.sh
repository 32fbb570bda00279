#!/usr/bin/env bash
# Draws orvane.ico: a 2x2 grid of pages, the current one highlighted. Each
# size is drawn on its own pixel grid (not scaled down) so 16x16 stays crisp.
# Needs ImageMagick's convert. Usage: app/resources/make_icon.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

draw() {
  local s=$1 m g p
  m=$(( s / 16 ))                 # outer margin
  g=$(( s / 16 > 1 ? s / 16 : 1 ))  # gap between pages
  p=$(( (s - 2 * m - g) / 2 ))    # page side
  local args=()
  for row in 0 1; do
    for col in 0 1; do
      local x0=$(( m + col * (p + g) )) y0=$(( m + row * (p + g) ))
      local x1=$(( x0 + p - 1 )) y1=$(( y0 + p - 1 ))
      if [ "$row$col" = "00" ]; then
        args+=(-fill '#2f7fd8' -stroke '#123a6b')
      else
        args+=(-fill '#e6ecf2' -stroke '#5b6b7b')
      fi
      args+=(-draw "rectangle $x0,$y0 $x1,$y1")
      # A title bar on each page, so it reads as a screen with a window.
      if [ "$p" -ge 10 ]; then
        local bar=$(( p / 5 ))
        if [ "$row$col" = "00" ]; then args+=(-fill '#ffffff'); else args+=(-fill '#9aa8b6'); fi
        args+=(-stroke none -draw "rectangle $((x0 + 2)),$((y0 + 2)) $((x1 - 2)),$((y0 + 1 + bar))")
      fi
    done
  done
  convert -size "${s}x${s}" xc:none -strokewidth 1 "${args[@]}" "PNG32:$tmp/icon-$s.png"
}

for s in 16 32 48; do draw "$s"; done
convert "$tmp/icon-16.png" "$tmp/icon-32.png" "$tmp/icon-48.png" orvane.ico
identify orvane.ico
