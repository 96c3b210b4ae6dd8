#!/usr/bin/env python3
"""Makes the fax fixtures: a bilevel test bitmap (fax_source.pbm) and its
CCITT encodings by libtiff (fax_g4.bin: Group 4 / T.6, fax_g3_1d.bin: Group 3
one-dimensional Modified Huffman with an EOL before every row).

Run from this folder; needs libtiff-tools (tiffcp). The bitmap is written as
an uncompressed TIFF, recompressed with `tiffcp -c g4` and `tiffcp -c g3:1d`
as one strip, and the strip bytes are cut out of the TIFF files.
"""
import random
import struct
import subprocess
import tempfile
import os

WIDTH, HEIGHT = 2900, 48


def bitmap():
    rnd = random.Random(1728)
    rows = []
    for y in range(HEIGHT):
        row = [0] * WIDTH
        kind = y % 8
        if kind == 0:
            pass  # all white
        elif kind == 1:
            row = [1] * WIDTH  # all black
        elif kind == 2:
            row = [(x + y) % 2 for x in range(WIDTH)]  # single-pixel runs
        elif kind == 3:
            row = [1 if (x // 9 + y // 8) % 2 else 0 for x in range(WIDTH)]  # stripes
        elif kind == 4:
            row = [1 if ((x + y * 3) // 9) % 2 else 0 for x in range(WIDTH)]  # shifted stripes
        else:
            x, colour = 0, rnd.randrange(2)
            while x < WIDTH:
                run = rnd.choice([rnd.randrange(1, 8), rnd.randrange(1, 70), rnd.randrange(60, 1800),
                                  rnd.randrange(1700, 2900)])
                for i in range(x, min(WIDTH, x + run)):
                    row[i] = colour
                x += run
                colour ^= 1
        rows.append(row)
    return rows


def pack(rows):
    out = bytearray()
    for row in rows:
        for i in range(0, WIDTH, 8):
            byte = 0
            for bit in range(8):
                byte <<= 1
                if i + bit < WIDTH and row[i + bit]:
                    byte |= 1
            out.append(byte)
    return bytes(out)


def write_tiff(path, data):
    # Little-endian, one strip, MinIsWhite (1 = black), uncompressed.
    entries = [(256, 3, WIDTH), (257, 3, HEIGHT), (258, 3, 1), (259, 3, 1), (262, 3, 0),
               (273, 4, 0), (277, 3, 1), (278, 3, HEIGHT), (279, 4, len(data))]
    ifd_offset = 8
    data_offset = ifd_offset + 2 + 12 * len(entries) + 4
    ifd = struct.pack('<H', len(entries))
    for tag, typ, value in entries:
        if tag == 273:
            value = data_offset
        if typ == 3:
            ifd += struct.pack('<HHIHH', tag, typ, 1, value, 0)
        else:
            ifd += struct.pack('<HHII', tag, typ, 1, value)
    ifd += struct.pack('<I', 0)
    with open(path, 'wb') as f:
        f.write(b'II*\x00' + struct.pack('<I', ifd_offset) + ifd + data)


def strip(path):
    blob = open(path, 'rb').read()
    assert blob[:2] == b'II'
    (ifd,) = struct.unpack_from('<I', blob, 4)
    (count,) = struct.unpack_from('<H', blob, ifd)
    tags = {}
    for i in range(count):
        tag, typ, n, value = struct.unpack_from('<HHII', blob, ifd + 2 + 12 * i)
        if typ == 3:
            value &= 0xFFFF
        tags[tag] = (n, value)
    assert tags[273][0] == 1, 'one strip expected'
    return blob[tags[273][1]:tags[273][1] + tags[279][1]]


def main():
    data = pack(bitmap())
    with open('fax_source.pbm', 'wb') as f:
        f.write(b'P4\n%d %d\n' % (WIDTH, HEIGHT) + data)
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, 'raw.tif')
        write_tiff(raw, data)
        for name, compression in (('fax_g4.bin', 'g4'), ('fax_g3_1d.bin', 'g3:1d')):
            out = os.path.join(tmp, name + '.tif')
            subprocess.check_call(['tiffcp', '-c', compression, '-r', str(HEIGHT), raw, out])
            with open(name, 'wb') as f:
                f.write(strip(out))


if __name__ == '__main__':
    main()
