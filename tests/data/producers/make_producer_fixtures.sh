#!/bin/sh
# Regenerates the files of two more independent producers, each decompressed
# by mutool clean into a classic cross-reference table, with the one blank
# line mutool writes before "trailer" removed:
# - mutool_create.pdf: mutool create from mutool_create.txt (a red square and
#   a line of Helvetica);
# - pillow_gray.pdf: a 32 x 32 grey ramp saved as PDF by Pillow (Debian's
#   python3).
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
clean() {
  mutool clean -d "$1" "$tmp/clean.pdf"
  python3 -c "import sys; b=open(sys.argv[1],'rb').read(); open(sys.argv[2],'wb').write(b.replace(b'\n\ntrailer', b'\ntrailer'))" \
    "$tmp/clean.pdf" "$2"
}
mutool create -o "$tmp/mutool.pdf" mutool_create.txt
clean "$tmp/mutool.pdf" mutool_create.pdf
/usr/bin/python3 -c "from PIL import Image; Image.linear_gradient('L').resize((32, 32)).save('$tmp/pillow.pdf')"
clean "$tmp/pillow.pdf" pillow_gray.pdf
rm -rf "$tmp"
