// What axial (type 2) and radial (type 3) shadings share: /Coords, /Domain
// and /Extend, and the colour stops computed from their functions at ">>".
// Both reach the host as a gradient of those stops.
#pragma once

#include <cstdint>
#include <vector>

#include "resources/CPDFShadingStops.h"
#include "resources/CPDFShadingSubtype.h"

class CPDFGradientShading : public CPDFShadingSubtype {
 public:
  bool Parse(CPDFParser& parser) override;

  const std::vector<double>& Coords() const { return coords_; }
  const double* Domain() const { return domain_; }
  const int32_t* Extend() const { return extend_; }
  const CPDFShadingStops& Stops() const { return stops_; }

 protected:
  // Checks the /Coords values (their count included).
  virtual bool AcceptCoords() = 0;
  // Checks of the whole dictionary before the stops are computed.
  virtual bool AcceptDictionary() { return true; }
  // Kind, stops and colour space of the record.
  bool DescribeGradient(PDFPaint* paint, int32_t kind);

  std::vector<double> coords_;

 private:
  bool ReadOwnKey(CPDFParser& parser, int key) override;

  double domain_[2] = {0.0, 1.0};
  int32_t extend_[2] = {0, 0};
  CPDFShadingStops stops_;
};

class CPDFAxialShading final : public CPDFGradientShading {
 public:
  bool DescribePaint(PDFPaint* paint) override;

 private:
  bool AcceptCoords() override;
  bool AcceptDictionary() override;
};

class CPDFRadialShading final : public CPDFGradientShading {
 public:
  bool DescribePaint(PDFPaint* paint) override;
  // Both radii 0: nothing to paint.
  bool Degenerate() const { return degenerate_ != 0; }

 private:
  bool AcceptCoords() override;
  bool AcceptColorSpace() override;

  int32_t degenerate_ = 0;
};
