#!/usr/bin/env python3
"""The pictures of the sample run, drawn by backprop-plot into the current folder, checked
as images: each PNG whole (its chunks' CRCs, a whole zlib stream of pixels) and of its
size, each SVG well-formed, of its size, with its title and the texts it must show, the
run's own numbers among them, taken from the checked tables of tests/fixtures/plot/.
For plot_test.sh, which draws them first.

    python3 tests/sample_pictures.py"""
import os
import re
import struct
import sys
import zlib
import xml.etree.ElementTree as tree

tests = os.path.dirname(os.path.abspath(__file__))


def check_png(name, size):
    data = open(name, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", name + ": no PNG signature"
    at, kinds, image = 8, [], b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert zlib.crc32(kind + body) == crc, f"{name}: bad CRC in {kind}"
        kinds.append(kind)
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
            assert (width, height) == size, f"{name}: {width} by {height}, not {size}"
        if kind == b"IDAT":
            image += body
        at += 12 + length
    assert kinds[0] == b"IHDR" and kinds[-1] == b"IEND", f"{name}: chunks {kinds}"
    zlib.decompress(image)  # the pixels are a whole zlib stream


SVG = "{http://www.w3.org/2000/svg}"


def check_svg(name, size, title, texts):
    root = tree.parse(name).getroot()  # fails on XML that is not well-formed
    assert root.tag == SVG + "svg", f"{name}: root {root.tag}"
    assert (root.get("width"), root.get("height")) == size, f"{name}: {root.attrib}"
    assert root.find(SVG + "title").text == title, f"{name}: title {root.find(SVG + 'title').text}"
    drawn = "".join(root.itertext())
    for words in [title] + texts:
        assert words in drawn, f"{name}: {words!r} is not drawn"


# The run's own numbers, from its checked tables: passes, iterations, each layer's
# largest weight and a final output.
def rows(name):
    lines = open(os.path.join(tests, "fixtures", "plot", "sample-" + name)).read().split("\n")
    return [line.split("\t") for line in lines[1:] if line]


passes = rows("backprop-error.tsv")
weights = rows("backprop-weights.tsv")
largest = {layer: max(abs(float(row[5])) for row in weights if row[0] == layer)
           for layer in ("middle", "output")}
error_title = (f"Error of each pass: {len(passes)} passes, training complete after "
               f"{int(passes[-1][1]) + 1} iterations")
final_output = f"{float(rows('backprop-responses.tsv')[-1][3]):.2f}"
# The completion bound, from backprop's shape header.
shape = open(os.path.join(tests, "..", "backprop", "shape.hpp")).read()
completion_bound = re.search(r"#define BACKPROP_COMPLETION_BOUND (\S+)", shape).group(1)

try:
    check_png("backprop-error.png", (1200, 800))
    check_png("backprop-weights.png", (1500, 640))
    check_png("backprop-responses.png", (1200, 800))
    check_svg("backprop-error.svg", ("1200", "800"),
              error_title,
              ["pass total", "pattern 0 (A)", "pattern 9 (J)",
               f"completion bound ({completion_bound} a pattern)"])
    check_svg("backprop-weights.svg", ("1500", "640"),
              "backprop: the final weights (white positive, black negative; a square's area "
              "is the weight's size)",
              ["middle neurode 3", f"largest weight in this layer: {largest['middle']:.3f}",
               f"largest weight in this layer: {largest['output']:.3f}"])
    check_svg("backprop-responses.svg", ("1200", "800"),
              "backprop: the final response to each pattern (a square's darkness is the "
              "output, from white 0 to black 1)",
              ["pattern 0 (A)", "pattern 9 (J)", "desired outputs", "final outputs", final_output])
except (AssertionError, tree.ParseError, zlib.error) as problem:
    print(problem)
    sys.exit(1)
