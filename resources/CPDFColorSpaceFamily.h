// A colour space family: how many operands one colour takes and how the space
// describes itself to the host in a PDFColor record. No colour is converted.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "document/CPDFObject.h"

class CPDFParser;

class CPDFColorSpaceFamily : public CPDFObject {
 public:
  virtual ~CPDFColorSpaceFamily() = default;

  // Where a family name stands; each place accepts its own set of families,
  // some only from a header version on.
  enum class Place {
    TopLevel,           // a colour space of its own
    IndexedBase,        // the base of an indexed space
    PatternUnderlying,  // the underlying space of a pattern space
    Alternate,          // the alternate of a separation or DeviceN space
    ICCBasedAlternate,  // the /Alternate of an ICC-based space
  };

  // The family for a name ("/DeviceRGB") in the given place, not yet parsed;
  // null with owner's status set (8) when the place does not accept the name
  // in this file's version.
  static std::unique_ptr<CPDFColorSpaceFamily> Create(std::string_view name, Place place, const CPDFParser& parser,
                                                      CPDFObject& owner);
  // Reads a colour space nested in another (indexed base, pattern underlying
  // space, separation or DeviceN alternate): a name, an array, or a reference
  // to either. Failures are left in owner.
  static bool ReadNested(CPDFParser& parser, Place place, CPDFObject& owner,
                         std::unique_ptr<CPDFColorSpaceFamily>& nested);

  // Reads the family's parameters, starting at the token after its name.
  virtual bool Parse(CPDFParser& parser) = 0;
  // Number of operands of one colour value.
  virtual int32_t GetComponentCount() const { return componentCount_; }
  // Writes the family code, the initial components and the parameters; other
  // bytes of the record keep what they held.
  virtual bool DescribeColor(PDFColor* color) = 0;
  // Writes the first two words of a fill paint: the paint kind and the fill rule.
  virtual bool GetPaintKind(int32_t* kind, int32_t* fillRule);
  virtual bool GetFamily(int32_t* family) = 0;
  virtual bool IsPattern() const { return false; }
  virtual bool IsIndexed() const { return false; }
  virtual bool IsDevice() const { return false; }
  virtual bool IsCIEBased() const { return false; }
  virtual bool IsSpecial() const { return false; }
  // Whether the parameters' last token also held the "]" that closes the
  // space's array (a lookup string written as "<...>]").
  virtual bool TookClosingBracket() const { return false; }

  // The stored count (the base space's for Indexed, the underlying one's for Pattern).
  int32_t ComponentCount() const { return componentCount_; }

 protected:
  explicit CPDFColorSpaceFamily(int32_t componentCount) : componentCount_(componentCount) {}
  void SetComponentCount(int32_t count) { componentCount_ = count; }
  // What GetFamily does for every family that has a code.
  bool ReportFamily(int32_t* out, int32_t code) {
    if (out == nullptr) return Fail(PDFStatusInternal, "colorspace-null-argument");
    *out = code;
    return true;
  }

 private:
  int32_t componentCount_;
};
