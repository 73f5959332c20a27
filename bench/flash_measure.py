#!/usr/bin/env python3
"""Counts the flashes in numbered PNG frames (vorexcap --png) against the
general flash threshold: the relative luminance averaged over a quarter of
the picture; a flash is a pair of opposing changes of at least 0.1, the
darker side below 0.8; more than 3 flashes within any one second fails.

"Any quarter": the picture is cut into GRID x GRID cells and every window of
GRID/2 x GRID/2 cells (a quarter of the picture) at every cell step is
followed, the four plain quarters among them.

    flash_measure.py DIR --fps N [--start SECONDS] [--grid G]

(bench/flash_check.sh captures the frames and runs this.)

Prints every failing one-second stretch, the worst count and PASS or FAIL;
exit status 0 pass, 1 fail, 2 bad input. Python 3 standard library only.
"""
import argparse
import math
import os
import struct
import sys
import zlib

CHANGE = 0.1       # a transition: a rise or a fall of at least this much
DARKER_BELOW = 0.8  # ... whose darker side is below this
MOST_FLASHES = 3   # in any one second; more fails


def linear(level):
    c = level / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


# A channel's share of the relative luminance, by its 8-bit level.
RED = [0.2126 * linear(v) for v in range(256)]
GREEN = [0.7152 * linear(v) for v in range(256)]
BLUE = [0.0722 * linear(v) for v in range(256)]


def unfilter(data, width, height, channels):
    """The rows of an 8-bit PNG's inflated data, filters undone."""
    stride = width * channels
    rows = []
    prior = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = data[at]
        line = bytearray(data[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prior))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prior[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prior[i]
                c = prior[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        elif kind != 0:
            raise ValueError("unknown PNG filter %d" % kind)
        rows.append(bytes(line))
        prior = line
    return rows


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        blob = f.read()
    if blob[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    at = 8
    idat = []
    width = height = channels = 0
    while at < len(blob):
        length, kind = struct.unpack(">I4s", blob[at:at + 8])
        body = blob[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError(path + ": only 8-bit RGB(A), not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    rows = unfilter(zlib.decompress(b"".join(idat)), width, height, channels)
    if channels == 4:
        rows = [bytes(b for i, b in enumerate(row) if i % 4 != 3) for row in rows]
    return width, height, rows


def cell_bounds(size, grid):
    return [(size * i // grid, size * (i + 1) // grid) for i in range(grid)]


def cell_luminance(width, height, rows, grid):
    """Summed luminance and pixel count of each cell, row by row of cells."""
    columns = cell_bounds(width, grid)
    sums = []
    for top, bottom in cell_bounds(height, grid):
        band = [0.0] * grid
        for row in rows[top:bottom]:
            red, green, blue = row[0::3], row[1::3], row[2::3]
            for i, (left, right) in enumerate(columns):
                band[i] += (sum(map(RED.__getitem__, red[left:right])) +
                            sum(map(GREEN.__getitem__, green[left:right])) +
                            sum(map(BLUE.__getitem__, blue[left:right])))
        sums.append(band)
    counts = [[(r[1] - r[0]) * (c[1] - c[0]) for c in columns] for r in cell_bounds(height, grid)]
    return sums, counts


def window_means(sums, counts, grid):
    """Mean luminance of every quarter-sized window, the plain quarters first."""
    half = grid // 2
    corners = [(0, 0), (0, half), (half, 0), (half, half)]
    corners += [(r, c) for r in range(half + 1) for c in range(half + 1) if (r, c) not in corners]
    means = []
    for r, c in corners:
        total = pixels = 0
        for rr in range(r, r + half):
            total += sum(sums[rr][c:c + half])
            pixels += sum(counts[rr][c:c + half])
        means.append(total / pixels)
    return means


def window_name(index, grid):
    names = ["upper left", "upper right", "lower left", "lower right"]
    if index < 4:
        return "the " + names[index] + " quarter"
    half = grid // 2
    corners = [(r, c) for r in range(half + 1) for c in range(half + 1)
               if (r, c) not in [(0, 0), (0, half), (half, 0), (half, half)]]
    r, c = corners[index - 4]
    return "the quarter-sized window from cell %d, %d (row, column from the top left, %d x %d cells)" % (
        r, c, grid, grid)


def transitions(series):
    """Frame indices where a rise or a fall of at least CHANGE completes, the
    darker side below DARKER_BELOW. Each follows the extreme since the last
    one, so they alternate: rise, fall, rise..."""
    found = []
    direction = 0  # +1 after a rise, -1 after a fall, 0 before the first
    low = high = series[0] if series else 0.0
    for i, value in enumerate(series):
        if direction >= 0:
            high = max(high, value)
        if direction <= 0:
            low = min(low, value)
        if direction >= 0 and high - value >= CHANGE and value < DARKER_BELOW:
            found.append(i)
            direction, low = -1, value
        elif direction <= 0 and value - low >= CHANGE and low < DARKER_BELOW:
            found.append(i)
            direction, high = 1, value
    return found


def main():
    parser = argparse.ArgumentParser(description="Counts flashes in vorexcap's PNG frames.")
    parser.add_argument("folder")
    parser.add_argument("--fps", type=int, required=True)
    parser.add_argument("--start", type=float, default=0.0,
                        help="vorexcap's --from: the first frame is the first at or after it")
    parser.add_argument("--grid", type=int, default=8, help="cells a side (even; default 8)")
    args = parser.parse_args()
    if args.grid < 2 or args.grid % 2:
        print("flash_measure: --grid wants an even number of at least 2", file=sys.stderr)
        return 2

    names = sorted(n for n in os.listdir(args.folder) if n.startswith("vorex_") and n.endswith(".png"))
    if not names:
        print("flash_measure: no vorex_*.png frames in " + args.folder, file=sys.stderr)
        return 2
    series = None
    for name in names:
        width, height, rows = read_png(os.path.join(args.folder, name))
        means = window_means(*cell_luminance(width, height, rows, args.grid), args.grid)
        if series is None:
            series = [[] for _ in means]
        for s, m in zip(series, means):
            s.append(m)

    frames = len(names)
    fps = args.fps
    # Per window and frame: transitions completed in the second starting there.
    marks = [[0] * (frames + 1) for _ in series]
    for w, s in enumerate(series):
        for i in transitions(s):
            marks[w][i + 1] = 1
        for i in range(frames):
            marks[w][i + 1] += marks[w][i]  # running count
    span = min(fps, frames)
    worst = (0, 0, 0)  # flashes, first frame, window
    failing = []  # (first frame, last frame, most flashes, window) of each failing stretch
    for first in range(frames - span + 1):
        most, where = 0, 0
        for w in range(len(series)):
            flashes = (marks[w][first + span] - marks[w][first]) // 2
            if flashes > most:
                most, where = flashes, w
        if most > worst[0]:
            worst = (most, first, where)
        if most > MOST_FLASHES:
            if failing and failing[-1][1] == first - 1:
                f0, _, m0, w0 = failing[-1]
                failing[-1] = (f0, first, max(m0, most), w0 if m0 >= most else where)
            else:
                failing.append((first, first, most, where))

    first_frame = math.ceil(args.start * fps - 1e-9)  # as vorexcap counts a decimal time

    def at(frame):
        return (first_frame + frame) / fps

    print("flash_measure: %d frames of %dx%d at %d fps, %.3f s to %.3f s, %d quarter-sized windows" %
          (frames, width, height, fps, at(0), at(frames - 1), len(series)))
    for f0, f1, most, w in failing:
        # The seconds that fail start from f0 to f1: together they cover this.
        print("  fails from %.3f s to %.3f s: up to %d flashes in one second, %s" %
              (at(f0), at(f1 + span), most, window_name(w, args.grid)))
    print("worst: %d flashes in the second from %.3f s, %s" %
          (worst[0], at(worst[1]), window_name(worst[2], args.grid)))
    passed = not failing
    print("PASS" if passed else "FAIL")
    return 0 if passed else 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (OSError, ValueError, zlib.error) as error:
        # Frames that cannot be read are no verdict: not a FAIL.
        print("flash_measure: %s" % error, file=sys.stderr)
        sys.exit(2)
