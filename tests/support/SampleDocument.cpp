#include "SampleDocument.h"

#include "PdfBuilder.h"

std::string SampleDocument() {
  PdfBuilder builder("1.4");
  const std::string content =
      "q\n"
      "0.9 0.9 1 rg\n"
      "72 592 468 128 re\n"
      "f\n"
      "0 0 0.6 RG\n"
      "2 w\n"
      "72 580 m\n"
      "540 580 l\n"
      "S\n"
      "Q\n"
      "BT\n"
      "/F1 24 Tf\n"
      "96 650 Td\n"
      "(VexPDFImport sample page) Tj\n"
      "ET\n";
  builder.AddSimplePages({content}, "", "<< /Font << /F1 5 0 R >> /ProcSet [/PDF /Text] >>");
  // Objects 3 (content) and 4 (page) come from AddSimplePages.
  builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  builder.Add("<< /Title (VexPDFImport sample) /Producer (PdfBuilder) >>");
  PdfBuilder::Options options;
  options.trailerExtra = "/Root 1 0 R /Info 6 0 R";
  return builder.Build(options);
}
