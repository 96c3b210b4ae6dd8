// Type 0: a sample table. Nothing is unpacked or interpolated; only the last
// sample is read, for the full-tint colour, and only at 8 bits per sample.
#pragma once

#include "document/CPDFBuffer.h"
#include "resources/CPDFStandardFunctionType.h"

class CPDFSampledFunction final : public CPDFStandardFunctionType {
 public:
  bool Parse(CPDFParser& parser) override;
  uint32_t GetStopCount() const override { return 2; }
  bool GetStopPositions(int32_t* out) override;
  bool GetStopValues(double* out) override;
  bool GetFullTintColor(double* out) override;

  const std::vector<int32_t>& Size() const { return size_; }
  int32_t BitsPerSample() const { return bitsPerSample_; }
  int32_t Order() const { return order_; }
  const std::vector<double>& Encode() const { return encode_; }
  const std::vector<double>& Decode() const { return decode_; }
  const CPDFBuffer& Samples() const { return samples_; }

 private:
  bool ReadSize(CPDFParser& parser, bool domainSeen, bool encodeSeen);

  std::vector<int32_t> size_;
  int32_t bitsPerSample_ = 0;
  int32_t order_ = 1;
  std::vector<double> encode_;
  std::vector<double> decode_;
  CPDFBuffer samples_;
};
