#!/bin/bash
# Regenerates the small real-producer files of the tolerant reader's tests.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
printf '%%!PS\n/Helvetica findfont 20 scalefont setfont 72 720 moveto (Hello) show 100 100 moveto 200 200 lineto stroke showpage\n' >"$work/a.ps"
ps2pdf "$work/a.ps" gs.pdf
pdftocairo -pdf gs.pdf cairo.pdf
mutool clean gs.pdf mutool.pdf
printf 'hello\n' | groff -Tpdf >groff.pdf
/usr/bin/python3 - <<'PY'
from reportlab.pdfgen import canvas
c = canvas.Canvas('reportlab.pdf'); c.drawString(100, 750, 'Hello'); c.line(0, 0, 100, 100); c.save()
import matplotlib; matplotlib.use('Agg'); import matplotlib.pyplot as plt
plt.plot([1, 2, 3]); plt.savefig('mpl.pdf')
from PIL import Image; Image.new('RGB', (20, 20), (255, 0, 0)).save('pil.pdf')
PY
convert -size 20x20 xc:green "$work/g.png"
img2pdf "$work/g.png" -o img2pdf.pdf
rm -rf "$work"
