#!/usr/bin/python3
"""Writes the hostile files that once cost far more than their size, and the
valid file of 5,000 pages that must import, into a folder; then measures each
with /usr/bin/time -v against the vexpdf binaries given.

    bench/hostile_files.py OUT_DIR [VEXPDF ...]

Without binaries it only writes the files. For each binary and file it prints
the exit code, the check's verdict, peak resident memory and elapsed time.
"""
import os
import re
import subprocess
import sys
import zlib

from classic_pdf import pdf


def stream(entries, data):
    return b"<< %s /Length %d >>\nstream\n" % (entries, len(data)) + data + b"\nendstream"


def deflate_repeated(chunk, times, tail=b""):
    """zlib data of chunk * times + tail, compressed once: after a full flush
    every copy compresses to the same bytes."""
    c = zlib.compressobj(9)
    first = c.compress(chunk) + c.flush(zlib.Z_FULL_FLUSH)
    copy = c.compress(chunk) + c.flush(zlib.Z_FULL_FLUSH) if times > 1 else b""
    end = (c.compress(tail) + c.flush())[:-4]
    checksum = 1
    for _ in range(times):
        checksum = zlib.adler32(chunk, checksum)
    checksum = zlib.adler32(tail, checksum)
    return first + copy * (times - 1) + end + checksum.to_bytes(4, "big")


def kids_one_leaf():
    # 1,000,000 kids naming one leaf under 2,000 inherited font entries.
    fonts = b" ".join(b"/F%d 1 0 R" % i for i in range(2000))
    kids = b"3 0 R " * 1000000
    return pdf([b"<< /Type /Catalog /Pages 2 0 R >>",
                b"<< /Type /Pages /Kids [" + kids + b"] /Count 1000000 /MediaBox [0 0 1 1] /Resources << /Font << "
                + fonts + b" >> >> >>",
                b"<< /Type /Page /Parent 2 0 R >>"])


def shared_resources():
    # 5,000 pages naming /Resources 3 0 R, a dictionary of 500 fonts: valid.
    pages, fonts = 5000, 500
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               b"<< /Font << " + b" ".join(b"/F%d %d 0 R" % (i, 4 + i) for i in range(fonts)) + b" >> >>"]
    objects += [b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"] * fonts
    kids = []
    for i in range(pages):
        content = len(objects) + 1
        objects.append(stream(b"", b"0 0 m %d 10 l S" % i))
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 3 0 R /Contents %d 0 R >>"
                       % content)
        kids.append(b"%d 0 R" % len(objects))
    objects[1] = b"<< /Type /Pages /Kids [" + b" ".join(kids) + b"] /Count %d >>" % pages
    return pdf(objects)


def one_page(contents, extra_objects, resources=b"<< >>"):
    return pdf([b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources + b" /Contents ["
                + contents + b"] >>"] + extra_objects)


def padded_stream():
    # One 16 MiB stream, an empty deflate stream and padding, named 40,000 times.
    data = zlib.compress(b"")
    data += b"\n" * ((16 << 20) - len(data))
    return one_page(b"4 0 R " * 40000, [stream(b"/Filter /FlateDecode", data)])


def padded_ascii85():
    # Four spaces of ASCII85 padded with 16 MiB of line breaks, named 1,000 times.
    data = b"+<VdL" + b"\n" * (16 << 20) + b"~>"
    return one_page(b"4 0 R " * 1000, [stream(b"/Filter /ASCII85Decode", data)])


def shared_differences():
    # 20,000 fonts whose encodings name one /Differences array of 5,000 names.
    fonts = 20000
    names = b"[0 " + b" ".join(b"/g%d" % i for i in range(5000)) + b"]"
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 4 0 R >>",
               b"<< /Font << " + b" ".join(b"/F%d %d 0 R" % (i, 6 + i) for i in range(fonts)) + b" >> >>", names]
    objects += [b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences 5 0 R >> >>"] * fonts
    return pdf(objects)


def dash_saves():
    # 4,096 saves, each after a distinct dash array of 40,000 lengths.
    step = b"[" + b"1 " * 40000 + b"] 0 d q\n"
    return one_page(b"4 0 R", [stream(b"/Filter /FlateDecode", deflate_repeated(step, 4096))])


def runlength_spaces(size):
    # RunLength data of size spaces, in runs of 128, ended by its marker.
    pair = b"\x81 "
    return deflate_repeated(pair * (size // 128 // 256), 256, b"\x80")


def flate_flate_runlength():
    # Three stages: Flate, Flate, RunLength giving 1 GiB of spaces.
    inner = runlength_spaces(1 << 30)
    return one_page(b"4 0 R", [stream(b"/Filter [/FlateDecode /FlateDecode /RunLengthDecode]",
                                      zlib.compress(inner, 9))])


def flate_flate():
    # Two Flate stages giving 1 GiB of spaces.
    inner = deflate_repeated(b" " * (1 << 20), 1024)
    return one_page(b"4 0 R", [stream(b"/Filter [/FlateDecode /FlateDecode]", zlib.compress(inner, 9))])


def second_page_one_stream():
    # A second page naming one small Flate stream 160,000 times: the page decoded
    # ahead while the first is played.
    data = zlib.compress(b"0 0 m 1 1 l S\n")
    return pdf([b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << >> /Contents 5 0 R >>",
                b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << >> /Contents ["
                + b"5 0 R " * 160000 + b"] >>",
                stream(b"/Filter /FlateDecode", data)])


def leftover_operands():
    # One page naming 65,000 times a stream that leaves one operand behind:
    # the operands of a page outlive each of its streams.
    return one_page(b"4 0 R " * 65000, [stream(b"", b"1")])


def deep_saves():
    # 65,536 nested saves that are never closed: a producer's habit, valid.
    return one_page(b"4 0 R", [stream(b"/Filter /FlateDecode", zlib.compress(b"q\n" * 65536 + b"0 0 m 1 1 l S\n"))])


FILES = {
    "kids-one-leaf.pdf": kids_one_leaf,
    "shared-resources-5000.pdf": shared_resources,
    "padded-stream.pdf": padded_stream,
    "padded-ascii85.pdf": padded_ascii85,
    "shared-differences.pdf": shared_differences,
    "dash-saves.pdf": dash_saves,
    "flate-flate-runlength.pdf": flate_flate_runlength,
    "flate-flate.pdf": flate_flate,
    "deep-saves.pdf": deep_saves,
    "second-page-one-stream.pdf": second_page_one_stream,
    "leftover-operands.pdf": leftover_operands,
}


def measure(binary, path):
    run = subprocess.run(["/usr/bin/time", "-v", binary, "check", "--jobs", "1", path],
                         capture_output=True, text=True, timeout=600)
    rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
    elapsed = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)", run.stderr)
    verdict = run.stdout.strip().splitlines()[0] if run.stdout.strip() else ""
    return run.returncode, verdict, int(rss.group(1)) // 1024 if rss else -1, elapsed.group(1) if elapsed else "?"


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, make in FILES.items():
        path = os.path.join(out, name)
        if not os.path.exists(path):
            with open(path, "wb") as f:
                f.write(make())
    for binary in sys.argv[2:]:
        print(binary)
        for name in FILES:
            path = os.path.join(out, name)
            code, verdict, rss, elapsed = measure(binary, path)
            print("  %-28s %9d bytes  exit %d  %6d MB  %8s  %s" % (name, os.path.getsize(path), code, rss, elapsed,
                                                                  verdict[:90]))


if __name__ == "__main__":
    main()
