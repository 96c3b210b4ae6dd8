// A host target that accepts and discards every call: for timing and for
// checking a file's content without looking at the calls.
#pragma once

#include "VexPDFImport.h"

class DiscardingTarget final : public IPDFImportTarget {
 public:
  ~DiscardingTarget() = default;

  int32_t BeginDocument() override { return 1; }
  int32_t EndDocument() override { return 1; }
  int32_t BeginPage(const PDFRect*, const PDFRect*, int32_t) override { return 1; }
  int32_t EndPage() override { return 1; }
  int32_t ConcatMatrix(const PDFMatrix*) override { return 1; }
  int32_t SaveState() override { return 1; }
  int32_t RestoreState() override { return 1; }
  int32_t DeclareFonts(int32_t, const PDFFontInfo*, int32_t*) override { return 1; }
  int32_t PaintImage(const PDFImageInfo*) override { return 1; }
  int32_t PlayPostScript(const PDFPostScriptData*) override { return 1; }
  int32_t BeginText() override { return 1; }
  int32_t EndText() override { return 1; }
  int32_t SetTextMatrix(const PDFMatrix*) override { return 1; }
  int32_t SetTextLineMatrix(const PDFMatrix*) override { return 1; }
  int32_t SetCharSpacing(double) override { return 1; }
  int32_t SetWordSpacing(double) override { return 1; }
  int32_t SetHorizontalScaling(double) override { return 1; }
  int32_t SetTextLeading(double) override { return 1; }
  int32_t SetTextRise(double) override { return 1; }
  int32_t SetFont(const PDFFontInfo*) override { return 1; }
  int32_t SetFontSize(double) override { return 1; }
  int32_t MoveTextPosition(double, double) override { return 1; }
  int32_t ShowText(const PDFTextRun*) override { return 1; }
  int32_t SetTextRenderMode(int32_t) override { return 1; }
  int32_t SetFlatness(int32_t) override { return 1; }
  int32_t SetLineCap(int32_t) override { return 1; }
  int32_t SetLineJoin(int32_t) override { return 1; }
  int32_t SetDash(int32_t, const double*, int32_t) override { return 1; }
  int32_t SetLineWidth(double) override { return 1; }
  int32_t SetMiterLimit(int32_t) override { return 1; }
  int32_t SetStrokeOverprint(int32_t) override { return 1; }
  int32_t SetFillOverprint(int32_t) override { return 1; }
  int32_t SetStrokeAdjustment(int32_t) override { return 1; }
  int32_t SetRenderingIntent(int32_t) override { return 1; }
  int32_t MoveTo(const PDFPoint*) override { return 1; }
  int32_t LineTo(const PDFPoint*) override { return 1; }
  int32_t CurveTo(const PDFPoint*, const PDFPoint*, const PDFPoint*) override { return 1; }
  int32_t ClosePath() override { return 1; }
  int32_t EndPath() override { return 1; }
  int32_t PaintPath(int32_t, int32_t, int32_t) override { return 1; }
  int32_t SaveStateDone() override { return 1; }
  int32_t RestoreStateDone() override { return 1; }
  int32_t SetClip(int32_t) override { return 1; }
  int32_t SetStrokeColor(const PDFColor*) override { return 1; }
  int32_t SetFillPaint(const PDFPaint*) override { return 1; }
};
