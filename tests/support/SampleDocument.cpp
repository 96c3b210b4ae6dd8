#include "SampleDocument.h"

#include "PdfBuilder.h"

std::string SampleDocument() {
  PdfBuilder builder("1.4");
  builder.Reserve();  // 1 catalog
  builder.Reserve();  // 2 page tree
  const int helvetica = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const int times = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold >>");
  const std::string fonts =
      "/Font << /F1 " + std::to_string(helvetica) + " 0 R /F2 " + std::to_string(times) + " 0 R >>";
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
  };
  builder.AddSimplePages(contents, "", "<< " + fonts + " /ProcSet [/PDF] >>");
  return builder.Build();
}
