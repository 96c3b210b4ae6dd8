// The body of a pattern dictionary, one class per /PatternType: a tiling
// pattern (type 1), parsed in full but painted as nothing, and a shading
// pattern (type 2), which passes on its shading's gradient with its matrix.
#pragma once

#include <cstdint>
#include <memory>

#include "VexPDFImport.h"
#include "document/CPDFBuffer.h"
#include "document/CPDFObject.h"
#include "document/CPDFRectangle.h"
#include "resources/CPDFTilingResources.h"

class CPDFParser;
class CPDFShading;

class CPDFPatternSubtype : public CPDFObject {
 public:
  CPDFPatternSubtype();
  virtual ~CPDFPatternSubtype();
  CPDFPatternSubtype(const CPDFPatternSubtype&) = delete;
  CPDFPatternSubtype& operator=(const CPDFPatternSubtype&) = delete;

  // Reads the whole dictionary after "<<" (and a tiling pattern's stream).
  virtual bool Parse(CPDFParser& parser) = 0;
  // Writes the paint record; pointers in it point into this pattern.
  virtual bool DescribePaint(PDFPaint* paint) = 0;

  // /Matrix, rows a b 0, c d 0, e f 1; the identity when not given.
  const PDFMatrix& Matrix() const { return matrix_; }

 protected:
  PDFMatrix matrix_;
};

class CPDFTilingPattern final : public CPDFPatternSubtype {
 public:
  bool Parse(CPDFParser& parser) override;
  bool DescribePaint(PDFPaint* paint) override;

  const CPDFTilingResources& Resources() const { return resources_; }
  int32_t PaintType() const { return paintType_; }
  int32_t TilingType() const { return tilingType_; }
  const CPDFRectangle& BBox() const { return bbox_; }
  double XStep() const { return xStep_; }
  double YStep() const { return yStep_; }
  // The decoded content of the cell, never played.
  const CPDFBuffer& Content() const { return content_; }

 private:
  CPDFTilingResources resources_;
  int32_t paintType_ = 2;
  int32_t tilingType_ = 1;
  CPDFRectangle bbox_;
  double xStep_ = 0.0;
  double yStep_ = 0.0;
  CPDFBuffer content_;
};

class CPDFGradientPattern final : public CPDFPatternSubtype {
 public:
  CPDFGradientPattern();
  ~CPDFGradientPattern() override;

  bool Parse(CPDFParser& parser) override;
  bool DescribePaint(PDFPaint* paint) override;

  const CPDFShading* Shading() const { return shading_.get(); }

 private:
  std::unique_ptr<CPDFShading> shading_;
};
