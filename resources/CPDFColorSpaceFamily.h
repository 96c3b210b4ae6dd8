// A colour space family: how many operands one colour takes and how the space
// describes itself to the host in a PDFColor record. No colour is converted.
#pragma once

#include <cstdint>

#include "document/CPDFObject.h"

class CPDFParser;

class CPDFColorSpaceFamily : public CPDFObject {
 public:
  virtual ~CPDFColorSpaceFamily() = default;

  // Reads the family's parameters, starting at the token after its name.
  virtual bool Parse(CPDFParser& parser) = 0;
  // Number of operands of one colour value.
  virtual int32_t GetComponentCount() const { return componentCount_; }
  // Writes the family code, the initial components and the parameters; other
  // bytes of the record keep what they held.
  virtual bool DescribeColor(PDFColor* color) = 0;
  // Writes the first two words of a fill paint: the paint kind and the fill rule.
  virtual bool GetPaintKind(int32_t* kind, int32_t* fillRule) = 0;
  virtual bool GetFamily(int32_t* family) = 0;
  virtual bool IsPattern() const = 0;
  virtual bool IsIndexed() const = 0;
  virtual bool IsDevice() const = 0;
  virtual bool IsCIEBased() const = 0;
  virtual bool IsSpecial() const = 0;

  // The stored count (the base space's for Indexed, the underlying one's for Pattern).
  int32_t ComponentCount() const { return componentCount_; }

 protected:
  explicit CPDFColorSpaceFamily(int32_t componentCount) : componentCount_(componentCount) {}
  void SetComponentCount(int32_t count) { componentCount_ = count; }

 private:
  int32_t componentCount_;
};
