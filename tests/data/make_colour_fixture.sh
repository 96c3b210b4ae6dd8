#!/bin/sh
# Regenerates reportlab_gs_colours.pdf: a page drawn by reportlab (RGB fill,
# CMYK stroke, gray fill, Helvetica text), rewritten by Ghostscript's pdfwrite
# and decompressed by mutool clean into a classic cross-reference table. The
# one blank line mutool writes before "trailer" is removed, since the
# cross-reference reader takes the line after the last entry as "trailer".
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
(cd "$tmp" && /usr/bin/python3 "$OLDPWD/make_colour_fixture_reportlab.py")
gs -q -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -dCompressPages=false -sOutputFile="$tmp/gs.pdf" "$tmp/reportlab-plain.pdf"
mutool clean -d "$tmp/gs.pdf" "$tmp/clean.pdf"
python3 -c "import sys; b=open(sys.argv[1],'rb').read(); open(sys.argv[2],'wb').write(b.replace(b'\n\ntrailer', b'\ntrailer'))" \
  "$tmp/clean.pdf" reportlab_gs_colours.pdf
rm -rf "$tmp"
