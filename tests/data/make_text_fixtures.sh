#!/bin/sh
# Regenerates the text fixtures from independent producers:
# - groff_gs_text.pdf: a groff -ms document through Ghostscript (ps2pdf),
#   decompressed by mutool clean into a classic cross-reference table, with the
#   one blank line mutool writes before "trailer" removed (the cross-reference
#   reader takes the line after the last entry as "trailer");
# - matplotlib_type0.pdf: matplotlib's own PDF writer with a composite font,
#   as written.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
printf '%s\n' '.TL' 'A groff document' '.PP' \
  'Hello (world) from \fIgroff\fP, with caf\[e aa] and 100\(Po.' '.PP' 'Second paragraph in \fBbold\fP text.' \
  > "$tmp/g.ms"
groff -ms -Tps "$tmp/g.ms" > "$tmp/g.ps"
ps2pdf "$tmp/g.ps" "$tmp/g.pdf"
mutool clean -d "$tmp/g.pdf" "$tmp/clean.pdf"
python3 -c "import sys; b=open(sys.argv[1],'rb').read(); open(sys.argv[2],'wb').write(b.replace(b'\n\ntrailer', b'\ntrailer'))" \
  "$tmp/clean.pdf" groff_gs_text.pdf
/usr/bin/python3 make_text_fixtures_mpl.py
rm -rf "$tmp"
