#!/usr/bin/env python3
"""Prints the two arms of the sample logo's purple swirl as SVG path elements.

Each arm is an Archimedean spiral r = b * t drawn as a filled band that swells from a thin
start near the centre and narrows again to a point at its outer end. The output is pasted
into sample-logo.svg, centred by that file's group transform.
"""
import math


def arm(phase, t0, t1, b, w0, w1, steps=80):
    outer, inner = [], []
    for i in range(steps + 1):
        f = i / steps
        t = t0 + (t1 - t0) * f
        r = b * t
        w = w0 + (w1 - w0) * math.sin(f * math.pi) ** 0.7
        angle = -(t + phase)
        outer.append(((r + w / 2) * math.cos(angle), (r + w / 2) * math.sin(angle)))
        inner.append(((r - w / 2) * math.cos(angle), (r - w / 2) * math.sin(angle)))
    points = outer + inner[::-1]
    return "M" + " L".join("%.1f %.1f" % p for p in points) + " Z"


print('    <path d="%s" fill="#A576D6"/>' % arm(math.pi, 0.4, 2.5 * math.pi, 5.4, 1, 8))
print('    <path d="%s" fill="#5B2A86"/>' % arm(0, 0.4, 3.0 * math.pi, 5.4, 1, 14))
