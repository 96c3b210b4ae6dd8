#!/usr/bin/env python3
"""Compares what vexpdf delivers per page with what `mutool trace` draws.

For each PDF file, counts per page the filled paths, stroked paths, clips,
images and text strings in `vexpdf trace --json --tolerant` and in
`mutool trace`, and prints one row per page with both sets of figures and
the kinds that differ. Exit status 1 when a file fails to import or any
figure differs.

    tools/compare_mutool.py --vexpdf build/asan/vexpdf FILE.pdf ...

With --expectations, mutool's side comes from a file written earlier, so
that mutool need not be installed; --live also runs mutool, when it is on
the PATH, and reports where it no longer gives the recorded figures:

    tools/compare_mutool.py --vexpdf build/asan/vexpdf \\
        --expectations tests/data/tolerant/mutool-counts.json

--write-expectations FILE runs mutool on the files given and (re)writes
FILE, keeping the notes it already holds. A file's entry there has
  "mutool":      one object of counts per page;
  "differences": known differences, each {"page", "kind", "vexpdf",
                 "reason"}: vexpdf's figure there is expected to be the
                 one given, for the reason given;
  "failure":     {"reason", "why"}: the import is expected to fail with
                 this reason (a feature not built yet). A file that
                 imports after all is compared as any other, and said so.

How the two sides are counted:
  vexpdf  PaintPath fill=1 shading=0 (filled), PaintPath stroke=1 (stroked;
          "B" counts in both), SetClip (clips), PaintImage (images),
          ShowText (text strings), split at BeginPage.
  mutool  <fill_path>, <stroke_path>, <clip_path>/<clip_stroke_path>,
          <fill_image>/<fill_image_mask>, <fill_text>/<stroke_text>/
          <clip_text>/<ignore_text>, split at <page>.
Known reasons for differences: mutool groups the glyphs of several text
operators (and of the strings of one TJ array) into one text element, and
splits one operator at font changes, where vexpdf delivers one ShowText per
string; it turns "sh" into <fill_shade> (not counted) where vexpdf paints a
path, and a path filled with a shading pattern into <clip_path> and
<fill_shade> where vexpdf paints the path once; it draws the cells of tiling
patterns, which reach the host as an empty paint; and it clips to a form's
/BBox as vexpdf does in the tolerant mode.
"""
import argparse
import json
import os
import re
import shutil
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
    """Exit status, failure reason (empty on success) and per-page counts."""
    run = subprocess.run([tool, "trace", "--json", "--tolerant", path], capture_output=True, text=True)
    pages = []
    reason = ""
    for line in run.stdout.splitlines():
        try:
            call = json.loads(line)
        except ValueError:
            continue
        op = call.get("op")
        if op is None and "result" in call:
            reason = call.get("reason", call.get("statusName", ""))
        elif op == "BeginPage":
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
    if run.returncode != 0 and not reason:
        reason = (run.stderr.strip().splitlines() or [f"exit {run.returncode}"])[-1]
    return run.returncode, reason, pages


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


def compare(name, code, reason, ours, theirs, entry, out):
    """Prints the rows of one file; returns the number of unexplained differences."""
    failure = entry.get("failure")
    if code != 0:
        if failure and failure.get("reason") == reason:
            out.append(f"{name}\t-\texpected failure: {reason} ({failure.get('why', '')})")
            return 0
        out.append(f"{name}\t-\timport failed: {reason}")
        return 1
    faults = 0
    if failure:
        out.append(f"{name}\t-\timports although a failure ({failure.get('reason')}) is recorded: compared")
    if len(ours) != len(theirs):
        out.append(f"{name}\t-\tpage counts differ: vexpdf {len(ours)}, mutool {len(theirs)}")
        faults += 1
    known = {(d["page"], d["kind"]): d for d in entry.get("differences", [])}
    used = set()
    for number, (a, b) in enumerate(zip(ours, theirs), start=1):
        notes = []
        for kind in KINDS:
            note = known.get((number, kind))
            if note is not None:
                used.add((number, kind))
            if a[kind] == b[kind]:
                if note is not None:
                    notes.append(f"{kind}: recorded difference no longer occurs")
                    faults += 1
            elif note is not None and note.get("vexpdf") == a[kind]:
                notes.append(f"{kind}: known ({note['reason']})")
            else:
                notes.append(f"{kind}: DIFFERS")
                faults += 1
        cells = "\t".join(f"{a[k]}/{b[k]}" for k in KINDS)
        out.append(f"{name}\t{number}\t{cells}\t{'; '.join(notes) or '-'}")
    for page, kind in sorted(set(known) - used):
        out.append(f"{name}\t{page}\trecorded difference for {kind} on a page that does not exist")
        faults += 1
    return faults


def header():
    return "file\tpage\t" + "\t".join(f"{k}(vex/mu)" for k in KINDS) + "\tnotes"


def load_expectations(path):
    with open(path, encoding="utf-8") as stream:
        return json.load(stream)


def write_expectations(path, files):
    old = load_expectations(path) if os.path.exists(path) else {}
    version = subprocess.run(["mutool", "-v"], capture_output=True, text=True)
    result = {"_about": {
        "what": "per-page counts of `mutool trace` for each file, written by tools/compare_mutool.py "
                "--write-expectations; differences and failures are notes kept by hand",
        "mutool": (version.stderr or version.stdout).strip()}}
    for path_given in sorted(files, key=os.path.basename):
        name = os.path.basename(path_given)
        entry = {"mutool": mutool_counts(path_given)}
        for key in ("differences", "failure"):
            if key in old.get(name, {}):
                entry[key] = old[name][key]
        result[name] = entry
    text = json.dumps(result, indent=1)
    # One line per page's counts and per recorded difference.
    text = re.sub(r"\{\n\s+(\"(?:fill|page)\"[^{}]*?)\n\s*\}",
                  lambda m: "{" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "}", text)
    with open(path, "w", encoding="utf-8") as stream:
        stream.write(text + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vexpdf", default="build/asan/vexpdf", help="the vexpdf command-line host")
    parser.add_argument("--expectations", help="compare with mutool's counts recorded in this file")
    parser.add_argument("--live", action="store_true", help="with --expectations: also run mutool when installed")
    parser.add_argument("--write-expectations", metavar="FILE", help="record mutool's counts of the files in FILE")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    if args.write_expectations:
        write_expectations(args.write_expectations, args.files)
        return 0
    out = [header()]
    faults = 0
    if args.expectations:
        expectations = load_expectations(args.expectations)
        directory = os.path.dirname(os.path.abspath(args.expectations))
        live = args.live and shutil.which("mutool") is not None
        names = [n for n in expectations if not n.startswith("_")]
        if not names:
            out.append("no files recorded")
            faults += 1
        for name in names:
            path = os.path.join(directory, name)
            entry = expectations[name]
            code, reason, ours = vexpdf_counts(args.vexpdf, path)
            faults += compare(name, code, reason, ours, entry["mutool"], entry, out)
            if live and mutool_counts(path) != entry["mutool"]:
                out.append(f"{name}\t-\tmutool now counts differently from the recorded figures")
                faults += 1
    else:
        if not args.files:
            parser.error("no files given")
        for path in args.files:
            code, reason, ours = vexpdf_counts(args.vexpdf, path)
            faults += compare(path, code, reason, ours, mutool_counts(path), {}, out)
    print("\n".join(out))
    if faults:
        print(f"{faults} unexplained difference(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
