#!/usr/bin/env python3
"""Wraps the inputs of the other fuzz targets as one-page whole files for the
document target, so that its fuzzing starts from every shape of font, graphics
state, function, shading, XObject, content and encoded stream that the smaller
targets have reached, inside a complete file.

    fuzz/wrap_seeds.py OUT [TARGET=FOLDER ...]

Each TARGET=FOLDER wraps the inputs in FOLDER as target TARGET reads them
(fuzz/README.md) into OUT, one file "wrapped-<target>-<name>" per input.
Without TARGET=FOLDER the committed seeds fuzz/corpus/<target> of every other
target are wrapped. Rerun it (fuzz/wrap_seeds.py fuzz/corpus/document) after
changing the seeds or this script, and commit the output; scripts/fuzz.sh also
wraps the corpora grown by earlier fuzzing runs on the same machine."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Targets whose input is object bodies cut at NUL bytes, how many bodies they
# cut, and how a page uses object 1: its resources and its content.
BODIES = {
    "font": (3, "/Font << /F1 1 0 R >>", b"BT /F1 12 Tf 10 10 Td (AB) Tj ET"),
    "extgstate": (4, "/ExtGState << /GS1 1 0 R >>", b"/GS1 gs 0 0 m 10 10 l S"),
    "function": (4, "/ColorSpace << /CS1 [/Separation /Spot /DeviceRGB 1 0 R] >>", b"/CS1 cs 0.5 scn 0 0 9 9 re f"),
    "shading": (5, "/Shading << /Sh1 1 0 R >>", b"/Sh1 sh"),
    "xobject": (4, "/XObject << /X1 1 0 R >>", b"/X1 Do"),
}
# Decoder targets: the encoded bytes become a content stream with the filter.
FILTERS = {"flate": "/FlateDecode", "lzw": "/LZWDecode", "runlength": "/RunLengthDecode", "ascii85": "/ASCII85Decode"}
# Object 1 of the shading target is read as a shading and as a pattern; a page
# names it as what it is.
PATTERN = ("/Pattern << /P1 1 0 R >>", b"/Pattern cs /P1 scn 0 0 9 9 re f")
# Every page also has the font /F1 that the content seeds name.
HELVETICA = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"


def stream(entries, data):
    return b"<< " + entries + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def document(bodies, resources, contents):
    """A classic file: the given bodies as objects 1..n, then Helvetica (as
    /F1 unless the resources name a font), the catalog, the page tree, the
    page and its content streams."""
    bodies = list(bodies)
    if b"/Font" not in resources:
        bodies.append(HELVETICA)
        resources += b" /Font << /F1 %d 0 R >>" % len(bodies)
    first = len(bodies) + 1
    content_refs = []
    for index, content in enumerate(contents):
        content_refs.append(b"%d 0 R" % (first + 3 + index))
    bodies.append(b"<< /Type /Catalog /Pages %d 0 R >>" % (first + 1))
    bodies.append(b"<< /Type /Pages /Kids [%d 0 R] /Count 1 >>" % (first + 2))
    bodies.append(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 200 200] /Resources << " % (first + 1) +
                  resources + b" >> /Contents [" + b" ".join(content_refs) + b"] >>")
    bodies.extend(contents)
    out = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3 wrapped fuzz input\n"
    offsets = []
    for number, body in enumerate(bodies, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(bodies) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(bodies) + 1, first, xref)
    return out


def cut_bodies(data, count):
    """The bodies as the target cuts them: at NUL bytes, up to count, the
    missing ones "<< >>"."""
    pieces = data.split(b"\x00", count - 1)
    return pieces + [b"<< >>"] * (count - len(pieces))


def wrap(target, data):
    if target in BODIES:
        count, resources, content = BODIES[target]
        bodies = cut_bodies(data, count)
        if target == "shading" and b"/PatternType" in bodies[0]:
            resources, content = PATTERN
        return document(bodies, resources.encode(), [stream(b"", content)])
    if target in FILTERS:
        return document([], b"", [stream(b"/Filter " + FILTERS[target].encode(), data)])
    if target == "content":
        first, _, second = data.partition(b"\xff")
        streams = [stream(b"", first)] + ([stream(b"", second)] if second else [])
        return document([], b"", streams)
    if target == "stream":
        return document([], b"", [b"<<" + data])
    if target == "ccitt":
        if len(data) < 6:
            return None
        k = data[0] - 256 if data[0] > 127 else data[0]
        columns = (data[1] << 10 | data[2] << 2) if data[1] & 0x80 else (data[1] << 8 | data[2]) % 4000
        rows = (data[3] << 8 | data[4]) % (70000 if data[1] & 0x40 else 300)
        image = stream(b"/Type /XObject /Subtype /Image /Width %d /Height %d /BitsPerComponent 1 "
                       b"/ColorSpace /DeviceGray /Filter /CCITTFaxDecode "
                       b"/DecodeParms << /K %d /Columns %d /Rows %d >>" % (columns, rows, k, columns, rows), data[5:])
        return document([image], b"/XObject << /Im1 1 0 R >>", [stream(b"", b"q 9 0 0 9 0 0 cm /Im1 Do Q")])
    return None


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    out = argv[1]
    pairs = [arg.split("=", 1) for arg in argv[2:]]
    if not pairs:
        corpus = os.path.join(HERE, "corpus")
        pairs = [(name, os.path.join(corpus, name)) for name in sorted(os.listdir(corpus)) if name != "document"]
    os.makedirs(out, exist_ok=True)
    written = 0
    for target, folder in pairs:
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if not os.path.isfile(path):
                continue
            with open(path, "rb") as f:
                wrapped = wrap(target, f.read())
            if wrapped is None:
                continue
            with open(os.path.join(out, "wrapped-%s-%s" % (target, name)), "wb") as f:
                f.write(wrapped)
            written += 1
    print("wrap_seeds: %d files in %s" % (written, out))


if __name__ == "__main__":
    main(sys.argv)
