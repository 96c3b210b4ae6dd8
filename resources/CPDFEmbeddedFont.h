// An embedded font program (/FontFile, /FontFile2, /FontFile3). The stream is
// decoded in full so that a damaged program is caught, and the bytes are then
// dropped: the host never receives font programs.
#pragma once

#include <cstdint>

#include "document/CPDFDictionary.h"

class CPDFEmbeddedFont : public CPDFDictionary {
 public:
  virtual ~CPDFEmbeddedFont() = default;
  // Reads the stream dictionary, the "stream" keyword and the data.
  bool Parse(CPDFParser& parser) override;

  // Number of bytes the program decoded to (the bytes themselves are gone).
  uint64_t DecodedLength() const { return decodedLength_; }

 protected:
  // Stream dictionary keys. Every class reads the first three (the stream's
  // own); of the others each reads the ones it needs.
  enum Key { kLength, kFilter, kDecodeParms, kLength1, kLength2, kLength3, kSubtype, kKeyCount };

  struct Lengths {
    bool seen[kKeyCount] = {};
    int32_t length = 0;
    int32_t length1 = 0;
    int32_t length2 = 0;
    int32_t length3 = 0;
  };

  virtual bool ReadsKey(Key key) const = 0;
  // Reads the value of /Subtype (only for classes that read it).
  virtual bool ReadSubtype(CPDFParser&) { return true; }
  // Tests the dictionary at its ">>".
  virtual bool CheckDictionary(const Lengths& lengths) = 0;
  // Tests the decoded program.
  virtual bool CheckDecoded(const Lengths&, uint64_t) { return true; }

 private:
  uint64_t decodedLength_ = 0;
};

class CPDFEmbeddedType1Font final : public CPDFEmbeddedFont {
 protected:
  bool ReadsKey(Key key) const override { return key != kSubtype; }
  bool CheckDictionary(const Lengths& lengths) override;
};

class CPDFEmbeddedTrueTypeFont final : public CPDFEmbeddedFont {
 protected:
  bool ReadsKey(Key key) const override { return key == kLength1; }
  bool CheckDictionary(const Lengths& lengths) override;
  bool CheckDecoded(const Lengths& lengths, uint64_t decodedLength) override;
};

// /FontFile3: a compact Type 1 (CFF) or a CID-keyed program.
class CPDFEmbeddedCustomFont final : public CPDFEmbeddedFont {
 public:
  enum ProgramKind : int32_t { kUnknown = 0, kType1C = 1, kCIDFontType0 = 2 };
  int32_t Kind() const { return kind_; }

 protected:
  bool ReadsKey(Key key) const override { return key == kSubtype; }
  bool ReadSubtype(CPDFParser& parser) override;
  bool CheckDictionary(const Lengths& lengths) override;

 private:
  int32_t kind_ = kUnknown;
};
