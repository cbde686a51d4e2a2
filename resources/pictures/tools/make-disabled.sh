#!/usr/bin/env bash
# Writes the greyed, disabled form of each toolbar glyph beside it (toolbar-X-disabled.svg):
# every colour of the palette becomes a light grey of about the same weight, so the glyph keeps
# its shape but reads as unavailable on the toolbar's pale gradient.
set -euo pipefail
pictures=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

for glyph in "$pictures"/toolbar-*.svg; do
    case "$glyph" in *-disabled.svg) continue ;; esac
    sed -e 's/#004F82/#A3A7AA/g' \
        -e 's/#00629F/#B1B5B8/g' \
        -e 's/#7FB3DA/#CBCED0/g' \
        -e 's/#CFE4F3/#E3E4E5/g' \
        -e 's/#EAF3FA/#F1F1F1/g' \
        -e 's/#E07518/#BDBDB8/g' \
        -e 's/#F08A24/#C9C9C4/g' \
        -e 's/#F7B733/#D6D6D1/g' \
        -e 's|<title>\(.*\)</title>|<title>\1 (disabled)</title>|' \
        "$glyph" >"${glyph%.svg}-disabled.svg"
done
