#!/usr/bin/env python3
"""Writes the frames of the download animation as SVG files into the folder given.

Three pages fly in turn along an arc from a cloud (the maker's server) on the left into an
open folder on the right. Frame N is frame-NN.svg; make-pictures.sh renders and joins them
into downloading.gif. The loop is seamless: each page's journey takes the whole loop and the
pages start a third of a loop apart.
"""
import math
import os
import sys

WIDTH, HEIGHT = 272, 60
FRAMES = 24
PAGES = 3
# The pages' path, a quadratic curve from behind the cloud to inside the folder.
START, CONTROL, END = (40.0, 30.0), (136.0, -2.0), (232.0, 36.0)

BACKGROUND = """\
  <rect x="0" y="0" width="272" height="60" fill="#FFFFFF"/>
  <!-- Track -->
  <path d="M40 30 Q136 -2 232 36" fill="none" stroke="#E3EEF6" stroke-width="2"
        stroke-dasharray="2 5" stroke-linecap="round"/>
  <!-- Folder, back -->
  <path d="M208 22 C208 20.3 209.3 19 211 19 L223 19 L227 23 L253 23 C254.7 23 256 24.3 256 26
           L256 50 L208 50 Z" fill="#E07518"/>
"""

FOREGROUND = """\
  <!-- Cloud -->
  <path d="M18 42 C10 42 6 36 8 30 C9.5 25.5 14 23.5 18 24.5 C19.5 17 26 12.5 33.5 13.5
           C40 14.3 44.5 19 45.5 24.5 C50.5 23.5 56 27.5 56 33.5 C56 38.5 52 42 47 42 Z"
        fill="#CFE4F3"/>
  <path d="M32 21 L32 34 M26.5 29 L32 34.5 L37.5 29" fill="none" stroke="#00629F"
        stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
  <!-- Folder, front -->
  <path d="M205 31 C205 29.3 206.3 28 208 28 L256 28 C257.7 28 259 29.3 258.6 31 L255.6 48
           C255.3 49.7 253.7 51 252 51 L212 51 C210.3 51 208.7 49.7 208.4 48 Z" fill="#F08A24"/>
  <rect x="226" y="36" width="12" height="3" rx="1.5" ry="1.5" fill="#F7B733"/>
"""


def page(progress):
    """One flying page at progress 0 (leaving the cloud) to 1 (inside the folder)."""
    a, b, c = (1 - progress) ** 2, 2 * progress * (1 - progress), progress**2
    x = a * START[0] + b * CONTROL[0] + c * END[0]
    y = a * START[1] + b * CONTROL[1] + c * END[1]
    size = 0.55 + 0.45 * math.sin(progress * math.pi)
    angle = -18 + 36 * progress
    return f"""\
  <g transform="translate({x:.2f} {y:.2f}) rotate({angle:.1f}) scale({size:.3f})">
    <path d="M-9 -12 L4 -12 L9 -7 L9 12 L-9 12 Z" fill="#FFFFFF" stroke="#3E8CC6"
          stroke-width="1.6" stroke-linejoin="round"/>
    <path d="M4 -12 L4 -7 L9 -7 Z" fill="#CFE4F3" stroke="#3E8CC6" stroke-width="1.2"
          stroke-linejoin="round"/>
    <rect x="-5.5" y="-5" width="9" height="2.2" rx="1.1" ry="1.1" fill="#00629F"/>
    <rect x="-5.5" y="0" width="11" height="2.2" rx="1.1" ry="1.1" fill="#7FB3DA"/>
    <rect x="-5.5" y="5" width="7" height="2.2" rx="1.1" ry="1.1" fill="#F08A24"/>
  </g>
"""


def frame(number):
    pages = sorted(((number / FRAMES + k / PAGES) % 1.0 for k in range(PAGES)), reverse=True)
    body = "".join(page(p) for p in pages)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">\n'
            f"{BACKGROUND}{body}{FOREGROUND}</svg>\n")


def main():
    folder = sys.argv[1]
    for number in range(FRAMES):
        with open(os.path.join(folder, f"frame-{number:02d}.svg"), "w") as out:
            out.write(frame(number))


main()
