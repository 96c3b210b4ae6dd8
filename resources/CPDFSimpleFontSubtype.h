// The fonts described by a font descriptor: Type 1, multiple master Type 1
// and TrueType. They read the same keys and differ in what they require.
#pragma once

#include <memory>

#include "resources/CPDFFontDescriptor.h"
#include "resources/CPDFFontSubtype.h"

class CPDFSimpleFontSubtype : public CPDFFontSubtype {
 public:
  bool Parse(CPDFParser& parser) override;
  const CPDFFontDescriptor* FontDescriptor() const { return descriptor_.get(); }

 protected:
  struct Present {
    bool baseFont = false;
    bool firstChar = false;
    bool lastChar = false;
    bool widths = false;
    bool descriptor = false;
  };
  // The test at ">>" of which keys a font of this kind must have: null when
  // they agree, else the reason they do not.
  virtual const char* Inconsistency(const Present& present) const = 0;

 private:
  std::unique_ptr<CPDFFontDescriptor> descriptor_;
};

class CPDFType1Font : public CPDFSimpleFontSubtype {
 public:
  PDFFontKind Kind() const override { return PDFFontKindType1; }

 protected:
  // A standard font needs nothing but its name; any other font brings its
  // widths and descriptor.
  const char* Inconsistency(const Present& present) const override;
};

// Multiple master fonts are read and tested exactly like Type 1 fonts.
class CPDFMMType1Font final : public CPDFType1Font {
 public:
  PDFFontKind Kind() const override { return PDFFontKindMMType1; }
};

class CPDFTrueTypeFont final : public CPDFSimpleFontSubtype {
 public:
  PDFFontKind Kind() const override { return PDFFontKindTrueType; }

 protected:
  // Widths are optional, but all three of /FirstChar, /LastChar and /Widths
  // come together; the standard names play no part.
  const char* Inconsistency(const Present& present) const override;
};
