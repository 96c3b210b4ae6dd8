#!/bin/bash
# Regenerates the small real-producer files of the tolerant reader's tests,
# then the mutool counts they are compared with (mutool-counts.json; the
# notes recorded there for known differences are kept).
#
# Classic cross-reference tables: Ghostscript, cairo, mutool, matplotlib,
# gropdf, Pillow, poppler (pdfunite, pdfseparate), ReportLab, tiff2pdf and
# img2pdf. Cross-reference and object streams: pdfTeX, dvipdfmx and qpdf.
# Each file is a few KB with, where the producer has them, several pages,
# fills, strokes, clips, an image and text.
set -euo pipefail
cd "$(dirname "$0")"
here=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/a.ps" <<'PS'
%!PS
/Helvetica findfont 20 scalefont setfont
72 720 moveto (Hello from PostScript) show
0.2 0.4 0.8 setrgbcolor 72 600 200 80 rectfill
0 setgray 3 setlinewidth 72 500 moveto 300 560 lineto 400 480 lineto stroke
gsave 300 300 100 0 360 arc clip newpath 1 0 0 setrgbcolor 200 200 200 200 rectfill grestore
gsave 100 300 translate 80 80 scale 8 8 8 [8 0 0 8 0 0]
{<00204060809fbfdf20406080a0c0e0ff406080a0c0e0ff0060809fbfdfff00208098b0c8e0f8002040a0b8d0e8ff00204060c0d8f0ff0020406080e0f8ff002040608098>}
image grestore
showpage
/Times-Roman findfont 14 scalefont setfont
72 720 moveto (Second page) show 72 700 moveto (two lines) show
0 0.6 0 setrgbcolor 100 400 moveto 200 600 300 200 400 400 curveto closepath eofill
0 0 1 setrgbcolor 1 setlinewidth 100 100 moveto 500 100 lineto 500 300 lineto closepath stroke
gsave 400 400 moveto 500 400 lineto 450 500 lineto closepath
<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [400 0 500 0]
   /Function << /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [1 1 0] /N 1 >> >> >>
matrix makepattern setpattern fill grestore
showpage
PS
ps2pdf "$work/a.ps" gs.pdf

cat >"$work/a.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<defs><clipPath id="c"><circle cx="100" cy="100" r="50"/></clipPath></defs>
<text x="10" y="20" font-family="sans-serif" font-size="14">Hi cairo</text>
<rect x="10" y="30" width="60" height="40" fill="blue"/>
<path d="M10 150 L190 180" stroke="black" stroke-width="2"/>
<rect x="50" y="50" width="150" height="150" fill="red" clip-path="url(#c)"/>
</svg>
SVG
rsvg-convert -f pdf -o cairo.pdf "$work/a.svg"

/usr/bin/python3 - "$work" <<'PY'
import sys
from PIL import Image
work = sys.argv[1]
# An 8x8 gradient for the producers that take an image file.
g = Image.new('RGB', (8, 8)); g.putdata([(x * 32, y * 32, 128) for y in range(8) for x in range(8)])
g.save(f'{work}/g.png')
# A TIFF with a white point and primaries: tiff2pdf writes a CalRGB space for it.
t = g.resize((16, 16))
t.save(f'{work}/cal.tif', tiffinfo={318: (0.3127, 0.329), 319: (0.64, 0.33, 0.3, 0.6, 0.15, 0.06)})
# Two pages of Pillow's own writer.
Image.new('RGB', (16, 16), (255, 0, 0)).save('pil.pdf', save_all=True, append_images=[Image.new('L', (16, 8), 128)])

from reportlab.pdfgen import canvas
from reportlab.lib.utils import ImageReader
c = canvas.Canvas('reportlab.pdf', pageCompression=1)
c.drawString(100, 750, 'Hello from ReportLab')
c.setFillColorRGB(0.2, 0.5, 0.3); c.rect(100, 600, 150, 80, fill=1, stroke=0)
c.setLineWidth(2); c.line(100, 550, 400, 500)
p = c.beginPath(); p.circle(300, 350, 60); c.clipPath(p, stroke=0, fill=0)
c.setFillColorRGB(1, 0, 0); c.rect(200, 250, 200, 200, fill=1, stroke=1)
c.showPage()
c.setFont('Times-Roman', 14); c.drawString(72, 720, 'Second page')
c.drawImage(ImageReader(g), 100, 400, 80, 80)
c.save()

import matplotlib; matplotlib.use('Agg')
import matplotlib.pyplot as plt
from matplotlib.backends.backend_pdf import PdfPages
with PdfPages('mpl.pdf') as pdf:
    fig, ax = plt.subplots(figsize=(3, 2))
    ax.plot([1, 3, 2]); ax.fill_between([0, 1, 2], [0, 1, 0], alpha=0.5); ax.set_title('Line')
    pdf.savefig(fig); plt.close(fig)
    # imshow writes an indexed image whose lookup table is a literal string.
    fig, ax = plt.subplots(figsize=(3, 2))
    ax.imshow([[0, 1, 2], [2, 1, 0]]); ax.set_xticks([]); ax.set_yticks([]); ax.text(0, 0, 'image')
    pdf.savefig(fig); plt.close(fig)
PY

cat >"$work/p1.txt" <<TXT
%%MediaBox 0 0 300 300
%%Font Helv Helvetica
%%Image Im0 $work/g.png
BT /Helv 18 Tf 20 260 Td (Hello from mutool) Tj ET
0 0 1 rg 20 150 100 80 re f
2 w 20 20 m 280 120 l S
q 150 150 100 100 re W n 1 0 0 rg 100 100 200 200 re f Q
q 60 0 0 60 200 20 cm /Im0 Do Q
TXT
cat >"$work/p2.txt" <<'TXT'
%%MediaBox 0 0 200 200
%%Font TiRo Times-Roman
BT /TiRo 12 Tf 20 170 Td (Second page) Tj 0 -14 Td (two lines) Tj ET
0 0.5 0 RG 20 20 m 100 150 l 180 20 l h S
TXT
mutool create -o mutool.pdf "$work/p1.txt" "$work/p2.txt"

cat >"$work/g.ms" <<'MS'
Hello from groff.
.br
\D'l 2i 0'
.br
\M[red]\D'P 1i 0 0 0.5i -1i 0'\M[]
.br
\D'c 0.5i'
.bp
Second page.
.br
\D'E 1i 0.5i'
MS
groff -Tpdf "$work/g.ms" >groff.pdf

# poppler's writer; pdfunite's /Size is smaller than the table it writes.
pdfunite mutool.pdf reportlab.pdf pdfunite.pdf
pdfseparate -f 2 -l 2 gs.pdf pdfseparate.pdf

tiff2pdf -z -o tiff2pdf.pdf "$work/cal.tif"
img2pdf "$work/g.png" -o img2pdf.pdf

# Object streams. For pdfTeX, cmr10 is mapped to the standard Times-Roman so
# that no font program is embedded (the glyphs are wrong, the counts are not).
cat >"$work/t.tex" <<'TEX'
\documentclass{article}
\pagestyle{empty}
\begin{document}
Hello from \TeX.
\vrule width 2cm height 1cm\par
\newpage
Second page.
\end{document}
TEX
(cd "$work" && pdflatex -interaction=batchmode \
  '\pdfmapline{=cmr10 Times-Roman 32 "TeXBase1Encoding ReEncodeFont" <8r.enc}\input{t}' >/dev/null &&
  cp t.pdf "$here/pdftex.pdf")
(cd "$work" && latex -interaction=batchmode t.tex >/dev/null && dvipdfmx -q -o "$here/dvipdfmx.pdf" t.dvi)
qpdf --object-streams=generate reportlab.pdf qpdf.pdf

/usr/bin/python3 ../../../tools/compare_mutool.py --write-expectations mutool-counts.json ./*.pdf
