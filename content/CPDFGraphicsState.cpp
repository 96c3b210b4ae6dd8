/*
 * Compares graphics states, so that a restore sends the host only what differs, and keeps the
 * bounded stack of saved states. Dash lengths sit in a shared vector that is never modified, so
 * copying a state copies only a pointer. The stack charges a dash's bytes to the entry that
 * brought it in, and Push and Pop must compute the same charge for the total to stay right.
 */
#include "content/CPDFGraphicsState.h"

#include <cstring>

namespace {

bool SameBytes(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

bool SameText(const char* a, const char* b) {
  // Two nulls are equal, a null and a text are not; strcmp can't be given a null.
  if (a == nullptr || b == nullptr) return a == b;
  return std::strcmp(a, b) == 0;
}

// Compares as numbers, unlike SameBytes: 0.0 equals -0.0, and a NaN differs even from itself.
bool SameValues(const double* a, const double* b, int count) {
  for (int i = 0; i < count; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// White and black points, compared byte for byte in every CIE family.
template <typename CIE>
bool SamePoints(const CIE& a, const CIE& b) {
  return SameBytes(a.whitePoint, b.whitePoint, sizeof a.whitePoint) &&
         SameBytes(a.blackPoint, b.blackPoint, sizeof a.blackPoint);
}

}  // namespace

CPDFGraphicsState::CPDFGraphicsState() {
  std::memset(&strokeColor, 0, sizeof strokeColor);
  std::memset(&fillColor, 0, sizeof fillColor);
}

void CPDFGraphicsState::SetDashLengths(std::vector<double> lengths) {
  if (lengths.empty()) {
    // No dash is held as a null pointer, never as an empty vector.
    dash_.reset();
  } else {
    dash_ = std::make_shared<const std::vector<double>>(std::move(lengths));
  }
}

bool CPDFGraphicsState::SameDash(const CPDFGraphicsState& other) const {
  const int32_t count = DashCount();
  if (dashPhase != other.dashPhase || count != other.DashCount()) return false;
  // The cheap pointer test comes before the bytes, and a zero count returns before either array is
  // touched.
  return count == 0 || dash_ == other.dash_ ||
         SameBytes(DashArray(), other.DashArray(), static_cast<size_t>(count) * sizeof(double));
}

bool CPDFGraphicsState::SameColor(const PDFColor& a, const PDFColor& b) {
  if (a.family != b.family) return false;
  switch (a.family) {
    case PDFColorFamilyDeviceGray:
      return SameValues(a.components, b.components, 1);
    case PDFColorFamilyDeviceRGB:
      return SameValues(a.components, b.components, 3);
    case PDFColorFamilyDeviceCMYK:
      return SameValues(a.components, b.components, 4);
    case PDFColorFamilyCalGray:
      return a.calGray.a == b.calGray.a && a.calGray.gamma == b.calGray.gamma && SamePoints(a.calGray, b.calGray);
    case PDFColorFamilyCalRGB:
      return SameValues(a.components, b.components, 3) && SamePoints(a.calRGB, b.calRGB) &&
             SameBytes(a.calRGB.gamma, b.calRGB.gamma, sizeof a.calRGB.gamma) &&
             SameBytes(a.calRGB.matrix, b.calRGB.matrix, sizeof a.calRGB.matrix);
    case PDFColorFamilyLab:
      return SameValues(a.components, b.components, 3) && SamePoints(a.lab, b.lab) &&
             SameBytes(a.lab.range, b.lab.range, sizeof a.lab.range);
    case PDFColorFamilySeparation:
      return SameText(a.separation.colorant, b.separation.colorant) && a.separation.tint == b.separation.tint;
    default:
      // An unlisted family is never the same, even as itself, which costs a repeated host call but
      // never loses a change.
      return false;
  }
}

// Saving an unchanged dash of four lengths three times charges 32 bytes, then 0 and 0.
size_t CPDFGraphicsStateStack::OwnDashBytes(const CPDFGraphicsState& state, const CPDFGraphicsState* below) {
  if (below != nullptr && state.SharesDash(*below)) return 0;
  return static_cast<size_t>(state.DashCount()) * sizeof(double);
}

bool CPDFGraphicsStateStack::Push(const CPDFGraphicsState& state) {
  if (states_.size() >= kMaxDepth) return Fail(PDFStatusSyntax, "save-depth-limit");
  const size_t dash = OwnDashBytes(state, Top());
  // Subtracting from the limit avoids an overflowing sum; this test keeps dashBytes_ within the
  // limit.
  if (dash > kMaxDashBytes - dashBytes_) return Fail(PDFStatusSyntax, "saved-dash-limit");
  states_.push_back(state);
  dashBytes_ += dash;
  return true;
}

bool CPDFGraphicsStateStack::Pop() {
  if (states_.empty()) return Fail(PDFStatusInternal, "restore-without-save");
  // The same neighbor Push compared with, so exactly the bytes added then are taken off.
  const CPDFGraphicsState* below = states_.size() > 1 ? &states_[states_.size() - 2] : nullptr;
  dashBytes_ -= OwnDashBytes(states_.back(), below);
  states_.pop_back();
  return true;
}
