#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Draws the pictures of the locale module's time-zone map:
#   bg.png               the world map, 780 x 340
#   pin.png              the marker of the chosen zone
#   timezone_<off>.png   one overlay a UTC offset, transparent elsewhere
#   zones.txt            the record of what was drawn: zone, offset, map point
#
# Everything is drawn through the map widget's own projection
# (TimeZoneWidget::getLocationPosition, copied below): a zone of the table
# lands on the pixel the widget computes for it. Each overlay pixel belongs
# to the zone whose map point is nearest by the widget's own click distance
# (|dx| + |dy|), so a click and the highlight of the zone it picks agree.
#
# Needs Debian's python3-pil, python3-numpy and python-cartopy-data (for the
# Natural Earth raster) and tzdata. Run it from anywhere; it writes beside
# itself:
#   apt-get install python3-pil python3-numpy python-cartopy-data
#   /usr/bin/python3 src/modules/locale/images/make-map.py
# See README.md here for the data's origin and licence.

import datetime
import math
import os
import sys
import zoneinfo

import numpy as np
from PIL import Image, ImageDraw

WIDTH, HEIGHT = 780, 340
MAP_X_OFFSET = -0.037
MAP_Y_OFFSET = 0.125
MATH_PI = 3.14159265

RASTER = "/usr/share/cartopy/data/raster/natural_earth/50-natural-earth-1-downsampled.png"
ZONE_TAB = "/usr/share/zoneinfo/zone.tab"

# The overlays the widget loads, in its order.
OFFSETS = ("0.0 1.0 2.0 3.0 3.5 4.0 4.5 5.0 5.5 5.75 6.0 6.5 7.0 8.0 9.0 9.5 10.0 10.5 11.0 11.5 12.0 "
           "12.75 13.0 -1.0 -2.0 -3.0 -3.5 -4.0 -4.5 -5.0 -5.5 -6.0 -7.0 -8.0 -9.0 -9.5 -10.0 -11.0").split()

HIGHLIGHT = (255, 196, 54)
LAND_ALPHA = 150
SEA_ALPHA = 45


def latitude_y(lat, h=HEIGHT):
    """The widget's y before wrapping, as a float."""
    y = h / 2.0 - (h / 2.0) * lat / 90.0 + MAP_Y_OFFSET * h
    if lat > 70:
        y -= MAP_Y_OFFSET * math.sin(MATH_PI * (lat - 70) / 56) * h * 0.8
    if lat > 74:
        y += 4
    if lat > 69:
        y -= 2
    if lat > 59:
        y -= 4 * int((lat - 54) / 5)
    if lat > 54:
        y -= 2
    if lat > 49:
        y -= int((lat - 44) / 5)
    if lat < 0:
        y += int(-lat / 5)
    if lat < -60:
        y = h - 1
    return y


def position(lon, lat, w=WIDTH, h=HEIGHT):
    """TimeZoneWidget::getLocationPosition."""
    x = w / 2.0 + (w / 2.0) * lon / 180.0 + MAP_X_OFFSET * w
    y = latitude_y(lat, h)
    if x < 0:
        x += w
    if x >= w:
        x -= w
    if y < 0:
        y += h
    if y >= h:
        y -= h
    return int(x), int(y)


def iso6709(text):
    """LocaleGlobal::getRightGeoLocation: degrees and minutes, seconds ignored."""
    sign = -1.0 if text.startswith("-") else 1.0
    text = text.lstrip("+-")
    if len(text) in (4, 6):
        return sign * (int(text[:2]) + int(text[2:4]) / 60.0)
    if len(text) in (5, 7):
        return sign * (int(text[:3]) + int(text[3:5]) / 60.0)
    return 0.0


def read_zones():
    zones = []
    with open(ZONE_TAB, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            parts = line.split()
            if len(parts) < 3 or len(parts[0]) != 2 or "/" not in parts[2]:
                continue
            coords = parts[1]
            split = next(i for i in range(1, len(coords)) if coords[i] in "+-")
            zones.append((parts[2], iso6709(coords[:split]), iso6709(coords[split:])))
    return zones


def standard_offset(name):
    """The zone's standard (not summer) offset in hours: the smaller of its January and July offsets.

    Not utcoffset() - dst(): tzdata gives some zones (Europe/Dublin) a negative
    daylight-saving offset in winter, which would put them an hour east."""
    tz = zoneinfo.ZoneInfo(name)
    year = datetime.date.today().year
    offsets = []
    for month in (1, 7):
        moment = datetime.datetime(year, month, 15, 12, tzinfo=tz)
        offsets.append(moment.utcoffset().total_seconds() / 3600.0)
    return min(offsets)


def overlay_for(offset):
    """The overlay of an offset; one the widget has no picture for goes to the nearest one, on the clock."""
    def distance(name):
        d = abs(float(name) - offset) % 24.0
        # On the clock -11 and +13 are one; the offset itself comes first.
        return (min(d, 24.0 - d), abs(float(name) - offset))
    return min(OFFSETS, key=distance)


def draw_background(here):
    source = np.asarray(Image.open(RASTER).convert("RGB"))
    sh, sw, _ = source.shape

    # The latitude of each row: the one the widget puts in the middle of that row.
    lats = np.arange(-90.0, 90.0, 0.01)
    ys = np.array([latitude_y(lat) for lat in lats])
    row_lat = np.empty(HEIGHT)
    for row in range(HEIGHT):
        row_lat[row] = lats[np.argmin(np.abs(ys - (row + 0.5)))]
    # Below 60 degrees south the widget puts every point on the last row;
    # the picture goes on southwards evenly instead of repeating one line.
    plain = lambda lat: HEIGHT / 2.0 - (HEIGHT / 2.0) * lat / 90.0 + MAP_Y_OFFSET * HEIGHT + int(-lat / 5)
    for row in range(HEIGHT):
        if row_lat[row] <= -60.0:
            candidates = np.arange(-90.0, -59.0, 0.01)
            row_lat[row] = candidates[np.argmin(np.abs(np.array([plain(c) for c in candidates]) - (row + 0.5)))]

    cols = np.arange(WIDTH) + 0.5
    col_lon = (cols - WIDTH / 2.0 - MAP_X_OFFSET * WIDTH) * 180.0 / (WIDTH / 2.0)
    col_lon = (col_lon + 180.0) % 360.0 - 180.0

    src_x = np.clip(((col_lon + 180.0) / 360.0 * sw).astype(int), 0, sw - 1)
    src_y = np.clip(((90.0 - row_lat) / 180.0 * sh).astype(int), 0, sh - 1)
    picture = source[src_y[:, None], src_x[None, :]]
    # 256 colours keep the picture small; the relief needs no more.
    Image.fromarray(picture, "RGB").quantize(256, dither=Image.Dither.NONE).save(
        os.path.join(here, "bg.png"), optimize=True)

    red, blue = picture[..., 0].astype(int), picture[..., 2].astype(int)
    return (blue - red) < 40  # the relief's sea is clearly blue, land and ice are not


def draw_pin(here):
    size = 13
    pin = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(pin)
    d.ellipse((0, 0, size - 1, size - 1), fill=(255, 255, 255, 255))
    d.ellipse((2, 2, size - 3, size - 3), fill=(200, 30, 30, 255))
    d.ellipse((5, 5, size - 6, size - 6), fill=(255, 255, 255, 255))
    pin.save(os.path.join(here, "pin.png"), optimize=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    land = draw_background(here)
    draw_pin(here)

    zones = read_zones()
    points = []
    for name, lat, lon in zones:
        x, y = position(lon, lat)
        points.append((name, overlay_for(standard_offset(name)), x, y))

    # Two zones on one pixel with different offsets cannot both be right.
    seen = {}
    for name, off, x, y in points:
        other = seen.setdefault((x, y), (name, off))
        if other[1] != off:
            print("warning: %s and %s share the pixel %d,%d" % (other[0], name, x, y), file=sys.stderr)

    px = np.array([p[2] for p in points])
    py = np.array([p[3] for p in points])
    owner = np.empty((HEIGHT, WIDTH), dtype=int)
    xs = np.arange(WIDTH)
    for row in range(HEIGHT):
        dist = np.abs(xs[:, None] - px[None, :]) + np.abs(row - py[None, :])
        owner[row] = np.argmin(dist, axis=1)
    owner_offset = np.array([OFFSETS.index(p[1]) for p in points])[owner]

    for index, name in enumerate(OFFSETS):
        mine = owner_offset == index
        for pname, off, x, y in points:
            if off == name:
                mine[y, x] = True  # its own point always, whatever shares it
        alpha = np.where(mine, np.where(land, LAND_ALPHA, SEA_ALPHA), 0).astype(np.uint8)
        # Index 0 is transparent black, which the widget reads as "not this offset".
        indices = np.zeros((HEIGHT, WIDTH), dtype=np.uint8)
        indices[alpha == SEA_ALPHA] = 1
        indices[alpha == LAND_ALPHA] = 2
        image = Image.fromarray(indices, "P")
        image.putpalette([0, 0, 0, *HIGHLIGHT, *HIGHLIGHT] + [0, 0, 0] * 253)
        image.info["transparency"] = bytes([0, SEA_ALPHA, LAND_ALPHA] + [255] * 253)
        image.save(os.path.join(here, "timezone_%s.png" % name), optimize=True,
                   transparency=image.info["transparency"])

    with open(os.path.join(here, "zones.txt"), "w", encoding="utf-8") as f:
        f.write("# Written by make-map.py from %s: zone, overlay offset, map x, map y.\n" % ZONE_TAB)
        for name, off, x, y in sorted(points):
            f.write("%s %s %d %d\n" % (name, off, x, y))


if __name__ == "__main__":
    main()
