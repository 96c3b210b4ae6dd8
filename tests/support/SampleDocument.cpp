#include "SampleDocument.h"

#include "PdfBuilder.h"

std::string SampleDocument() {
  PdfBuilder builder("1.4");
  builder.Reserve();  // 1 catalog
  builder.Reserve();  // 2 page tree
  const int helvetica = builder.Add(PdfBuilder::StandardFont("Helvetica"));
  const int times = builder.Add(PdfBuilder::StandardFont("Times-Bold"));
  // A composite font over a predefined CMap: the host receives the CMap's
  // code with the font and the two-byte codes unchanged.
  const int descriptor = builder.Add(
      "<< /Type /FontDescriptor /FontName /HeiseiMin-W3 /Flags 6 /FontBBox [-123 -257 1001 910]"
      " /ItalicAngle 0 /Ascent 723 /Descent -241 /CapHeight 709 /StemV 69 >>");
  const int descendant = builder.Add(
      "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /HeiseiMin-W3"
      " /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> /FontDescriptor " +
      std::to_string(descriptor) + " 0 R /DW 1000 >>");
  const int mincho = builder.Add(
      "<< /Type /Font /Subtype /Type0 /BaseFont /HeiseiMin-W3 /Encoding /UniJIS-UCS2-H"
      " /DescendantFonts [" +
      std::to_string(descendant) + " 0 R] >>");
  const std::string fonts = "/Font << /F1 " + std::to_string(helvetica) + " 0 R /F2 " + std::to_string(times) +
                            " 0 R /F3 " + std::to_string(mincho) + " 0 R >>";
  const std::vector<std::string> contents = {
      // A framed square with a diagonal, stroked and filled.
      "q 2 w 1 J 1 j 72 72 468 648 re S Q\n"
      "q 1 0 0 1 100 100 cm 0 0 m 200 200 l 200 0 l h f* Q\n",
      // Curves, a dashed line and a clipped fill.
      "q [6 3] 0 d 72 400 m 150 500 250 300 340 400 c S Q\n"
      "q 72 200 m 150 260 200 260 v 250 260 300 200 y h W n 60 180 260 100 re f Q\n",
      // Even-odd and nonzero fills of the same nested squares.
      "q 0.5 w 10 M 100 100 200 200 re 150 150 100 100 re B* Q\n"
      "q 350 100 200 200 re 400 150 100 100 re b Q\n",
      // Text in two standard fonts and in the composite font: positioning,
      // leading, kerned arrays, escapes, render modes and UCS-2 strings.
      "BT /F1 24 Tf 72 700 Td (Hello from VexPDFImport100) Tj\n"
      "0 -36 TD /F2 14 Tf (Times-Bold, with \\(escaped\\) parentheses and \\101 in octal) Tj\n"
      "T* [(Ke) 60 (rned) -250 (text,) -250 (in one array)] TJ\n"
      "2 Tc 1 Tw 90 Tz (spaced out) ' 0 0 (and back) \"\n"
      "1 Tr 0 -60 Td /F1 36 Tf (Outlined) Tj 0 Tr ET\n"
      "BT /F3 18 Tf 1 0 0 1 72 420 Tm <30D530A930F330C8> Tj 0 -28 Td <30C630AD30B930C8> Tj ET\n",
  };
  builder.AddSimplePages(contents, "", "<< " + fonts + " /ProcSet [/PDF /Text] >>");
  return builder.Build();
}
