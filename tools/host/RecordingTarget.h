// A host target that records every call with all its arguments and the full
// content of every record, one line per call (docs/trace-format.md). It accepts
// every call unless told to refuse some; tests and the vexpdf tool use it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "VexPDFImport.h"
#include "host/PDFTraceRecords.h"
#include "host/PDFTraceWriter.h"

class RecordingTarget final : public IPDFImportTarget {
 public:
  // Which calls to refuse (answer 0).
  struct Refusal {
    std::string operation;   // operation name; empty matches every operation
    int64_t occurrence = 1;  // the n-th matching call, from 1; 0 refuses every matching call
    int32_t cancel = 0;      // written to the cancel flag when a DeclareFonts call is refused
  };

  // Lines are kept in memory, or written to stream (each followed by a line
  // break) and not kept when a stream is given.
  explicit RecordingTarget(PDFTraceFormat format = PDFTraceFormat::Text, std::FILE* stream = nullptr);
  ~RecordingTarget() = default;
  RecordingTarget(const RecordingTarget&) = delete;
  RecordingTarget& operator=(const RecordingTarget&) = delete;

  void Refuse(Refusal refusal) { refusals_.push_back(std::move(refusal)); }

  const std::vector<std::string>& Lines() const { return lines_; }
  // All kept lines, each followed by a line break.
  std::string Text() const;
  int64_t CallCount() const { return calls_; }
  // How many calls were refused so far.
  int64_t RefusedCount() const { return refused_; }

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
  PDFTraceWriter Begin(const char* operation) const { return PDFTraceWriter(format_, operation); }
  // Decides the answer, marks a refusal on the line and stores or writes it.
  int32_t End(const char* operation, PDFTraceWriter& line, int32_t* cancel = nullptr);
  int32_t Simple(const char* operation);
  // An operation with one integer or double argument.
  template <class Value>
  int32_t Scalar(const char* operation, const char* key, Value value) {
    PDFTraceWriter line = Begin(operation);
    if constexpr (std::is_same_v<Value, double>)
      line.Key(key).Double(value);
    else
      line.Key(key).Int(value);
    return End(operation, line);
  }
  // An operation with one record argument, written by trace.
  template <class Data>
  int32_t Record(const char* operation, const char* key, void (*trace)(PDFTraceWriter&, const Data*),
                 const Data* data) {
    PDFTraceWriter line = Begin(operation);
    trace(line.Key(key), data);
    return End(operation, line);
  }

  PDFTraceFormat format_;
  std::FILE* stream_;
  std::vector<std::string> lines_;
  std::vector<Refusal> refusals_;
  std::map<std::string, int64_t, std::less<>> seen_;
  int64_t calls_ = 0;
  int64_t refused_ = 0;
};
