// The body of a shading dictionary, one class per /ShadingType. The keys
// every type shares (/ColorSpace, /Background, /BBox, /AntiAlias, /Function)
// are read here; each type adds its own keys after them and checks the whole
// at ">>". Nothing is evaluated: axial and radial shadings turn their
// functions into colour stops once, while parsing, and mesh shadings only
// validate their data.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "VexPDFImport.h"
#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFObject.h"
#include "document/CPDFRectangle.h"

class CPDFColorSpace;
class CPDFParser;
class CPDFStandardFunction;

class CPDFShadingSubtype : public CPDFObject {
 public:
  CPDFShadingSubtype();
  virtual ~CPDFShadingSubtype();
  CPDFShadingSubtype(const CPDFShadingSubtype&) = delete;
  CPDFShadingSubtype& operator=(const CPDFShadingSubtype&) = delete;

  // Reads the whole dictionary after "<<" through ">>" (and a mesh's stream).
  virtual bool Parse(CPDFParser& parser) = 0;
  // Writes the paint record; pointers in it point into this shading.
  virtual bool DescribePaint(PDFPaint* paint) = 0;

  const CPDFColorSpace* ColorSpace() const { return colorSpace_.get(); }
  const std::vector<double>& Background() const { return background_; }
  const CPDFRectangle* BBox() const { return bbox_.get(); }
  int32_t AntiAlias() const { return antiAlias_; }
  uint32_t FunctionCount() const { return functionCount_; }

 protected:
  // The shared keys take the first indices of every type's scanner.
  enum CommonKey { kColorSpace = 0, kBackground, kBBox, kAntiAlias, kFunction, kCommonKeyCount };
  static constexpr CPDFDictionaryKey kCommonKeys[] = {
      {"/ColorSpace", kColorSpace}, {"/Background", kBackground}, {"/BBox", kBBox},
      {"/AntiAlias", kAntiAlias},   {"/Function", kFunction},
  };

  // The scan loop of every type: shared keys here, the type's own keys (index
  // kCommonKeyCount on) through ReadOwnKey. /AntiAlias counts each time it
  // occurs. Returns false with the status set; the caller then checks the
  // dictionary it read.
  bool ScanKeys(CPDFParser& parser, CPDFDictionaryScanner& scan);
  virtual bool ReadOwnKey(CPDFParser& parser, int key) = 0;
  // Whether this type reads /Function (the lattice form does not).
  virtual bool ReadsFunction() const { return true; }
  // The colour space's checks at /ColorSpace (the radial form refuses some).
  virtual bool AcceptColorSpace() { return true; }

  // Operands of one colour, and values of one colour in the base space.
  uint32_t ComponentCount() const;
  uint32_t BaseComponentCount() const;
  // The colour space's description (its initial colour); without a colour
  // space status 19.
  bool DescribeColorSpace(PDFColor* color);

  // The functions, FunctionCount() of them; null before /Function was read.
  CPDFStandardFunction* Functions() const { return functions_.get(); }

 private:
  bool ReadColorSpace(CPDFParser& parser);
  bool ReadFunctions(CPDFParser& parser);
  bool ReadAntiAlias(CPDFParser& parser);

  std::unique_ptr<CPDFColorSpace> colorSpace_;
  std::vector<double> background_;
  std::unique_ptr<CPDFRectangle> bbox_;
  int32_t antiAlias_ = 0;
  uint32_t functionCount_ = 0;
  std::unique_ptr<CPDFStandardFunction[]> functions_;
};
