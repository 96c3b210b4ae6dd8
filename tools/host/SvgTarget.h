// A host that draws what it receives as SVG, one document per page, so that a
// person can look at what an import delivered. It keeps the graphics state
// the library leaves to the host (transformation, text matrices, clipping)
// and turns every colour into sRGB for display (host/SvgColor.h).
//
// What it cannot know it approximates, and says so here: glyphs are drawn
// with a font family chosen from the base font name, and the text position
// advances by the widths of Helvetica or Times (the library measures no
// glyphs); gradients carry
// their colour stops but not their geometry, so an axial gradient runs
// across the painted shape from left to right and a radial one from its
// centre; image masks arrive as 1-bit grey images and are drawn as such.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "VexPDFImport.h"

class SvgTarget final : public IPDFImportTarget {
 public:
  // Receives each finished page: its 0-based delivery index and the SVG text.
  using PageSink = std::function<bool(size_t index, const std::string& svg)>;
  explicit SvgTarget(PageSink sink) : sink_(std::move(sink)) {}
  SvgTarget(const SvgTarget&) = delete;
  SvgTarget& operator=(const SvgTarget&) = delete;
  ~SvgTarget() = default;

  int32_t BeginDocument() override { return 1; }
  int32_t EndDocument() override { return 1; }
  int32_t BeginPage(const PDFRect* media, const PDFRect* crop, int32_t rotation) override;
  int32_t EndPage() override;
  int32_t ConcatMatrix(const PDFMatrix* matrix) override;
  int32_t SaveState() override;
  int32_t RestoreState() override;
  int32_t DeclareFonts(int32_t count, const PDFFontInfo* fonts, int32_t* cancel) override;
  int32_t PaintImage(const PDFImageInfo* image) override;
  int32_t PlayPostScript(const PDFPostScriptData*) override { return 1; }
  int32_t BeginText() override;
  int32_t EndText() override { return 1; }
  int32_t SetTextMatrix(const PDFMatrix* matrix) override;
  int32_t SetTextLineMatrix(const PDFMatrix* matrix) override;
  int32_t SetCharSpacing(double spacing) override;
  int32_t SetWordSpacing(double spacing) override;
  int32_t SetHorizontalScaling(double percent) override;
  int32_t SetTextLeading(double) override { return 1; }
  int32_t SetTextRise(double rise) override;
  int32_t SetFont(const PDFFontInfo* font) override;
  int32_t SetFontSize(double size) override;
  int32_t MoveTextPosition(double tx, double ty) override;
  int32_t ShowText(const PDFTextRun* run) override;
  int32_t SetTextRenderMode(int32_t mode) override;
  int32_t SetFlatness(int32_t) override { return 1; }
  int32_t SetLineCap(int32_t cap) override;
  int32_t SetLineJoin(int32_t join) override;
  int32_t SetDash(int32_t count, const double* lengths, int32_t phase) override;
  int32_t SetLineWidth(double width) override;
  int32_t SetMiterLimit(int32_t limit) override;
  int32_t SetStrokeOverprint(int32_t) override { return 1; }
  int32_t SetFillOverprint(int32_t) override { return 1; }
  int32_t SetStrokeAdjustment(int32_t) override { return 1; }
  int32_t SetRenderingIntent(int32_t) override { return 1; }
  int32_t MoveTo(const PDFPoint* point) override;
  int32_t LineTo(const PDFPoint* point) override;
  int32_t CurveTo(const PDFPoint* control1, const PDFPoint* control2, const PDFPoint* end) override;
  int32_t ClosePath() override;
  int32_t EndPath() override;
  int32_t PaintPath(int32_t stroke, int32_t fill, int32_t shading) override;
  int32_t SaveStateDone() override { return 1; }
  int32_t RestoreStateDone() override { return 1; }
  int32_t SetClip(int32_t evenOdd) override;
  int32_t SetStrokeColor(const PDFColor* color) override;
  int32_t SetFillPaint(const PDFPaint* paint) override;

  // A number as SVG takes it: finite, clamped to a range any renderer
  // handles, in the shortest form that keeps eight significant digits.
  static std::string Number(double value);
  // Text with the five XML special characters escaped and every byte that
  // XML 1.0 forbids dropped; the input is UTF-8.
  static std::string Escape(const std::string& text);

 private:
  struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Matrix Then(const Matrix& next) const;  // this, followed by next
  };
  struct State {
    Matrix ctm;
    double lineWidth = 1;
    int32_t cap = 0, join = 0, miter = 10;
    std::vector<double> dash;
    double dashPhase = 0;
    std::string stroke = "#000000";
    std::string fill = "#000000";  // a colour, "url(#gN)" or "none"
    int32_t fillRule = 0;
    size_t openGroups = 0;  // clip groups open when this state was saved
    // Text state lives in the graphics state, as PDF has it.
    double charSpacing = 0, wordSpacing = 0, scaling = 100, rise = 0, fontSize = 0;
    int32_t renderMode = 0;
    std::string fontFamily = "sans-serif", fontWeight, fontStyle;
    bool simpleFont = true;
  };

  static Matrix ToMatrix(const PDFMatrix& m);
  static std::string MatrixAttribute(const Matrix& m);
  std::string PaintAttribute(const PDFPaint& paint);
  std::string StrokeAttributes() const;
  void AppendPoint(const PDFPoint& p);
  void FinishPath();
  std::string DefineId(char kind) { return std::string(1, kind) + std::to_string(nextId_++); }

  PageSink sink_;
  size_t pageIndex_ = 0;
  bool inPage_ = false;
  std::string body_;
  std::string path_;
  int32_t pendingClip_ = -1;  // -1 none, else the even-odd flag of "W"/"W*"
  size_t openGroups_ = 0;
  State state_;
  std::vector<State> saved_;
  Matrix textMatrix_, lineMatrix_;
  PDFRect box_{};
  size_t nextId_ = 0;
};
