// The player: the one channel through which a document and its pages reach
// the host. Every operation returns non-zero when the host accepts the call and
// 0 when it refuses it; the caller then fails with PDFStatusHostRefused. Records
// passed by pointer belong to the caller and live only during the call.
#pragma once

#include <cstdint>

#include "VexPDFImport.h"

class CPDFPlayer {
 public:
  virtual int32_t BeginDocument() = 0;
  virtual int32_t EndDocument() = 0;
  virtual int32_t BeginPage(const PDFRect* media, const PDFRect* crop, int32_t rotation) = 0;
  virtual int32_t EndPage() = 0;
  virtual int32_t ConcatMatrix(const PDFMatrix* matrix) = 0;
  virtual int32_t SaveState() = 0;
  virtual int32_t RestoreState() = 0;
  virtual int32_t DeclareFonts(int32_t count, const PDFFontInfo* fonts, int32_t* cancel) = 0;
  virtual int32_t PaintImage(const PDFImageInfo* image) = 0;
  virtual int32_t PlayPostScript(const PDFPostScriptData* data) = 0;
  virtual int32_t BeginText() = 0;
  virtual int32_t EndText() = 0;
  virtual int32_t SetTextMatrix(const PDFMatrix* matrix) = 0;
  virtual int32_t SetTextLineMatrix(const PDFMatrix* matrix) = 0;
  virtual int32_t SetCharSpacing(double spacing) = 0;
  virtual int32_t SetWordSpacing(double spacing) = 0;
  virtual int32_t SetHorizontalScaling(double percent) = 0;
  virtual int32_t SetTextLeading(double leading) = 0;
  virtual int32_t SetTextRise(double rise) = 0;
  virtual int32_t SetFont(const PDFFontInfo* font) = 0;
  virtual int32_t SetFontSize(double size) = 0;
  virtual int32_t MoveTextPosition(double tx, double ty) = 0;
  virtual int32_t ShowText(const PDFTextRun* run) = 0;
  virtual int32_t SetTextRenderMode(int32_t mode) = 0;
  virtual int32_t SetFlatness(int32_t flatness) = 0;
  virtual int32_t SetLineCap(int32_t cap) = 0;
  virtual int32_t SetLineJoin(int32_t join) = 0;
  virtual int32_t SetDash(int32_t count, const double* lengths, int32_t phase) = 0;
  virtual int32_t SetLineWidth(double width) = 0;
  virtual int32_t SetMiterLimit(int32_t limit) = 0;
  virtual int32_t SetStrokeOverprint(int32_t enabled) = 0;
  virtual int32_t SetFillOverprint(int32_t enabled) = 0;
  virtual int32_t SetStrokeAdjustment(int32_t enabled) = 0;
  virtual int32_t SetRenderingIntent(int32_t intent) = 0;
  virtual int32_t MoveTo(const PDFPoint* point) = 0;
  virtual int32_t LineTo(const PDFPoint* point) = 0;
  virtual int32_t CurveTo(const PDFPoint* control1, const PDFPoint* control2, const PDFPoint* end) = 0;
  virtual int32_t ClosePath() = 0;
  virtual int32_t EndPath() = 0;
  virtual int32_t PaintPath(int32_t stroke, int32_t fill, int32_t shading) = 0;
  virtual int32_t SaveStateDone() = 0;
  virtual int32_t RestoreStateDone() = 0;
  virtual int32_t SetClip(int32_t evenOdd) = 0;
  virtual int32_t SetStrokeColor(const PDFColor* color) = 0;
  virtual int32_t SetFillPaint(const PDFPaint* paint) = 0;

 protected:
  // Players are owned by their concrete type; the destructor takes no slot.
  ~CPDFPlayer() = default;
};
