// The graphics state parameters the interpreter must compare or restore; the
// matrix, path and clip live in the host. A copy is the unit saved by "q".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/CPDFObject.h"
#include "document/PDFLimits.h"

class CPDFGraphicsState {
 public:
  CPDFGraphicsState();

  int32_t flatness = 0;
  int32_t lineCap = 0;
  int32_t lineJoin = 0;
  double lineWidth = 1.0;
  int32_t dashPhase = 0;
  int32_t miterLimit = 10;
  PDFColor strokeColor;
  PDFColor fillColor;
  int32_t strokeOverprint = 0;
  int32_t fillOverprint = 0;
  int32_t strokeAdjustment = 1;
  int32_t renderingIntent = 1;

  // The dash lengths; none for a solid line.
  int32_t DashCount() const { return dash_ == nullptr ? 0 : static_cast<int32_t>(dash_->size()); }
  const double* DashArray() const { return DashCount() == 0 ? nullptr : dash_->data(); }
  void SetDashLengths(std::vector<double> lengths);
  // Takes over another state's lengths and phase.
  void CopyDash(const CPDFGraphicsState& other) {
    dash_ = other.dash_;
    dashPhase = other.dashPhase;
  }
  // Same count, same phase and the same lengths byte for byte.
  bool SameDash(const CPDFGraphicsState& other) const;
  // Whether both hold the very same lengths (a saved copy and its source).
  bool SharesDash(const CPDFGraphicsState& other) const { return dash_ == other.dash_; }

  // Whether two colour records describe the same colour. Records whose
  // parameters live out of line (ICC profiles, DeviceN values, lookup tables)
  // never compare equal, so restoring them is always sent.
  static bool SameColor(const PDFColor& a, const PDFColor& b);

 private:
  // Saved copies share the lengths rather than duplicating them, so deep
  // saves of a long dash array cost no more than saves of a solid line.
  std::shared_ptr<const std::vector<double>> dash_;
};

// The states saved by "q", newest last.
class CPDFGraphicsStateStack : public CPDFObject {
 public:
  // Unbalanced "q" operators in a hostile stream would otherwise grow the
  // stack without end, and distinct long dash arrays pinned by saves would
  // grow it far beyond the content: a save past either limit fails with
  // status 8.
  static constexpr size_t kMaxDepth = kPDFMaxSaveDepth;
  static constexpr size_t kMaxDashBytes = kPDFMaxSavedDashBytes;

  bool Push(const CPDFGraphicsState& state);
  // The newest saved state, or null when none is saved.
  const CPDFGraphicsState* Top() const { return states_.empty() ? nullptr : &states_.back(); }
  bool Pop();
  size_t Count() const { return states_.size(); }
  void Clear() {
    states_.clear();
    dashBytes_ = 0;
  }
  // Bytes of dash lengths the saved states hold, each distinct array once.
  size_t DashBytes() const { return dashBytes_; }

 private:
  // The dash bytes a state adds on top of the one saved below it.
  static size_t OwnDashBytes(const CPDFGraphicsState& state, const CPDFGraphicsState* below);

  std::vector<CPDFGraphicsState> states_;
  size_t dashBytes_ = 0;
};
