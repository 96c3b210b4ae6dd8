#!/usr/bin/env python3
"""Whole-process timings of vexpdf against mutool on generated documents.

Writes path-only documents (and, with --kinds all, pages of text and colour
operators) of 1 to 10,000 pages, plain and Flate-compressed, then runs
`vexpdf trace --json`, `vexpdf check`, `mutool trace` and
`mutool draw -F stext -o /dev/null` on each, alternating the commands, and
prints the median wall time of each with the ratios vexpdf / mutool.

    bench/compare_peers.py --vexpdf build/release/vexpdf [--pages 1,100,10000] [--runs 5]

Needs mutool (Debian's mupdf-tools). Output of every command goes to
/dev/null; only the time is measured.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
import zlib

OPERATORS_PER_PAGE = 2000


def path_content(page: int) -> bytes:
    """About 2,000 path and state operators, varied by page so no two pages are alike."""
    out = []
    n = 0
    i = 0
    while n < OPERATORS_PER_PAGE:
        x = (i * 7 + page) % 500 + 0.25
        y = (i * 13 + page * 3) % 700 + 0.5
        out.append(b"q %d w %.2f %.2f m %.2f %.2f l %.2f %.2f %.2f %.2f %.2f %.2f c h S Q\n" %
                   (1 + i % 4, x, y, x + 10.5, y + 3, x + 1, y + 2, x + 3, y + 4.75, x + 5, y))
        out.append(b"%.3f %.3f 20 10 re f\n" % (x, y))
        out.append(b"1 0 0 1 %.1f %.1f cm %d J %d j 10 M\n" % (i % 3 * 0.5, i % 5 * 0.25, i % 3, i % 3))
        n += 10 + 3 + 6
        i += 1
    return b"".join(out)


def mixed_content(page: int) -> bytes:
    """Paths mixed with colour and text operators (for once those are interpreted)."""
    out = []
    n = 0
    i = 0
    while n < OPERATORS_PER_PAGE:
        x = (i * 7 + page) % 500 + 0.25
        y = (i * 13 + page * 3) % 700 + 0.5
        out.append(b"%.3f %.3f %.3f rg %.2f %.2f 20 10 re f\n" % (i % 10 / 10, i % 7 / 7, 0.5, x, y))
        out.append(b"0 0 0 1 K %.2f %.2f m %.2f %.2f l S\n" % (x, y, x + 30, y + 5))
        out.append(b"BT /F1 12 Tf %.2f %.2f Td (Line %d of page %d) Tj ET\n" % (x, y, i, page))
        n += 4 + 2 + 6 + 6
        i += 1
    return b"".join(out)


def build_pdf(pages: int, flate: bool, content) -> bytes:
    objects = []  # index i holds object i + 1

    def add(body: bytes) -> int:
        objects.append(body)
        return len(objects)

    catalog = add(b"")  # filled below
    tree = add(b"")
    font = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    kids = []
    for p in range(pages):
        data = content(p)
        if flate:
            data = zlib.compress(data, 6)
            head = b"<< /Length %d /Filter /FlateDecode >>" % len(data)
        else:
            head = b"<< /Length %d >>" % len(data)
        stream = add(head + b"\nstream\n" + data + b"\nendstream")
        kids.append(add(b"<< /Type /Page /Parent %d 0 R /Contents %d 0 R >>" % (tree, stream)))
    objects[catalog - 1] = b"<< /Type /Catalog /Pages %d 0 R >>" % tree
    objects[tree - 1] = (b"<< /Type /Pages /MediaBox [0 0 612 792] /Resources << /Font << /F1 %d 0 R >> >>"
                         b" /Count %d /Kids [%s] >>" % (font, pages, b" ".join(b"%d 0 R" % k for k in kids)))
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, catalog, xref)
    return bytes(out)


def time_command(argv) -> float:
    start = time.perf_counter()
    result = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        raise RuntimeError("%s exited %d" % (" ".join(argv), result.returncode))
    return elapsed


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vexpdf", default="build/release/vexpdf")
    parser.add_argument("--mutool", default="mutool")
    parser.add_argument("--pages", default="1,100,10000")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--kinds", choices=["paths", "all"], default="paths")
    parser.add_argument("--keep", help="write the documents into this folder and keep them")
    args = parser.parse_args()

    kinds = [("paths", path_content)]
    if args.kinds == "all":
        kinds.append(("mixed", mixed_content))
    folder = args.keep or tempfile.mkdtemp(prefix="vexpdf-bench-")
    os.makedirs(folder, exist_ok=True)

    commands = {
        "vexpdf trace --json": lambda f: [args.vexpdf, "trace", f, "--json"],
        "mutool trace": lambda f: [args.mutool, "trace", f],
        "vexpdf check": lambda f: [args.vexpdf, "check", "--jobs", "1", f],
        "mutool draw stext": lambda f: [args.mutool, "draw", "-F", "stext", "-o", "/dev/null", f],
    }
    print("| document | pages | trace s | mutool trace s | ratio | check s | mutool stext s | ratio |")
    print("|---|---|---|---|---|---|---|---|")
    for kind, content in kinds:
        for pages in [int(p) for p in args.pages.split(",")]:
            for flate in (False, True):
                name = os.path.join(folder, "%s-%d-%s.pdf" % (kind, pages, "flate" if flate else "plain"))
                with open(name, "wb") as f:
                    f.write(build_pdf(pages, flate, content))
                times = {label: [] for label in commands}
                for _ in range(args.runs):
                    for label, argv in commands.items():
                        times[label].append(time_command(argv(name)))
                med = {label: statistics.median(values) for label, values in times.items()}
                print("| %s %s | %d | %.4f | %.4f | %.2f | %.4f | %.4f | %.2f |" %
                      (kind, "flate" if flate else "plain", pages, med["vexpdf trace --json"], med["mutool trace"],
                       med["vexpdf trace --json"] / med["mutool trace"], med["vexpdf check"],
                       med["mutool draw stext"], med["vexpdf check"] / med["mutool draw stext"]))
                sys.stdout.flush()
                if not args.keep:
                    os.remove(name)
    if not args.keep:
        os.rmdir(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
