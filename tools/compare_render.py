#!/usr/bin/python3
"""Compares what vexpdf delivers with what an independent renderer draws.

For each PDF file, every page is drawn twice at the same resolution: from the
SVG that `vexpdf svg` writes (rendered with rsvg-convert, Debian's
librsvg2-bin) and from the PDF itself (pdftoppm, poppler). Both are put on
white and compared pixel by pixel:

- differ: the share of pixels whose largest channel difference is above the
  threshold (default 48 of 255);
- mad: the mean absolute difference over all channels, 0 to 255.

Glyph shapes and advances cannot match (the library delivers text as bytes
and a font name, and the SVG host spaces glyphs by a typical width), so a page
with text is judged loosely and a page without text strictly:

    verdict "ok" when differ <= 2% (no text) or <= 12% (text), else "differs".

    tools/compare_render.py [--vexpdf build/release/vexpdf] [--dpi 72] FILE.pdf...

Needs Debian's python3-pil, librsvg2-bin and poppler-utils. Prints a Markdown
table; exits 0 unless a tool fails to run.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops


def run(argv, **kwargs):
    return subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kwargs)


def on_white(path):
    image = Image.open(path).convert("RGBA")
    white = Image.new("RGBA", image.size, (255, 255, 255, 255))
    return Image.alpha_composite(white, image).convert("RGB")


def compare(ours, theirs, threshold):
    width = min(ours.width, theirs.width)
    height = min(ours.height, theirs.height)
    if width == 0 or height == 0:
        return 1.0, 255.0
    a = ours.crop((0, 0, width, height))
    b = theirs.crop((0, 0, width, height))
    diff = ImageChops.difference(a, b)
    total = width * height
    channels = diff.split()
    largest = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2])
    histogram = largest.histogram()
    differ = sum(histogram[threshold + 1:]) / total
    mad = sum(sum(i * n for i, n in enumerate(c.histogram())) for c in channels) / (3 * total)
    # Pages whose sizes disagree count the missing strip as different.
    extra = max(ours.width, theirs.width) * max(ours.height, theirs.height) - total
    differ = (differ * total + extra) / (total + extra)
    return differ, mad


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="+")
    parser.add_argument("--vexpdf", default="build/release/vexpdf")
    parser.add_argument("--dpi", type=int, default=72)
    parser.add_argument("--threshold", type=int, default=48)
    parser.add_argument("--extra", nargs="*", default=[], help="extra vexpdf svg arguments, such as --tolerant")
    args = parser.parse_args()
    for tool in ("rsvg-convert", "pdftoppm"):
        if shutil.which(tool) is None:
            print("compare_render: %s is missing" % tool, file=sys.stderr)
            return 2

    print("| file | page | text | differ | mad | verdict |")
    print("|---|---|---|---|---|---|")
    work = tempfile.mkdtemp(prefix="vexpdf-compare-")
    try:
        for pdf in args.files:
            name = os.path.basename(pdf)
            out = os.path.join(work, name + ".svg.d")
            result = run([args.vexpdf, "svg", pdf, "-o", out] + args.extra)
            pages = sorted((int(f[5:-4]), f) for f in os.listdir(out) if f.startswith("page-")) if os.path.isdir(
                out) else []
            if not pages:
                last = result.stdout.strip().splitlines()[-1:] or ["no output"]
                print("| %s | - | - | - | - | not imported (%s) |" % (name, last[0]))
                continue
            for number, svg in pages:
                ours_png = os.path.join(out, "page-%d.png" % number)
                svg_path = os.path.join(out, svg)
                rendered = run(["rsvg-convert", "-d", str(args.dpi), "-p", str(args.dpi), "-o", ours_png, svg_path])
                if rendered.returncode != 0:
                    print("| %s | %d | - | - | - | rsvg-convert refused: %s |" %
                          (name, number, rendered.stderr.strip()[:80]))
                    continue
                ref_base = os.path.join(out, "ref-%d" % number)
                run(["pdftoppm", "-r", str(args.dpi), "-f", str(number), "-l", str(number), "-singlefile", "-png", pdf,
                     ref_base])
                if not os.path.exists(ref_base + ".png"):
                    print("| %s | %d | - | - | - | pdftoppm drew nothing |" % (name, number))
                    continue
                with open(svg_path, encoding="utf-8") as f:
                    has_text = "<text" in f.read()
                differ, mad = compare(on_white(ours_png), on_white(ref_base + ".png"), args.threshold)
                limit = 0.12 if has_text else 0.02
                print("| %s | %d | %s | %.2f%% | %.1f | %s |" % (name, number, "yes" if has_text else "no", differ * 100,
                                                                mad, "ok" if differ <= limit else "differs"))
            sys.stdout.flush()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
