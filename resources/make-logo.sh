#!/usr/bin/env bash
# Draws the Halbrecken logo (halbrecken-logo.png) with ImageMagick: a brick-red
# half disc over a plucked string, and the name set in Latin Modern Roman.
# Run it again only to change the drawing; the PNG is committed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
font_dir="${MORVENQUILLET_FONT_DIR:-/usr/share/texmf/fonts/opentype/public/lm}"

convert -size 376x184 xc:none \
    -fill '#8B2E16' -stroke '#000000' -strokewidth 4 \
    -draw "path 'M 16,124 A 68,68 0 0,1 152,124 Z'" \
    -fill none -stroke '#000000' -strokewidth 5 -draw "polyline 6,124 60,154 162,124" \
    -fill '#000000' -stroke none \
    -draw "circle 6,124 6,130" -draw "circle 162,124 162,130" \
    -fill '#F8F0E3' -draw "circle 60,154 60,159" \
    -fill none -stroke '#000000' -strokewidth 2 -draw "circle 60,154 60,159" \
    -stroke none -fill '#000000' -font "$font_dir/lmroman10-bold.otf" -pointsize 50 \
    -annotate +178+108 'Halb' \
    -font "$font_dir/lmroman10-italic.otf" -pointsize 50 -annotate +178+156 'recken' \
    -define png:exclude-chunks=date,time -strip \
    "PNG32:$here/halbrecken-logo.png"
