#include "host/RecordingTarget.h"

#include "host/PDFTraceRecords.h"

RecordingTarget::RecordingTarget(PDFTraceFormat format, std::FILE* stream) : format_(format), stream_(stream) {}

std::string RecordingTarget::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

int32_t RecordingTarget::End(const char* operation, PDFTraceWriter& line, int32_t* cancel) {
  ++calls_;
  int64_t occurrence = ++seen_[operation];
  bool refuse = false;
  int32_t cancelWith = 0;
  for (const Refusal& rule : refusals_) {
    bool named = !rule.operation.empty();
    if (named && rule.operation != operation) continue;
    int64_t count = named ? occurrence : calls_;
    if (rule.occurrence != 0 && rule.occurrence != count) continue;
    refuse = true;
    if (rule.cancel != 0) cancelWith = rule.cancel;
  }
  if (refuse) {
    ++refused_;
    line.Key("refused").Int(1);
    if (cancel != nullptr && cancelWith != 0) {
      *cancel = cancelWith;
      line.Key("setCancel").Int(cancelWith);
    }
  }
  std::string text = line.Finish();
  if (stream_ != nullptr) {
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stream_);
  } else {
    lines_.push_back(std::move(text));
  }
  return refuse ? 0 : 1;
}

int32_t RecordingTarget::Simple(const char* operation) {
  PDFTraceWriter line = Begin(operation);
  return End(operation, line);
}

int32_t RecordingTarget::BeginDocument() { return Simple("BeginDocument"); }
int32_t RecordingTarget::EndDocument() { return Simple("EndDocument"); }

int32_t RecordingTarget::BeginPage(const PDFRect* media, const PDFRect* crop, int32_t rotation) {
  PDFTraceWriter line = Begin("BeginPage");
  PDFTraceRect(line.Key("media"), media);
  PDFTraceRect(line.Key("crop"), crop);
  line.Key("rotation").Int(rotation);
  return End("BeginPage", line);
}

int32_t RecordingTarget::EndPage() { return Simple("EndPage"); }
int32_t RecordingTarget::ConcatMatrix(const PDFMatrix* matrix) {
  return Record("ConcatMatrix", "matrix", PDFTraceMatrix, matrix);
}
int32_t RecordingTarget::SaveState() { return Simple("SaveState"); }
int32_t RecordingTarget::RestoreState() { return Simple("RestoreState"); }

int32_t RecordingTarget::DeclareFonts(int32_t count, const PDFFontInfo* fonts, int32_t* cancel) {
  PDFTraceWriter line = Begin("DeclareFonts");
  line.Key("count").Int(count);
  line.Key("fonts");
  if (fonts == nullptr) {
    line.Null();
  } else {
    line.BeginArray();
    for (int32_t i = 0; i < count; ++i) PDFTraceFont(line, &fonts[i]);
    line.EndArray();
  }
  line.Key("cancel");
  if (cancel == nullptr)
    line.Null();
  else
    line.Int(*cancel);
  return End("DeclareFonts", line, cancel);
}

int32_t RecordingTarget::PaintImage(const PDFImageInfo* image) {
  return Record("PaintImage", "image", PDFTraceImage, image);
}

int32_t RecordingTarget::PlayPostScript(const PDFPostScriptData* data) {
  return Record("PlayPostScript", "data", PDFTracePostScript, data);
}

int32_t RecordingTarget::BeginText() { return Simple("BeginText"); }
int32_t RecordingTarget::EndText() { return Simple("EndText"); }
int32_t RecordingTarget::SetTextMatrix(const PDFMatrix* matrix) {
  return Record("SetTextMatrix", "matrix", PDFTraceMatrix, matrix);
}
int32_t RecordingTarget::SetTextLineMatrix(const PDFMatrix* matrix) {
  return Record("SetTextLineMatrix", "matrix", PDFTraceMatrix, matrix);
}
int32_t RecordingTarget::SetCharSpacing(double spacing) { return Scalar("SetCharSpacing", "spacing", spacing); }
int32_t RecordingTarget::SetWordSpacing(double spacing) { return Scalar("SetWordSpacing", "spacing", spacing); }
int32_t RecordingTarget::SetHorizontalScaling(double percent) {
  return Scalar("SetHorizontalScaling", "percent", percent);
}
int32_t RecordingTarget::SetTextLeading(double leading) { return Scalar("SetTextLeading", "leading", leading); }
int32_t RecordingTarget::SetTextRise(double rise) { return Scalar("SetTextRise", "rise", rise); }

int32_t RecordingTarget::SetFont(const PDFFontInfo* font) { return Record("SetFont", "font", PDFTraceFont, font); }

int32_t RecordingTarget::SetFontSize(double size) { return Scalar("SetFontSize", "size", size); }

int32_t RecordingTarget::MoveTextPosition(double tx, double ty) {
  PDFTraceWriter line = Begin("MoveTextPosition");
  line.Key("tx").Double(tx);
  line.Key("ty").Double(ty);
  return End("MoveTextPosition", line);
}

int32_t RecordingTarget::ShowText(const PDFTextRun* run) { return Record("ShowText", "run", PDFTraceTextRun, run); }

int32_t RecordingTarget::SetTextRenderMode(int32_t mode) { return Scalar("SetTextRenderMode", "mode", mode); }
int32_t RecordingTarget::SetFlatness(int32_t flatness) { return Scalar("SetFlatness", "flatness", flatness); }
int32_t RecordingTarget::SetLineCap(int32_t cap) { return Scalar("SetLineCap", "cap", cap); }
int32_t RecordingTarget::SetLineJoin(int32_t join) { return Scalar("SetLineJoin", "join", join); }

int32_t RecordingTarget::SetDash(int32_t count, const double* lengths, int32_t phase) {
  PDFTraceWriter line = Begin("SetDash");
  line.Key("count").Int(count);
  line.Key("lengths");
  if (lengths == nullptr)
    line.Null();
  else
    line.Doubles(lengths, count);
  line.Key("phase").Int(phase);
  return End("SetDash", line);
}

int32_t RecordingTarget::SetLineWidth(double width) { return Scalar("SetLineWidth", "width", width); }
int32_t RecordingTarget::SetMiterLimit(int32_t limit) { return Scalar("SetMiterLimit", "limit", limit); }
int32_t RecordingTarget::SetStrokeOverprint(int32_t enabled) {
  return Scalar("SetStrokeOverprint", "enabled", enabled);
}
int32_t RecordingTarget::SetFillOverprint(int32_t enabled) { return Scalar("SetFillOverprint", "enabled", enabled); }
int32_t RecordingTarget::SetStrokeAdjustment(int32_t enabled) {
  return Scalar("SetStrokeAdjustment", "enabled", enabled);
}
int32_t RecordingTarget::SetRenderingIntent(int32_t intent) { return Scalar("SetRenderingIntent", "intent", intent); }
int32_t RecordingTarget::MoveTo(const PDFPoint* point) { return Record("MoveTo", "point", PDFTracePoint, point); }
int32_t RecordingTarget::LineTo(const PDFPoint* point) { return Record("LineTo", "point", PDFTracePoint, point); }

int32_t RecordingTarget::CurveTo(const PDFPoint* control1, const PDFPoint* control2, const PDFPoint* end) {
  PDFTraceWriter line = Begin("CurveTo");
  PDFTracePoint(line.Key("control1"), control1);
  PDFTracePoint(line.Key("control2"), control2);
  PDFTracePoint(line.Key("end"), end);
  return End("CurveTo", line);
}

int32_t RecordingTarget::ClosePath() { return Simple("ClosePath"); }
int32_t RecordingTarget::EndPath() { return Simple("EndPath"); }

int32_t RecordingTarget::PaintPath(int32_t stroke, int32_t fill, int32_t shading) {
  PDFTraceWriter line = Begin("PaintPath");
  line.Key("stroke").Int(stroke);
  line.Key("fill").Int(fill);
  line.Key("shading").Int(shading);
  return End("PaintPath", line);
}

int32_t RecordingTarget::SaveStateDone() { return Simple("SaveStateDone"); }
int32_t RecordingTarget::RestoreStateDone() { return Simple("RestoreStateDone"); }
int32_t RecordingTarget::SetClip(int32_t evenOdd) { return Scalar("SetClip", "evenOdd", evenOdd); }

int32_t RecordingTarget::SetStrokeColor(const PDFColor* color) {
  return Record("SetStrokeColor", "color", PDFTraceColor, color);
}

int32_t RecordingTarget::SetFillPaint(const PDFPaint* paint) {
  return Record("SetFillPaint", "paint", PDFTracePaint, paint);
}
