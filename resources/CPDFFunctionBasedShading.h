// A function-based shading (type 1). The host is not given its colours: its
// paint is a solid paint in the shading's colour space, at that space's
// initial colour.
#pragma once

#include <vector>

#include "resources/CPDFShadingSubtype.h"

class CPDFFunctionBasedShading final : public CPDFShadingSubtype {
 public:
  bool Parse(CPDFParser& parser) override;
  bool DescribePaint(PDFPaint* paint) override;

  const double* Domain() const { return domain_; }
  const double* Matrix() const { return matrix_; }

 private:
  bool ReadOwnKey(CPDFParser& parser, int key) override;

  double domain_[4] = {0.0, 1.0, 0.0, 1.0};
  double matrix_[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
};
