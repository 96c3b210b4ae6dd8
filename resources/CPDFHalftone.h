// A halftone (/HT of a graphics state). It is validated and kept; nothing of
// it reaches the host. Type 1 is read key by key with its spot function and
// transfer function; types 5, 6, 10 and 16 are accepted and passed over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "document/CPDFDictionary.h"
#include "resources/CPDFFunction.h"
#include "resources/CPDFSpotFunction.h"

class CPDFHalftoneSubtype : public CPDFObject {
 public:
  virtual ~CPDFHalftoneSubtype() = default;
  // Reads the rest of the halftone dictionary, through its ">>".
  virtual bool Parse(CPDFParser& parser) = 0;
};

class CPDFType1Halftone final : public CPDFHalftoneSubtype {
 public:
  bool Parse(CPDFParser& parser) override;

  const std::string& HalftoneName() const { return name_; }
  double Frequency() const { return frequency_; }
  double Angle() const { return angle_; }
  int32_t AccurateScreens() const { return accurateScreens_; }
  const CPDFSpotFunction* SpotFunction() const { return spot_.get(); }
  // A CPDFStandardFunction or a CPDFIdentityFunction; null when not given.
  const CPDFFunction* TransferFunction() const { return transfer_.get(); }

 private:
  bool ReadSpotFunction(CPDFParser& parser);
  bool ReadTransferFunction(CPDFParser& parser);

  std::string name_;
  double frequency_ = 0.0;
  double angle_ = 0.0;
  int32_t accurateScreens_ = 0;
  std::unique_ptr<CPDFSpotFunction> spot_;
  std::unique_ptr<CPDFFunction> transfer_;
};

// Types 5, 6, 10 and 16 are accepted and their dictionaries skipped: nothing
// reads them. Reached by reference a dictionary ends at the first ">>" (the
// caller's position is restored anyway); written in place it is passed over
// to its own closing ">>", with nested dictionaries (type 5's halftone per
// colorant, a transfer function) counted, so the enclosing dictionary reads
// on from there.
class CPDFSkippedHalftone : public CPDFHalftoneSubtype {
 public:
  explicit CPDFSkippedHalftone(bool inPlace) : inPlace_(inPlace) {}
  bool Parse(CPDFParser& parser) override;

 private:
  bool inPlace_;
};

class CPDFType5Halftone final : public CPDFSkippedHalftone {
 public:
  using CPDFSkippedHalftone::CPDFSkippedHalftone;
};

// Threshold arrays, in the streams of types 6, 10 and 16.
class CPDFType6Halftone final : public CPDFSkippedHalftone {
 public:
  using CPDFSkippedHalftone::CPDFSkippedHalftone;
};

class CPDFType10Halftone final : public CPDFSkippedHalftone {
 public:
  using CPDFSkippedHalftone::CPDFSkippedHalftone;
};

class CPDFType16Halftone final : public CPDFSkippedHalftone {
 public:
  using CPDFSkippedHalftone::CPDFSkippedHalftone;
};

class CPDFHalftone final : public CPDFDictionary {
 public:
  // Starts after "<<": /Type /Halftone, then /HalftoneType, whose subtype
  // reads the rest.
  bool Parse(CPDFParser& parser) override;
  // Both note whether the dictionary is written in place, for type 5.
  bool Load(CPDFParser& parser, LoadKind kind, bool isReference) override;
  bool LoadFrom(CPDFParser& parser, LoadKind kind, const CPDFReference& reference) override;

  const CPDFHalftoneSubtype* Subtype() const { return subtype_.get(); }

 private:
  std::unique_ptr<CPDFHalftoneSubtype> subtype_;
  bool inPlace_ = true;
};
