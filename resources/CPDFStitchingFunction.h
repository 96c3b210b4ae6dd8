// Type 3: k one-input subfunctions over the pieces of the domain that /Bounds
// cut. Its stops are 0, the bounds, and 100; the values come from the
// subfunctions.
#pragma once

#include <vector>

#include "resources/CPDFStandardFunction.h"
#include "resources/CPDFStandardFunctionType.h"

class CPDFStitchingFunction final : public CPDFStandardFunctionType {
 public:
  bool Parse(CPDFParser& parser) override;
  uint32_t GetStopCount() const override { return k_ + 1; }
  bool GetStopPositions(int32_t* out) override;
  bool GetStopValues(double* out) override;
  bool GetFullTintColor(double* out) override;

  uint32_t FunctionCount() const { return k_; }
  const std::vector<double>& Bounds() const { return bounds_; }
  const std::vector<double>& Encode() const { return encode_; }

 private:
  bool CountFunctions(CPDFParser& parser);
  bool ReadFunctions(CPDFParser& parser);
  bool ReadBounds(CPDFParser& parser, bool domainSeen);
  bool CheckBoundsInDomain();
  bool CheckFunctions(bool rangeSeen);

  uint32_t k_ = 0;
  std::vector<CPDFStandardFunction> functions_;
  std::vector<double> bounds_;
  std::vector<double> encode_;
};
