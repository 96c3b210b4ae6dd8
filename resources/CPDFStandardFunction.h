// A function described, never evaluated: its input and output counts, colour
// stops (positions in percent of the domain, n values each) and the full-tint
// colour at the top of the domain. It owns the type object that its parse
// creates from /FunctionType.
//
// Callers size the output arrays from the counts: GetStopPositions takes
// GetStopCount() values, GetStopValues GetStopCount() x GetOutputCount(),
// GetFullTintColor GetOutputCount().
#pragma once

#include <cstdint>
#include <memory>

#include "resources/CPDFFunction.h"

class CPDFStandardFunctionType;

class CPDFStandardFunction final : public CPDFFunction {
 public:
  CPDFStandardFunction();
  ~CPDFStandardFunction() override;
  CPDFStandardFunction(const CPDFStandardFunction&) = delete;
  CPDFStandardFunction& operator=(const CPDFStandardFunction&) = delete;

  // Starts at the first key, after "<<" (Load consumes it), or at a reference
  // that it follows itself. /FunctionType must be the first key.
  bool Parse(CPDFParser& parser) override;

  // 0 while there is no type object.
  uint32_t GetInputCount() const;
  uint32_t GetOutputCount() const;
  uint32_t GetStopCount() const;

  // Forward to the type object: status 19 without one, the type's status when
  // it fails.
  bool GetStopPositions(int32_t* out);
  bool GetStopValues(double* out);
  bool GetFullTintColor(double* out);

  // The type object, or null until a parse succeeded.
  const CPDFStandardFunctionType* Type() const { return type_.get(); }

 private:
  bool ParseBody(CPDFParser& parser);
  std::unique_ptr<CPDFStandardFunctionType> type_;
};
