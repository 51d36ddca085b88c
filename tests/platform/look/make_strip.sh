#!/usr/bin/env bash
# Draws a stand-in font strip (19 x 27 cells, 20 to a row, codes 32..127, magenta ground) with
# ImageMagick, for looking at text on the table without the game's archive.
#   make_strip.sh out.bmp [font]
set -euo pipefail
out=$1
font=${2:-DejaVu-Sans-Bold}
draw=()
for code in $(seq 33 126); do
  n=$((code - 32))
  x=$(((n % 20) * 19 + 2))
  y=$(((n / 20) * 27 + 21))
  ch=$(printf "\\$(printf '%03o' "$code")")
  case $ch in "'" | '\') ch="\\$ch" ;; esac
  draw+=(-draw "text $x,$y '$ch'")
done
convert -size 380x135 xc:magenta -font "$font" -pointsize 19 -fill '#202020' +antialias \
  "${draw[@]}" -type TrueColor "BMP3:$out"
