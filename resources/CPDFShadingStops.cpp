/*
 * Turns a gradient's functions into stop positions and a flat colour table, one row of components
 * per stop. Either a single function yields all components or there is one single-output function
 * for each. Compute must succeed before Describe lends the arrays to a gradient record.
 */
#include "resources/CPDFShadingStops.h"

#include "document/CPDFObject.h"
#include "resources/CPDFStandardFunction.h"

bool CPDFShadingStops::Compute(CPDFObject& owner, CPDFStandardFunction* functions, uint32_t functionCount,
                               uint32_t components) {
  // Cleared first, so a rejected call does not leave stops from an earlier one.
  positions_.clear();
  colors_.clear();
  if (functionCount == 0 || components == 0) return owner.Fail(PDFStatusSyntax, "shading-function-count");
  if (functionCount == 1) {
    if (functions[0].GetInputCount() != 1 || functions[0].GetOutputCount() != components) {
      return owner.Fail(PDFStatusSyntax, "shading-function-outputs");
    }
  } else {
    if (functionCount != components) return owner.Fail(PDFStatusSyntax, "shading-function-count");
    for (uint32_t i = 0; i < functionCount; ++i) {
      if (functions[i].GetInputCount() != 1 || functions[i].GetOutputCount() != 1) {
        return owner.Fail(PDFStatusSyntax, "shading-function-outputs");
      }
    }
  }
  CPDFStandardFunction& first = functions[0];
  const uint32_t count = first.GetStopCount();
  if (count < 2) return owner.Fail(PDFStatusSyntax, "shading-stop-count");
  positions_.assign(count, 0);
  // Two stops of three components need 6 values; the product is taken in 64 bits so that it cannot
  // wrap at 32.
  colors_.assign(uint64_t{count} * components, 0.0);
  if (!first.GetStopPositions(positions_.data())) return owner.FailFrom(first);
  // A single function writes its rows straight into the table.
  if (functionCount == 1) {
    if (!first.GetStopValues(colors_.data())) return owner.FailFrom(first);
    return true;
  }
  // One function per component: each writes its stops into a scratch array
  // sized from the first function's count, so every function must give as
  // many stops as the first.
  std::vector<double> scratch(count);
  for (uint32_t i = 0; i < functionCount; ++i) {
    CPDFStandardFunction& f = functions[i];
    if (f.GetStopCount() != count) return owner.Fail(PDFStatusSyntax, "shading-stop-count-differs");
    if (!f.GetStopValues(scratch.data())) return owner.FailFrom(f);
    // Spreads one component down its column: with three components, function 1 fills entries 1 and
    // 4 for two stops.
    for (uint32_t j = 0; j < count; ++j) colors_[static_cast<size_t>(uint64_t{j} * components + i)] = scratch[j];
  }
  return true;
}

// The pointers refer to this object's vectors, so another Compute or its destruction invalidates
// them.
void CPDFShadingStops::Describe(PDFGradient& gradient) const {
  gradient.stopCount = static_cast<int32_t>(positions_.size());
  gradient.stopValues = colors_.data();
  gradient.stopPositions = positions_.data();
}
