// A stream's /DecodeParms dictionary: the fax decoder's parameters and the
// predictor parameters that image data applies itself.
#pragma once

#include <cstdint>

#include "document/CPDFDictionary.h"

class CPDFDecodeParms final : public CPDFDictionary {
 public:
  CPDFDecodeParms() = default;

  // The dictionary body after "<<", through ">>".
  bool Parse(CPDFParser& parser) override;

  int32_t K() const { return k_; }
  int32_t EndOfLine() const { return endOfLine_; }
  int32_t EncodedByteAlign() const { return encodedByteAlign_; }
  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  int32_t EndOfBlock() const { return endOfBlock_; }
  int32_t BlackIs1() const { return blackIs1_; }
  int32_t DamagedRowsBeforeError() const { return damagedRowsBeforeError_; }
  int32_t Predictor() const { return predictor_; }
  int32_t Colors() const { return colors_; }
  int32_t BitsPerComponent() const { return bitsPerComponent_; }
  int32_t EarlyChange() const { return earlyChange_; }
  // A fax-encoded image without /Rows gives its height.
  void SetRows(int32_t rows) { rows_ = rows; }

 private:
  int32_t k_ = 0;
  int32_t endOfLine_ = 0;
  int32_t encodedByteAlign_ = 0;
  int32_t columns_ = 1728;
  int32_t rows_ = 0;
  int32_t endOfBlock_ = 1;
  int32_t blackIs1_ = 0;
  int32_t damagedRowsBeforeError_ = 0;
  int32_t predictor_ = 1;
  int32_t colors_ = 1;
  int32_t bitsPerComponent_ = 8;
  int32_t earlyChange_ = 1;
};
