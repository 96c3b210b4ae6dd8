// The colour stops of an axial or radial shading, computed once from its
// functions: positions in whole percent, and the colour of each stop in the
// shading's base colour space, stop after stop.
#pragma once

#include <cstdint>
#include <vector>

#include "VexPDFImport.h"

class CPDFObject;
class CPDFStandardFunction;

class CPDFShadingStops {
 public:
  // With one function it must map one input to all c components; with
  // several there must be c of them, each with one input and one output, and
  // function i gives component i. Failures are left in owner.
  bool Compute(CPDFObject& owner, CPDFStandardFunction* functions, uint32_t functionCount, uint32_t components);

  uint32_t Count() const { return static_cast<uint32_t>(positions_.size()); }
  const std::vector<int32_t>& Positions() const { return positions_; }
  const std::vector<double>& Colors() const { return colors_; }
  // The stop count and pointers of a gradient record.
  void Describe(PDFGradient& gradient) const;

 private:
  std::vector<int32_t> positions_;
  std::vector<double> colors_;
};
