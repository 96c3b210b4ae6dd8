// General graphics state, save/restore, path construction, painting and
// clipping operators of the content interpreter.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "content/CPDFContentInterpreter.h"
#include "document/PDFNumbers.h"
#include "import/CPDFPlayer.h"
#include "resources/CPDFRenderingIntent.h"

// The operand is read before PopOperands, which takes it off the stack; the operators here that
// read operands all keep that order. The old width is held aside because the field is overwritten
// before the comparison that decides whether the host has to be told.
bool CPDFContentInterpreter::OpLineWidth(int32_t) {
  const double width = RealOperand(0);
  if (!PopOperands(1)) return false;
  const double previous = state_.lineWidth;
  // The width is kept even when it is refused: the page fails anyway.
  state_.lineWidth = width;
  if (width < 0.0) return Fail(PDFStatusSyntax, "line-width-negative");
  return width == previous || Accepted(player_->SetLineWidth(width));
}

// Shared by the integer parameters: checks the inclusive range, stores the value, then passes it
// to the host through the given setter. A value out of range fails with the field untouched, and a
// value equal to the field sends nothing. With the range 0 to 2 and a field of 0, an operand of 3
// fails, 0 returns at once, and 1 is stored and sent.
bool CPDFContentInterpreter::SetInteger(int32_t& field, int32_t value, int32_t low, int32_t high,
                                        int32_t (CPDFPlayer::*send)(int32_t)) {
  if (value < low || value > high) return Fail(PDFStatusSyntax, "operand-out-of-range");
  if (value == field) return true;
  field = value;
  return Accepted((player_->*send)(value));
}

bool CPDFContentInterpreter::OpLineCap(int32_t) {
  const int32_t cap = IntegerOperand(0);
  return PopOperands(1) && SetInteger(state_.lineCap, cap, 0, 2, &CPDFPlayer::SetLineCap);
}

bool CPDFContentInterpreter::OpLineJoin(int32_t) {
  const int32_t join = IntegerOperand(0);
  return PopOperands(1) && SetInteger(state_.lineJoin, join, 0, 2, &CPDFPlayer::SetLineJoin);
}

// The full int32_t range makes the range check pass for whatever integer arrives, so only the
// comparison with the current limit decides whether the host is called.
bool CPDFContentInterpreter::OpMiterLimit(int32_t) {
  const int32_t limit = IntegerOperand(0);
  return PopOperands(1) && SetInteger(state_.miterLimit, limit, INT32_MIN, INT32_MAX, &CPDFPlayer::SetMiterLimit);
}

bool CPDFContentInterpreter::OpFlatness(int32_t) {
  const int32_t flatness = IntegerOperand(0);
  return PopOperands(1) && SetInteger(state_.flatness, flatness, 0, 100, &CPDFPlayer::SetFlatness);
}

// The operand is a name, so it is mapped to a number while it is still on the stack; a result
// outside 0 to 3 fails in SetInteger.
bool CPDFContentInterpreter::OpRenderingIntent(int32_t) {
  const int32_t intent = CPDFRenderingIntent::FromName(operands_.Top());
  return PopOperands(1) && SetInteger(state_.renderingIntent, intent, 0, 3, &CPDFPlayer::SetRenderingIntent);
}

// The phase is the last operand, so it is popped first to bring the array token to the top. The
// array stays on the stack until its lengths are parsed, because the string views below look into
// its text.
bool CPDFContentInterpreter::OpDash(int32_t) {
  const int32_t phase = IntegerOperand(0);
  if (!PopOperands(1)) return false;
  const std::string_view array = operands_.Top();
  if (array.size() < 2 || array.front() != '[' || array.back() != ']') return Fail(PDFStatusSyntax, "dash-not-array");
  // The lengths are the words between the brackets, separated by the space
  // character only; each is read as a number whatever else it holds.
  const std::string_view inside = array.substr(1, array.size() - 2);
  std::vector<double> lengths;
  // Stays true for an empty array as well, so the test after the loop also has to look at the
  // count.
  bool allZero = true;
  for (size_t at = 0; at < inside.size();) {
    if (inside[at] == ' ') {
      ++at;
      continue;
    }
    // Without a further space, find returns npos and the minimum turns it into the end of the
    // text. For "3 5" the first word ends at 1, the space is skipped, and the second runs from 2
    // to 3.
    const size_t end = std::min(inside.find(' ', at), inside.size());
    const double length = PDFParseReal(inside.substr(at, end - at));
    if (length < 0.0) return PopOperands(1) && Fail(PDFStatusSyntax, "dash-length-negative");
    if (length != 0.0) allZero = false;
    lengths.push_back(length);
    at = end;
  }
  if (!PopOperands(1)) return false;
  // The state falls back to a solid line first, and a pattern replaces it only if one qualifies.
  // "[]" and "[0]" stay solid and are sent with no lengths, "[0 0]" fails, and "[3 5]" with phase
  // 2 keeps both lengths and the phase.
  state_.SetDashLengths({});
  state_.dashPhase = 0;
  if (lengths.size() > 1 || (lengths.size() == 1 && !allZero)) {
    if (allZero) return Fail(PDFStatusSyntax, "dash-all-zero");
    // A single length has no phase to speak of.
    if (lengths.size() > 1) state_.dashPhase = phase;
    state_.SetDashLengths(std::move(lengths));
  }
  return Accepted(player_->SetDash(state_.DashCount(), state_.DashArray(), state_.dashPhase));
}

bool CPDFContentInterpreter::OpConcatMatrix(int32_t) {
  PDFMatrix matrix{};
  const double a = RealOperand(5), b = RealOperand(4), c = RealOperand(3);
  const double d = RealOperand(2), e = RealOperand(1), f = RealOperand(0);
  if (!PopOperands(6)) return false;
  // The six operands fill the first two columns of a row-by-row 3x3 matrix, and the third column
  // is fixed at 0, 0, 1. "1 0 0 1 10 20" gives 1 0 0, 0 1 0, 10 20 1, with the translation in the
  // last row.
  const double elements[9] = {a, b, 0.0, c, d, 0.0, e, f, 1.0};
  for (int i = 0; i < 9; ++i) matrix.m[i] = elements[i];
  return Accepted(player_->ConcatMatrix(&matrix));
}

// The host saves first, in two calls, and only then is state_ pushed, so a refusal by the host
// leaves savedStates_ as it was. PlayFormXObject relies on one push per call when it compares
// stack counts.
bool CPDFContentInterpreter::OpSave(int32_t) {
  if (!Accepted(player_->SaveState()) || !Accepted(player_->SaveStateDone())) return false;
  return savedStates_.Push(state_) || FailFrom(savedStates_);
}

bool CPDFContentInterpreter::OpRestore(int32_t) {
  if (!Accepted(player_->RestoreState()) || !Accepted(player_->RestoreStateDone())) return false;
  const CPDFGraphicsState* saved = savedStates_.Top();
  // A restore without a matching save still reaches the host but leaves state_ alone and is no
  // error.
  if (saved == nullptr) return true;
  // The entry is popped only after RestoreFrom, which reads through the pointer into the stack.
  if (!RestoreFrom(*saved)) return false;
  return savedStates_.Pop() || FailFrom(savedStates_);
}

namespace {

// Brings one saved parameter back and tells the host, when it differs.
template <typename T>
bool RestoreValue(CPDFContentInterpreter& interpreter, T& current, const T& saved, int32_t (CPDFPlayer::*send)(T)) {
  if (current == saved) return true;
  current = saved;
  return interpreter.Accepted((interpreter.Player()->*send)(current));
}

}  // namespace

bool CPDFContentInterpreter::RestoreFrom(const CPDFGraphicsState& saved) {
  CPDFPlayer& p = *player_;
  CPDFGraphicsState& s = state_;
  // Each parameter that differs is restored and sent, in this fixed order.
  if (!RestoreValue(*this, s.flatness, saved.flatness, &CPDFPlayer::SetFlatness) ||
      !RestoreValue(*this, s.lineCap, saved.lineCap, &CPDFPlayer::SetLineCap) ||
      !RestoreValue(*this, s.lineJoin, saved.lineJoin, &CPDFPlayer::SetLineJoin) ||
      !RestoreValue(*this, s.lineWidth, saved.lineWidth, &CPDFPlayer::SetLineWidth)) {
    return false;
  }
  if (!s.SameDash(saved)) {
    // The dash is copied before sending, so the host gets the array held by state_, not the one in
    // the stack entry that OpRestore is about to pop.
    s.CopyDash(saved);
    if (!Accepted(p.SetDash(s.DashCount(), s.DashArray(), s.dashPhase))) return false;
  }
  if (!RestoreValue(*this, s.miterLimit, saved.miterLimit, &CPDFPlayer::SetMiterLimit)) return false;
  if (!CPDFGraphicsState::SameColor(s.strokeColor, saved.strokeColor)) {
    s.strokeColor = saved.strokeColor;
    if (!Accepted(p.SetStrokeColor(&s.strokeColor))) return false;
  }
  if (!CPDFGraphicsState::SameColor(s.fillColor, saved.fillColor)) {
    s.fillColor = saved.fillColor;
    // fillPaint_ is the paint record shared with SendFillRule. Colour and kind are set here while
    // fillRule keeps its last value, so the paint sent still carries the rule SendFillRule
    // compares against.
    fillPaint_.color = s.fillColor;
    fillCopyHidden_ = false;
    fillPaint_.kind = PDFPaintKindSolid;
    if (!Accepted(p.SetFillPaint(&fillPaint_))) return false;
  }
  return RestoreValue(*this, s.strokeOverprint, saved.strokeOverprint, &CPDFPlayer::SetStrokeOverprint) &&
         RestoreValue(*this, s.fillOverprint, saved.fillOverprint, &CPDFPlayer::SetFillOverprint) &&
         RestoreValue(*this, s.strokeAdjustment, saved.strokeAdjustment, &CPDFPlayer::SetStrokeAdjustment) &&
         RestoreValue(*this, s.renderingIntent, saved.renderingIntent, &CPDFPlayer::SetRenderingIntent);
}

bool CPDFContentInterpreter::OpMoveTo(int32_t) {
  const PDFPoint point{RealOperand(1), RealOperand(0)};
  if (!PopOperands(2)) return false;
  // Kept for OpCurveFromCurrent, which takes its first control point from here.
  currentPoint_ = point;
  return Accepted(player_->MoveTo(&point));
}

bool CPDFContentInterpreter::OpLineTo(int32_t) {
  const PDFPoint point{RealOperand(1), RealOperand(0)};
  if (!PopOperands(2)) return false;
  currentPoint_ = point;
  return Accepted(player_->LineTo(&point));
}

bool CPDFContentInterpreter::OpCurveTo(int32_t) {
  const PDFPoint c1{RealOperand(5), RealOperand(4)};
  const PDFPoint c2{RealOperand(3), RealOperand(2)};
  const PDFPoint end{RealOperand(1), RealOperand(0)};
  if (!PopOperands(6)) return false;
  currentPoint_ = end;
  return Accepted(player_->CurveTo(&c1, &c2, &end));
}

bool CPDFContentInterpreter::OpCurveFromCurrent(int32_t) {
  // Must be copied before currentPoint_ moves on to the end of this curve.
  const PDFPoint c1 = currentPoint_;
  const PDFPoint c2{RealOperand(3), RealOperand(2)};
  const PDFPoint end{RealOperand(1), RealOperand(0)};
  if (!PopOperands(4)) return false;
  currentPoint_ = end;
  return Accepted(player_->CurveTo(&c1, &c2, &end));
}

bool CPDFContentInterpreter::OpCurveToEnd(int32_t) {
  const PDFPoint c1{RealOperand(3), RealOperand(2)};
  const PDFPoint end{RealOperand(1), RealOperand(0)};
  if (!PopOperands(4)) return false;
  currentPoint_ = end;
  // The end point also serves as the second control point, so four operands are enough.
  return Accepted(player_->CurveTo(&c1, &end, &end));
}

bool CPDFContentInterpreter::OpClosePath(int32_t) { return Accepted(player_->ClosePath()); }

bool CPDFContentInterpreter::OpRectangle(int32_t) {
  const double x = RealOperand(3), y = RealOperand(2), w = RealOperand(1), h = RealOperand(0);
  if (!PopOperands(4)) return false;
  // "10 20 30 40" gives the corners (10,20), (40,20), (40,60) and (10,60). A negative width or
  // height is not rejected; it puts the corners on the other side of x or y.
  const PDFPoint corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  if (!Accepted(player_->MoveTo(&corners[0]))) return false;
  for (int i = 1; i < 4; ++i) {
    if (!Accepted(player_->LineTo(&corners[i]))) return false;
  }
  return Accepted(player_->ClosePath());
}

// Any non-zero argument counts as even-odd and is stored as 1, which lets OpPaint pass its masked
// bit directly.
bool CPDFContentInterpreter::SendFillRule(int32_t evenOdd) {
  // Only a change of rule is sent; the host fills with the paint it last got.
  if (evenOdd != 0) {
    if (fillPaint_.fillRule == 1) return true;
    fillPaint_.fillRule = 1;
  } else {
    if (fillPaint_.fillRule != 1) return true;
    fillPaint_.fillRule = 0;
  }
  return Accepted(player_->SetFillPaint(&fillPaint_));
}

// The steps are bit flags, and their order matters: the path is closed and the fill rule is with
// the host before PaintPath uses them. A stroke alone leaves the fill rule untouched. With all
// four flags set, the path is closed, rule 1 is sent unless already current, and PaintPath gets 1,
// 1, 0.
bool CPDFContentInterpreter::OpPaint(int32_t steps) {
  if ((steps & kClose) != 0 && !Accepted(player_->ClosePath())) return false;
  if ((steps & kFill) != 0 && !SendFillRule(steps & kEvenOdd)) return false;
  return Accepted(player_->PaintPath((steps & kStroke) != 0 ? 1 : 0, (steps & kFill) != 0 ? 1 : 0, 0));
}

bool CPDFContentInterpreter::OpEndPath(int32_t) { return Accepted(player_->EndPath()); }

// Sets the clip without ending the path; PlayFormXObject, for example, follows its own SetClip
// with EndPath.
bool CPDFContentInterpreter::OpClip(int32_t evenOdd) { return Accepted(player_->SetClip(evenOdd)); }
