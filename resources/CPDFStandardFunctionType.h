// The body of a function dictionary, one class per /FunctionType. The type
// object is not loaded by itself: a standard function or a custom spot
// function reads "/FunctionType" and its number, creates the type and lets it
// read the rest of the dictionary.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/CPDFObject.h"

class CPDFParser;

class CPDFStandardFunctionType : public CPDFObject {
 public:
  virtual ~CPDFStandardFunctionType() = default;

  // Reads the dictionary after the function type, through its ">>" (and the
  // stream data of a sampled function).
  virtual bool Parse(CPDFParser& parser) = 0;

  virtual uint32_t GetStopCount() const = 0;
  // out[GetStopCount()]: integer percentages of the domain.
  virtual bool GetStopPositions(int32_t* out) = 0;
  // out[GetStopCount() x n]: stop after stop, n values each.
  virtual bool GetStopValues(double* out) = 0;
  // out[n]: the outputs at the top of the domain.
  virtual bool GetFullTintColor(double* out) = 0;

  uint32_t InputCount() const { return m_; }
  uint32_t OutputCount() const { return n_; }
  const std::vector<double>& Domain() const { return domain_; }
  const std::vector<double>& Range() const { return range_; }

  // Reads "/FunctionType" (it must be the next token), the type number, and
  // the type's own Parse. On failure the owner holds the status and `out` is
  // left empty.
  static bool ParseTyped(CPDFParser& parser, CPDFObject& owner, std::unique_ptr<CPDFStandardFunctionType>& out);

 protected:
  // A /Domain or /Range array: a non-zero, even count of reals, min <= max in
  // every pair.
  bool ReadIntervals(CPDFParser& parser, std::vector<double>& out, const char* reason);
  // An array of reals of any length.
  bool ReadReals(CPDFParser& parser, std::vector<double>& out);

  uint32_t m_ = 0;
  std::vector<double> domain_;
  uint32_t n_ = 0;
  std::vector<double> range_;
};

// Type 4: refused when it is parsed, so it never loads.
class CPDFPostScriptCalculatorFunction final : public CPDFStandardFunctionType {
 public:
  bool Parse(CPDFParser& parser) override;
  uint32_t GetStopCount() const override { return 2; }
  bool GetStopPositions(int32_t* out) override;
  bool GetStopValues(double* out) override;
  bool GetFullTintColor(double* out) override;
};
