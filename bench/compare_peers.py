#!/usr/bin/env python3
"""Whole-process timings of vexpdf against mutool on generated documents.

Writes path-only documents (with --kinds all also pages of text operators,
pages of colour operators, and the same colour pages in an ICC-based space)
of 1 to 10,000 pages, plain and Flate-compressed, then runs `vexpdf trace
--json`, `vexpdf check`, `mutool trace` and `mutool draw -F stext -o /dev/null`
on each, alternating the commands, and prints the median wall time of each
with the ratios vexpdf / mutool.

Two more tables follow. For each Flate document, `vexpdf check` against zlib
alone inflating the same streams (bench/inflate_streams, built with the
release preset and linked as vexpdf is, alternating with the others). For the documents of the largest page count, the peak memory
of `vexpdf check` and `vexpdf trace --json`: the peak resident set (as
/usr/bin/time -v reports it) and, sampled from /proc/PID/status, its largest
heap part (RssAnon) and mapped-file part (RssFile), beside the file's size.

    bench/compare_peers.py --vexpdf build/release/vexpdf [--pages 1,100,10000] [--runs 5] [--kinds all]

Needs mutool (Debian's mupdf-tools).

How a run is timed: as hyperfine -N does it, by bench/spawn_time (built with
the release preset, found beside vexpdf), one call per run. It reads a
monotonic clock right before posix_spawn of the command and right after waitpid
returns, and prints the difference, so neither its own start-up nor anything of
Python's is counted; the command's standard input, output and error are
/dev/null. The commands alternate, run by run, after one warm-up run of each on
every document: --runs rounds, and more until a document's runs add up to
--min-time seconds (so a one-page document gets a few dozen). Where spawn_time
is missing the script times os.posix_spawn and os.wait4 itself with
time.perf_counter_ns right around them, which here adds about a quarter of a
millisecond to every run.
"""

import argparse
import gc
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zlib

from classic_pdf import pdf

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


def text_content(page: int) -> bytes:
    """About 2,000 text operators: text objects with strings, arrays and spacing."""
    out = []
    n = 0
    i = 0
    while n < OPERATORS_PER_PAGE:
        x = (i * 7 + page) % 500 + 0.25
        y = (i * 13 + page * 3) % 700 + 0.5
        out.append(b"BT /F1 %d Tf %.2f TL %.2f %.2f Td (Line %d of page %d) Tj\n" % (8 + i % 6, 12.5, x, y, i, page))
        out.append(b"[(Kern) -120 (ed w) 30 (ords)] TJ %.2f Tc %.2f Tw T* (next \\(line\\)) ' ET\n" %
                   (i % 3 * 0.1, i % 4 * 0.25))
        n += 5 + 4
        i += 1
    return b"".join(out)


def colour_content(page: int) -> bytes:
    """About 2,000 colour operators (device shortcuts and a named space) with the fills they colour."""
    out = []
    n = 0
    i = 0
    while n < OPERATORS_PER_PAGE:
        x = (i * 7 + page) % 500 + 0.25
        y = (i * 13 + page * 3) % 700 + 0.5
        out.append(b"%.3f %.3f %.3f rg %.3f G %.2f %.2f 20 10 re f\n" % (i % 10 / 10, i % 7 / 7, 0.5, i % 5 / 5, x, y))
        out.append(b"0 %.2f 0 %.2f k %.2f 0 0 0 K /CS0 cs %.3f %.3f %.3f sc %.3f g\n" %
                   (i % 4 / 4, i % 9 / 9, i % 3 / 3, i % 8 / 8, 0.25, 0.75, i % 6 / 6))
        n += 4 + 2 + 2 + 2
        i += 1
    return b"".join(out)


def icc_content(page: int) -> bytes:
    """The colour operators of colour_content in an ICC-based space, whose colours "scn" sets."""
    return colour_content(page).replace(b" sc ", b" scn ")


# The stand-in for an RGB profile: 3,144 bytes, the size of a common sRGB
# profile. It is no valid profile, so readers that parse profiles fall back on
# their own default space; vexpdf passes the bytes on, and its trace names them
# by a digest with every colour set in the space.
ICC_BYTES = bytes((i * 131 + 7) % 251 for i in range(3144))

KINDS = {"paths": path_content, "text": text_content, "colour": colour_content, "icc": icc_content}


def build_pdf(pages: int, flate: bool, content) -> bytes:
    objects = []  # index i holds object i + 1

    def add(body: bytes) -> int:
        objects.append(body)
        return len(objects)

    catalog = add(b"")  # filled below
    tree = add(b"")
    font = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    if content is icc_content:
        profile = add(b"<< /N 3 /Alternate /DeviceRGB /Length %d >>\nstream\n" % len(ICC_BYTES) + ICC_BYTES +
                      b"\nendstream")
        space = add(b"[/ICCBased %d 0 R]" % profile)
    else:
        space = add(b"[/CalRGB << /WhitePoint [0.9505 1 1.089] >>]")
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
    objects[tree - 1] = (b"<< /Type /Pages /MediaBox [0 0 612 792] /Resources << /Font << /F1 %d 0 R >>"
                         b" /ColorSpace << /CS0 %d 0 R >> >>"
                         b" /Count %d /Kids [%s] >>" % (font, space, pages, b" ".join(b"%d 0 R" % k for k in kids)))
    return pdf(objects, "/Root %d 0 R" % catalog)


class Timer:
    """Seconds of wall time of one run of a command (see the module's doc comment)."""

    def __init__(self, spawn_time):
        self.spawn_time = spawn_time if os.path.exists(spawn_time) else None
        if self.spawn_time is None:
            print("compare_peers: %s missing, timing with os.posix_spawn (slower by about 0.25 ms a run)" %
                  spawn_time, file=sys.stderr)
        self.null = os.open(os.devnull, os.O_RDWR)

    def __call__(self, argv) -> float:
        program = argv[0] if os.sep in argv[0] else shutil.which(argv[0])
        if program is None:
            raise RuntimeError("%s not found" % argv[0])
        if self.spawn_time is not None:
            out = subprocess.run([self.spawn_time, program] + argv[1:], stdout=subprocess.PIPE, text=True,
                                 check=True).stdout.split()
            nanoseconds, code = int(out[0]), int(out[1])
        else:
            actions = [(os.POSIX_SPAWN_DUP2, self.null, fd) for fd in (0, 1, 2)]
            gc.disable()
            start = time.perf_counter_ns()
            pid = os.posix_spawn(program, argv, os.environ, file_actions=actions)
            _, status, _ = os.wait4(pid, 0)
            nanoseconds = time.perf_counter_ns() - start
            gc.enable()
            code = os.waitstatus_to_exitcode(status)
        if code != 0:
            raise RuntimeError("%s exited %d" % (" ".join(argv), code))
        return nanoseconds / 1e9


def peak_memory(argv):
    """Peak resident set of a run as /usr/bin/time reports it, and the largest heap and mapped parts
    seen in /proc/PID/status while it runs."""
    process = subprocess.Popen(["/usr/bin/time", "-f", "%M"] + argv, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    anon = mapped = 0
    child = None
    while process.poll() is None:
        try:
            if child is None:
                with open("/proc/%d/task/%d/children" % (process.pid, process.pid)) as f:
                    found = f.read().split()
                child = int(found[0]) if found else None
            if child is not None:
                with open("/proc/%d/status" % child) as f:
                    for line in f:
                        if line.startswith("RssAnon:"):
                            anon = max(anon, int(line.split()[1]))
                        elif line.startswith("RssFile:"):
                            mapped = max(mapped, int(line.split()[1]))
        except (OSError, ValueError):
            pass
        time.sleep(0.002)
    rss = int(process.stderr.read().split()[-1])
    return rss, anon, mapped


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vexpdf", default="build/release/vexpdf")
    parser.add_argument("--mutool", default="mutool")
    parser.add_argument("--pages", default="1,100,10000")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--min-time", type=float, default=0.5,
                        help="more rounds until the runs of a document add up to this many seconds")
    parser.add_argument("--kinds", default="paths", help="paths, text, colour, icc, a comma-separated list, or all")
    parser.add_argument("--inflate", default=None, help="zlib-only helper (default: beside vexpdf, bench/inflate_streams)")
    parser.add_argument("--timer", default=None, help="one-run timer (default: beside vexpdf, bench/spawn_time)")
    parser.add_argument("--keep", help="write the documents into this folder and keep them")
    args = parser.parse_args()

    names = list(KINDS) if args.kinds == "all" else args.kinds.split(",")
    kinds = [(name, KINDS[name]) for name in names]
    inflate = args.inflate or os.path.join(os.path.dirname(args.vexpdf), "bench", "inflate_streams")
    time_command = Timer(args.timer or os.path.join(os.path.dirname(args.vexpdf), "bench", "spawn_time"))
    pages_list = [int(p) for p in args.pages.split(",")]
    flate_rows = []
    memory_rows = []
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
        for pages in pages_list:
            for flate in (False, True):
                name = os.path.join(folder, "%s-%d-%s.pdf" % (kind, pages, "flate" if flate else "plain"))
                with open(name, "wb") as f:
                    f.write(build_pdf(pages, flate, content))
                # zlib alone on a Flate document's streams takes its turn with the others.
                runs = dict(commands)
                if flate and os.path.exists(inflate):
                    runs["zlib inflate"] = lambda f: [inflate, f]
                times = {label: [] for label in runs}
                for argv in runs.values():
                    time_command(argv(name))
                measured = 0.0
                while len(times["vexpdf check"]) < args.runs or measured < args.min_time:
                    for label, argv in runs.items():
                        elapsed = time_command(argv(name))
                        times[label].append(elapsed)
                        measured += elapsed
                med = {label: statistics.median(values) for label, values in times.items()}
                print("| %s %s | %d | %.5f | %.5f | %.2f | %.5f | %.5f | %.2f |" %
                      (kind, "flate" if flate else "plain", pages, med["vexpdf trace --json"], med["mutool trace"],
                       med["vexpdf trace --json"] / med["mutool trace"], med["vexpdf check"],
                       med["mutool draw stext"], med["vexpdf check"] / med["mutool draw stext"]))
                sys.stdout.flush()
                if "zlib inflate" in med:
                    flate_rows.append((kind, pages, med["vexpdf check"], med["zlib inflate"]))
                if pages == max(pages_list):
                    for label, argv in (("check", commands["vexpdf check"]), ("trace --json", commands["vexpdf trace --json"])):
                        rss, anon, mapped = peak_memory(argv(name))
                        memory_rows.append((label, kind, flate, pages, rss, anon, mapped, os.path.getsize(name)))
                if not args.keep:
                    os.remove(name)
    if flate_rows:
        print()
        print("| document | pages | vexpdf check s | zlib inflate s | ratio |")
        print("|---|---|---|---|---|")
        for kind, pages, check, inflated in flate_rows:
            print("| %s flate | %d | %.5f | %.5f | %.2f |" % (kind, pages, check, inflated, check / inflated))
    if memory_rows:
        print()
        print("| command | document | pages | peak RSS MB | heap (RssAnon) MB | mapped (RssFile) MB | file MB |")
        print("|---|---|---|---|---|---|---|")
        for label, kind, flate, pages, rss, anon, mapped, size in memory_rows:
            print("| vexpdf %s | %s %s | %d | %.1f | %.1f | %.1f | %.1f |" %
                  (label, kind, "flate" if flate else "plain", pages, rss / 1024, anon / 1024, mapped / 1024,
                   size / 1e6))
    if not args.keep:
        os.rmdir(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
