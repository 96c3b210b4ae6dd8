#!/bin/sh
# Regenerates gs_gradients.pdf: gs_gradients.ps (an axial shading painted with
# shfill, a radial shading pattern filling a triangle, a line of text) through
# Ghostscript's pdfwrite, decompressed by mutool clean into a classic
# cross-reference table, with the one blank line mutool writes before
# "trailer" removed.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
gs -q -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -o "$tmp/gs.pdf" gs_gradients.ps
mutool clean -d "$tmp/gs.pdf" "$tmp/clean.pdf"
python3 -c "import sys; b=open(sys.argv[1],'rb').read(); open(sys.argv[2],'wb').write(b.replace(b'\n\ntrailer', b'\ntrailer'))" \
  "$tmp/clean.pdf" gs_gradients.pdf
rm -rf "$tmp"
