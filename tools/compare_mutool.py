#!/usr/bin/env python3
"""Compares what vexpdf delivers per page with what `mutool trace` draws.

For each PDF file given, counts per page the filled paths, stroked paths,
clips, images and text strings in `vexpdf trace --json --tolerant` and in
`mutool trace`, and prints one row per page with both sets of figures and
the kinds that differ. Exit status 1 when a file fails to import or any
figure differs.

    tools/compare_mutool.py --vexpdf build/asan/vexpdf FILE.pdf ...

How the two sides are counted:
  vexpdf  PaintPath fill=1 shading=0 (filled), PaintPath stroke=1 (stroked;
          "B" counts in both), SetClip (clips), PaintImage (images),
          ShowText (text strings), split at BeginPage.
  mutool  <fill_path>, <stroke_path>, <clip_path>/<clip_stroke_path>,
          <fill_image>/<fill_image_mask>, <fill_text>/<stroke_text>/
          <clip_text>/<ignore_text>, split at <page>.
Known reasons for differences: mutool groups the glyphs of several text
operators into one text element and splits one operator at font changes;
it turns "sh" into <fill_shade> (not counted) where vexpdf paints a path;
and it clips to a form's /BBox as vexpdf does in the tolerant mode.
"""
import argparse
import json
import re
import subprocess
import sys

KINDS = ("fill", "stroke", "clip", "image", "text")

MUTOOL_TAGS = {
    "fill_path": "fill",
    "stroke_path": "stroke",
    "clip_path": "clip",
    "clip_stroke_path": "clip",
    "fill_image": "image",
    "fill_image_mask": "image",
    "fill_text": "text",
    "stroke_text": "text",
    "clip_text": "text",
    "ignore_text": "text",
}


def vexpdf_counts(tool, path):
    run = subprocess.run([tool, "trace", "--json", "--tolerant", path], capture_output=True, text=True)
    pages = []
    for line in run.stdout.splitlines():
        try:
            call = json.loads(line)
        except ValueError:
            continue
        op = call.get("op")
        if op == "BeginPage":
            pages.append(dict.fromkeys(KINDS, 0))
        elif not pages:
            continue
        elif op == "PaintPath":
            if call.get("fill") and not call.get("shading"):
                pages[-1]["fill"] += 1
            if call.get("stroke"):
                pages[-1]["stroke"] += 1
        elif op == "SetClip":
            pages[-1]["clip"] += 1
        elif op == "PaintImage":
            pages[-1]["image"] += 1
        elif op == "ShowText":
            pages[-1]["text"] += 1
    return run.returncode, (run.stderr.strip().splitlines() or [""])[-1], pages


def mutool_counts(path):
    run = subprocess.run(["mutool", "trace", path], capture_output=True, text=True)
    pages = []
    for match in re.finditer(r"<([a-z_]+)[ />]", run.stdout):
        tag = match.group(1)
        if tag == "page":
            pages.append(dict.fromkeys(KINDS, 0))
        elif pages and tag in MUTOOL_TAGS:
            pages[-1][MUTOOL_TAGS[tag]] += 1
    return pages


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vexpdf", default="build/asan/vexpdf", help="the vexpdf command-line host")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    failed = False
    print("file\tpage\t" + "\t".join(f"{k}(vex/mu)" for k in KINDS) + "\tdiffers")
    for path in args.files:
        code, message, ours = vexpdf_counts(args.vexpdf, path)
        theirs = mutool_counts(path)
        if code != 0:
            failed = True
            print(f"{path}\t-\timport failed (exit {code}): {message}")
            continue
        if len(ours) != len(theirs):
            failed = True
            print(f"{path}\t-\tpage counts differ: vexpdf {len(ours)}, mutool {len(theirs)}")
        for number, (a, b) in enumerate(zip(ours, theirs), start=1):
            differs = [k for k in KINDS if a[k] != b[k]]
            failed = failed or bool(differs)
            cells = "\t".join(f"{a[k]}/{b[k]}" for k in KINDS)
            print(f"{path}\t{number}\t{cells}\t{','.join(differs) or '-'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
