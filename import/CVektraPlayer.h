// The player of a drawing host: forwards every operation unchanged to the
// host's callback object and returns its answer.
#pragma once

#include "import/CPDFPlayer.h"

class CVektraPlayer final : public CPDFPlayer {
 public:
  // The target is borrowed from the host record for the duration of the import.
  explicit CVektraPlayer(IPDFImportTarget* target) : target_(target) {}
  ~CVektraPlayer() { target_ = nullptr; }
  CVektraPlayer(const CVektraPlayer&) = delete;
  CVektraPlayer& operator=(const CVektraPlayer&) = delete;

  int32_t BeginDocument() override;
  int32_t EndDocument() override;
  int32_t BeginPage(const PDFRect* media, const PDFRect* crop, int32_t rotation) override;
  int32_t EndPage() override;
  int32_t ConcatMatrix(const PDFMatrix* matrix) override;
  int32_t SaveState() override;
  int32_t RestoreState() override;
  int32_t DeclareFonts(int32_t count, const PDFFontInfo* fonts, int32_t* cancel) override;
  int32_t PaintImage(const PDFImageInfo* image) override;
  int32_t PlayPostScript(const PDFPostScriptData* data) override;
  int32_t BeginText() override;
  int32_t EndText() override;
  int32_t SetTextMatrix(const PDFMatrix* matrix) override;
  int32_t SetTextLineMatrix(const PDFMatrix* matrix) override;
  int32_t SetCharSpacing(double spacing) override;
  int32_t SetWordSpacing(double spacing) override;
  int32_t SetHorizontalScaling(double percent) override;
  int32_t SetTextLeading(double leading) override;
  int32_t SetTextRise(double rise) override;
  int32_t SetFont(const PDFFontInfo* font) override;
  int32_t SetFontSize(double size) override;
  int32_t MoveTextPosition(double tx, double ty) override;
  int32_t ShowText(const PDFTextRun* run) override;
  int32_t SetTextRenderMode(int32_t mode) override;
  int32_t SetFlatness(int32_t flatness) override;
  int32_t SetLineCap(int32_t cap) override;
  int32_t SetLineJoin(int32_t join) override;
  int32_t SetDash(int32_t count, const double* lengths, int32_t phase) override;
  int32_t SetLineWidth(double width) override;
  int32_t SetMiterLimit(int32_t limit) override;
  int32_t SetStrokeOverprint(int32_t enabled) override;
  int32_t SetFillOverprint(int32_t enabled) override;
  int32_t SetStrokeAdjustment(int32_t enabled) override;
  int32_t SetRenderingIntent(int32_t intent) override;
  int32_t MoveTo(const PDFPoint* point) override;
  int32_t LineTo(const PDFPoint* point) override;
  int32_t CurveTo(const PDFPoint* control1, const PDFPoint* control2, const PDFPoint* end) override;
  int32_t ClosePath() override;
  int32_t EndPath() override;
  int32_t PaintPath(int32_t stroke, int32_t fill, int32_t shading) override;
  int32_t SaveStateDone() override;
  int32_t RestoreStateDone() override;
  int32_t SetClip(int32_t evenOdd) override;
  int32_t SetStrokeColor(const PDFColor* color) override;
  int32_t SetFillPaint(const PDFPaint* paint) override;

 private:
  IPDFImportTarget* target_;
};
