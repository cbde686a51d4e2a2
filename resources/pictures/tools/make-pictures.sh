#!/usr/bin/env bash
# Redraws every bitmap in resources/pictures from its source. A developer's tool, not part of the
# build: the program uses the committed files. Needs Qt 6 (Svg), ImageMagick and python3.
#
#   tools/make-pictures.sh            redraw the bitmaps
#   tools/make-pictures.sh DIR        also render every SVG at 100 % and 200 % into DIR and
#                                     put a contact sheet of them all into DIR/contact-sheet.png
set -euo pipefail
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
pictures=$(dirname "$tools")
preview=${1:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
cmake -S "$tools/picturetool" -B "$work/build" -G Ninja >/dev/null
cmake --build "$work/build" >/dev/null
tool=$work/build/picturetool

# Question pictures: red bold words on white, 25 pixels high, at 100 % and 200 %.
questions=(
    "273|What are you trying to do?"
    "426|Who do you want to get your message to?"
    "279|What are you going to say?"
    "292|How are you going to say it?"
)
for i in "${!questions[@]}"; do
    width=${questions[$i]%%|*}
    words=${questions[$i]#*|}
    name="$pictures/question-$((i + 1))"
    "$tool" words "$words" "$width" 25 20 "$name.png"
    "$tool" words "$words" "$width" 25 20 "$name@2x.png" 2
done

# Disabled toolbar glyphs.
"$tools/make-disabled.sh"

# Sample company logo: an 8-bit Windows bitmap with a full 256-colour palette.
"$tool" svg "$pictures/sample-logo.svg" "$work/sample-logo.png"
convert "$work/sample-logo.png" -background white -alpha remove -colors 256 -type Palette \
    -compress None BMP3:"$pictures/sample-logo.bmp"

# About box side picture, a JPEG.
"$tool" svg "$pictures/about.svg" "$work/about.png"
"$tool" svg "$pictures/about.svg" "$work/about@2x.png" 2
convert "$work/about.png" -background white -alpha remove -quality 92 "$pictures/about.jpg"
convert "$work/about@2x.png" -background white -alpha remove -quality 92 "$pictures/about@2x.jpg"

# Download animation, at 100 % and 200 %.
for scale in 1 2; do
    suffix=""
    if [ "$scale" = 2 ]; then suffix="@2x"; fi
    rm -rf "$work/frames" && mkdir "$work/frames"
    python3 "$tools/make-downloading.py" "$work/frames"
    for frame in "$work/frames"/*.svg; do
        "$tool" svg "$frame" "${frame%.svg}.png" "$scale"
    done
    convert -delay 8 -loop 0 -dispose background "$work/frames"/*.png -background white \
        -alpha remove -layers Optimize "$pictures/downloading$suffix.gif"
done

# Application and plan-file icons for the desktop; the small sizes use the simplified marks.
mkdir -p "$pictures/icons"
for icon in kova kova-plan; do
    for size in 16 24 32 48 64 128 256; do
        if [ "$size" -le 32 ]; then
            "$tool" svg "$pictures/$icon-small.svg" "$pictures/icons/$icon-$size.png" "${size}px"
        else
            "$tool" svg "$pictures/$icon.svg" "$pictures/icons/$icon-$size.png" "${size}px"
        fi
    done
done

if [ -z "$preview" ]; then exit 0; fi

# Preview: every SVG at 100 % and 200 %, and a contact sheet of the 100 % ones.
mkdir -p "$preview/1x" "$preview/2x"
for svg in "$pictures"/*.svg; do
    name=$(basename "$svg" .svg)
    "$tool" svg "$svg" "$preview/1x/$name.png"
    "$tool" svg "$svg" "$preview/2x/$name.png" 2
done
montage -label '%t %wx%h' -font Liberation-Sans -pointsize 11 -background '#F4F4F4' \
    -geometry '240x170+8+8>' -tile 6x "$preview"/1x/*.png "$pictures"/question-?.png \
    "$pictures/sample-logo.bmp" "$pictures/about.jpg" "$pictures/downloading.gif[0]" \
    "$preview/contact-sheet.png"
