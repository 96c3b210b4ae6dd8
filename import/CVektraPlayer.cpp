// Operation i of the player is operation i + 1 of the host's target, called
// with the same arguments; the target's operation 0 is the host's own.
#include "import/CVektraPlayer.h"

int32_t CVektraPlayer::BeginDocument() { return target_->BeginDocument(); }
int32_t CVektraPlayer::EndDocument() { return target_->EndDocument(); }
int32_t CVektraPlayer::BeginPage(const PDFRect* media, const PDFRect* crop, int32_t rotation) {
  return target_->BeginPage(media, crop, rotation);
}
int32_t CVektraPlayer::EndPage() { return target_->EndPage(); }
int32_t CVektraPlayer::ConcatMatrix(const PDFMatrix* matrix) { return target_->ConcatMatrix(matrix); }
int32_t CVektraPlayer::SaveState() { return target_->SaveState(); }
int32_t CVektraPlayer::RestoreState() { return target_->RestoreState(); }
int32_t CVektraPlayer::DeclareFonts(int32_t count, const PDFFontInfo* fonts, int32_t* cancel) {
  return target_->DeclareFonts(count, fonts, cancel);
}
int32_t CVektraPlayer::PaintImage(const PDFImageInfo* image) { return target_->PaintImage(image); }
int32_t CVektraPlayer::PlayPostScript(const PDFPostScriptData* data) { return target_->PlayPostScript(data); }
int32_t CVektraPlayer::BeginText() { return target_->BeginText(); }
int32_t CVektraPlayer::EndText() { return target_->EndText(); }
int32_t CVektraPlayer::SetTextMatrix(const PDFMatrix* matrix) { return target_->SetTextMatrix(matrix); }
int32_t CVektraPlayer::SetTextLineMatrix(const PDFMatrix* matrix) { return target_->SetTextLineMatrix(matrix); }
int32_t CVektraPlayer::SetCharSpacing(double spacing) { return target_->SetCharSpacing(spacing); }
int32_t CVektraPlayer::SetWordSpacing(double spacing) { return target_->SetWordSpacing(spacing); }
int32_t CVektraPlayer::SetHorizontalScaling(double percent) { return target_->SetHorizontalScaling(percent); }
int32_t CVektraPlayer::SetTextLeading(double leading) { return target_->SetTextLeading(leading); }
int32_t CVektraPlayer::SetTextRise(double rise) { return target_->SetTextRise(rise); }
int32_t CVektraPlayer::SetFont(const PDFFontInfo* font) { return target_->SetFont(font); }
int32_t CVektraPlayer::SetFontSize(double size) { return target_->SetFontSize(size); }
int32_t CVektraPlayer::MoveTextPosition(double tx, double ty) { return target_->MoveTextPosition(tx, ty); }
int32_t CVektraPlayer::ShowText(const PDFTextRun* run) { return target_->ShowText(run); }
int32_t CVektraPlayer::SetTextRenderMode(int32_t mode) { return target_->SetTextRenderMode(mode); }
int32_t CVektraPlayer::SetFlatness(int32_t flatness) { return target_->SetFlatness(flatness); }
int32_t CVektraPlayer::SetLineCap(int32_t cap) { return target_->SetLineCap(cap); }
int32_t CVektraPlayer::SetLineJoin(int32_t join) { return target_->SetLineJoin(join); }
int32_t CVektraPlayer::SetDash(int32_t count, const double* lengths, int32_t phase) {
  return target_->SetDash(count, lengths, phase);
}
int32_t CVektraPlayer::SetLineWidth(double width) { return target_->SetLineWidth(width); }
int32_t CVektraPlayer::SetMiterLimit(int32_t limit) { return target_->SetMiterLimit(limit); }
int32_t CVektraPlayer::SetStrokeOverprint(int32_t enabled) { return target_->SetStrokeOverprint(enabled); }
int32_t CVektraPlayer::SetFillOverprint(int32_t enabled) { return target_->SetFillOverprint(enabled); }
int32_t CVektraPlayer::SetStrokeAdjustment(int32_t enabled) { return target_->SetStrokeAdjustment(enabled); }
int32_t CVektraPlayer::SetRenderingIntent(int32_t intent) { return target_->SetRenderingIntent(intent); }
int32_t CVektraPlayer::MoveTo(const PDFPoint* point) { return target_->MoveTo(point); }
int32_t CVektraPlayer::LineTo(const PDFPoint* point) { return target_->LineTo(point); }
int32_t CVektraPlayer::CurveTo(const PDFPoint* control1, const PDFPoint* control2, const PDFPoint* end) {
  return target_->CurveTo(control1, control2, end);
}
int32_t CVektraPlayer::ClosePath() { return target_->ClosePath(); }
int32_t CVektraPlayer::EndPath() { return target_->EndPath(); }
int32_t CVektraPlayer::PaintPath(int32_t stroke, int32_t fill, int32_t shading) {
  return target_->PaintPath(stroke, fill, shading);
}
int32_t CVektraPlayer::SaveStateDone() { return target_->SaveStateDone(); }
int32_t CVektraPlayer::RestoreStateDone() { return target_->RestoreStateDone(); }
int32_t CVektraPlayer::SetClip(int32_t evenOdd) { return target_->SetClip(evenOdd); }
int32_t CVektraPlayer::SetStrokeColor(const PDFColor* color) { return target_->SetStrokeColor(color); }
int32_t CVektraPlayer::SetFillPaint(const PDFPaint* paint) { return target_->SetFillPaint(paint); }
