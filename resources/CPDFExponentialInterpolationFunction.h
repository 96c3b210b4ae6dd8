// Type 2: C0 at the bottom of the domain, C1 at the top. The exponent is kept
// but never applied: the stops are the straight line from C0 to C1.
#pragma once

#include "resources/CPDFStandardFunctionType.h"

class CPDFExponentialInterpolationFunction final : public CPDFStandardFunctionType {
 public:
  bool Parse(CPDFParser& parser) override;
  uint32_t GetStopCount() const override { return 2; }
  bool GetStopPositions(int32_t* out) override;
  bool GetStopValues(double* out) override;
  bool GetFullTintColor(double* out) override;

  // Empty when neither the dictionary nor /Range gave them.
  const std::vector<double>& C0() const { return c0_; }
  const std::vector<double>& C1() const { return c1_; }
  double N() const { return exponent_; }

 private:
  bool ReadEnd(CPDFParser& parser, std::vector<double>& out);

  std::vector<double> c0_;
  std::vector<double> c1_;
  double exponent_ = 0.0;
};
