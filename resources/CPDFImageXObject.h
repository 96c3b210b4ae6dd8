// An image XObject, decoded completely when the page's resources are loaded:
// filters run, PNG predictors undone, rows put bottom first, a soft mask
// inverted. DCT-encoded data stays encoded and is flagged as such.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "resources/CPDFColorSpace.h"
#include "resources/CPDFRenderingIntent.h"
#include "resources/CPDFXObject.h"

class CPDFStreamDictionary;

class CPDFImageXObject final : public CPDFXObjectSubtype {
 public:
  CPDFImageXObject();
  ~CPDFImageXObject() override;

  // Reads the image dictionary through ">>", then the stream data.
  bool Parse(CPDFParser& parser) override;
  PDFXObjectKind GetKind() const override { return PDFXObjectKind::Image; }

  // Fills the record; its pointers point into this image's own buffers.
  bool DescribeImage(PDFImageInfo* info);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t BitsPerComponent() const { return bitsPerComponent_; }
  int32_t ComponentCount() const { return componentCount_; }
  bool IsImageMask() const { return imageMask_; }
  bool IsSoftMask() const { return softMask_; }
  bool IsDCT() const { return dct_; }
  const std::vector<uint8_t>& Data() const { return data_; }
  const std::vector<int8_t>& DecodeValues() const { return decode_; }
  const CPDFImageXObject* Mask() const { return mask_.get(); }

 private:
  bool ReadMask(CPDFParser& parser, bool soft);
  bool ReadMaskImage(CPDFParser& parser);
  bool CheckDictionary();
  bool ReadData(CPDFParser& parser, CPDFStreamDictionary& stream);
  bool UndoPredictors(const CPDFStreamDictionary& stream);

  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t bitsPerComponent_ = 0;
  int32_t componentCount_ = 0;
  std::unique_ptr<CPDFColorSpace> colorSpace_;
  std::vector<int8_t> decode_;
  bool decodeGiven_ = false;
  bool interpolate_ = false;
  bool imageMask_ = false;
  bool softMask_ = false;
  bool colorKey_ = false;
  bool maskImage_ = false;
  CPDFRenderingIntent intent_;
  std::vector<uint8_t> data_;
  std::vector<int32_t> colorKeyValues_;
  std::unique_ptr<CPDFImageXObject> mask_;
  bool dct_ = false;
};
