#!/usr/bin/python3
"""Makes the real image files: small PDF files written by independent
producers (img2pdf, libtiff's tiff2pdf) around images made here, and
expected.txt with what the host must receive for each, computed here from the
source pixels (or, for DCT data, from the bytes the producer was given or
wrote) without the library.

Run from this folder with Debian's python3 (PIL); needs img2pdf, tiff2pdf and
qpdf. img2pdf writes a linearized file with "trailer <<" on one line; it is
rewritten by qpdf without object streams, stream data as it was, and the
trailer dictionary moved to its own line.

expected.txt: one line per file: name, width, height, bits per component,
colour family, DCT flag, bytes per row that carry pixels, and the FNV-1a 64
digest of those row bytes bottom row first (rows may be padded on delivery;
the padding is left out).
"""
import os
import random
import subprocess
import tempfile

from PIL import Image


def fnv(data):
    h = 14695981039346656037
    for b in data:
        h ^= b
        h = (h * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return '%016x' % h


def bottom_first(data, row):
    return b''.join(data[i:i + row] for i in range(len(data) - row, -1, -row))


def normalise(src, dst):
    subprocess.run(['qpdf', '--object-streams=disable', '--stream-data=preserve', src, dst + '.tmp'], check=True)
    data = open(dst + '.tmp', 'rb').read().replace(b'\ntrailer << ', b'\ntrailer\n<< ')
    os.remove(dst + '.tmp')
    open(dst, 'wb').write(data)


def main():
    rnd = random.Random(2026)
    tmp = tempfile.mkdtemp()
    rgb = Image.new('RGB', (7, 5))
    rgb.putdata([(rnd.randrange(256), rnd.randrange(256), rnd.randrange(256)) for _ in range(35)])
    gray = Image.new('L', (9, 4))
    gray.putdata([rnd.randrange(256) for _ in range(36)])
    bw = Image.new('1', (13, 6))
    bw.putdata([rnd.randrange(2) * 255 for _ in range(78)])
    paths = {}
    for name, im, kw in [('rgb.png', rgb, {}), ('gray.png', gray, {}), ('rgb.jpg', rgb, {'quality': 90}),
                         ('rgb.tif', rgb, {}), ('bw.tif', bw, {'compression': 'group4'})]:
        paths[name] = os.path.join(tmp, name)
        im.save(paths[name], **kw)
    lines = []

    def add(name, im, family, dct=0, stream=None):
        width, height = im.size
        components = {'RGB': 3, 'L': 1, '1': 1}[im.mode]
        bits = 1 if im.mode == '1' else 8
        row = (width * components * bits + 7) // 8
        if dct:
            data, row = stream, len(stream)
            digest = fnv(data)
            lines.append('%s %d %d %d %s 1 %d %s' % (name, width, height, bits, family, row, digest))
            return
        data = im.tobytes()
        if im.mode == '1':
            # The fax decoder writes the coded bits as they are: a set bit
            # for a black run. libtiff coded PIL's bits (set for white) with
            # white runs for clear bits, and tiff2pdf says /BlackIs1 true, so
            # the host gets PIL's bytes; the bits past the width stay clear.
            pad = (8 - width % 8) % 8
            mask = (0xFF << pad) & 0xFF
            data = bytes(b & (mask if (i % row) == row - 1 else 0xFF) for i, b in enumerate(data))
        lines.append('%s %d %d %d %s 0 %d %s' % (name, width, height, bits, family, row,
                                                  fnv(bottom_first(data, row))))

    for src, out in [('rgb.png', 'img2pdf_rgb_png.pdf'), ('gray.png', 'img2pdf_gray_png.pdf'),
                     ('rgb.jpg', 'img2pdf_rgb_jpeg.pdf')]:
        raw = os.path.join(tmp, out)
        subprocess.run(['img2pdf', paths[src], '-o', raw], check=True)
        normalise(raw, out)
    add('img2pdf_rgb_png.pdf', rgb, 'DeviceRGB')
    add('img2pdf_gray_png.pdf', gray, 'DeviceGray')
    # img2pdf embeds the JPEG file unchanged.
    add('img2pdf_rgb_jpeg.pdf', rgb, 'DeviceRGB', 1, open(paths['rgb.jpg'], 'rb').read())

    subprocess.run(['tiff2pdf', '-z', '-o', 'tiff2pdf_rgb_flate.pdf', paths['rgb.tif']], check=True)
    add('tiff2pdf_rgb_flate.pdf', rgb, 'DeviceRGB')
    subprocess.run(['tiff2pdf', '-o', 'tiff2pdf_bw_g4.pdf', paths['bw.tif']], check=True)
    add('tiff2pdf_bw_g4.pdf', bw, 'DeviceGray')
    subprocess.run(['tiff2pdf', '-j', '-q', '90', '-o', 'tiff2pdf_rgb_jpeg.pdf', paths['rgb.tif']], check=True)
    # The JPEG stream tiff2pdf wrote, as qpdf reads it from the file.
    shown = subprocess.run(['qpdf', '--show-xref', 'tiff2pdf_rgb_jpeg.pdf'], check=True, capture_output=True).stdout
    jpeg = None
    for number in range(1, len(shown.splitlines()) + 1):
        body = subprocess.run(['qpdf', '--show-object=%d' % number, 'tiff2pdf_rgb_jpeg.pdf'],
                              capture_output=True).stdout
        if b'/DCTDecode' in body:
            jpeg = subprocess.run(['qpdf', '--show-object=%d' % number, '--raw-stream-data',
                                   'tiff2pdf_rgb_jpeg.pdf'], check=True, capture_output=True).stdout
            break
    add('tiff2pdf_rgb_jpeg.pdf', rgb, 'DeviceRGB', 1, jpeg)
    open('expected.txt', 'w').write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
