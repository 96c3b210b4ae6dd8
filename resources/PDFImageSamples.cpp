/*
 * Helpers that work on decoded image bytes: one derives the bytes per row, one turns the row order
 * upside down, and one removes PNG row predictors. The last two change the caller's buffer in
 * place, so their results depend on exact row sizes. Failures are recorded in the owner passed in.
 */
#include "resources/PDFImageSamples.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool PDFImageRowLength(size_t length, int32_t height, int32_t components, int32_t bitsPerComponent, size_t& rowLength,
                       CPDFObject& owner) {
  rowLength = 0;
  if (height <= 0) return owner.Fail(PDFStatusSyntax, "image-height");
  const size_t rows = static_cast<size_t>(height);
  if (bitsPerComponent == 1) {
    rowLength = length / rows;
    return true;
  }
  if (components <= 0) return owner.Fail(PDFStatusSyntax, "image-no-components");
  const size_t perSample = static_cast<size_t>(components);
  // Rounds down to whole pixels at one byte per sample. With 100 bytes, 3 components and 4 rows,
  // 100 / 12 is 8 pixels, so a row is 24 bytes.
  rowLength = perSample * (length / (perSample * rows));
  return true;
}

void PDFReverseImageRows(uint8_t* data, size_t length, size_t rowLength, int32_t height) {
  if (data == nullptr || rowLength == 0 || height < 2) return;
  const size_t pairs = static_cast<size_t>(height) / 2;
  for (size_t i = 0; i < pairs; ++i) {
    uint8_t* front = data + i * rowLength;
    // Back rows are counted from the end of the data, so length must equal rowLength * height for
    // the pairs to line up. With 3 rows of 4 bytes, offsets 0 and 8 are swapped and the middle row
    // stays.
    uint8_t* back = data + length - (i + 1) * rowLength;
    std::swap_ranges(front, front + rowLength, back);
  }
}

namespace {

// Picks the neighbour nearest to left + above - upperLeft; ties go to left, then above. For 10, 20
// and 12 the estimate is 18, the distances are 8, 2 and 6, and 20 is returned.
uint8_t Paeth(int left, int above, int upperLeft) {
  const int estimate = left + above - upperLeft;
  const int toLeft = std::abs(estimate - left);
  const int toAbove = std::abs(estimate - above);
  const int toUpperLeft = std::abs(estimate - upperLeft);
  if (toLeft <= toAbove && toLeft <= toUpperLeft) return static_cast<uint8_t>(left);
  if (toAbove <= toUpperLeft) return static_cast<uint8_t>(above);
  return static_cast<uint8_t>(upperLeft);
}

}  // namespace

bool PDFUndoPNGPredictors(std::vector<uint8_t>& data, const PDFPredictedRows& rows, CPDFObject& owner) {
  if (rows.rowSize == 0 || rows.bytesPerPixel == 0) return owner.Fail(PDFStatusSyntax, "image-predictor-row");
  // Rounded up, since a partial last row has a tag byte too: 10 bytes in rows of 4 make 3 rows and
  // need 13 input bytes. The size test subtracts count instead of adding it, so the sum cannot
  // overflow.
  const uint64_t count = rows.expected / rows.rowSize + (rows.expected % rows.rowSize != 0 ? 1 : 0);
  // Checked before any row is touched: a large declared image in a small file
  // fails here.
  if (data.size() < count || data.size() - count < rows.expected) {
    return owner.Fail(PDFStatusSyntax, "image-predictor-short");
  }
  const size_t expected = static_cast<size_t>(rows.expected);
  const size_t rowSize = static_cast<size_t>(rows.rowSize);
  const size_t bpp = static_cast<size_t>(rows.bytesPerPixel);
  uint8_t* bytes = data.data();
  // Rows are decoded forward into place: output row r starts r bytes before
  // its input row, so no input byte is overwritten before it is read.
  size_t in = 0;
  for (size_t out = 0; out < expected; out += rowSize) {
    const uint8_t tag = bytes[in++];
    const size_t width = std::min(rowSize, expected - out);
    uint8_t* row = bytes + out;
    const uint8_t* input = bytes + in;
    // The row above is read from decoded output; the first row has none and counts it as zeros.
    const uint8_t* above = out >= rowSize ? row - rowSize : nullptr;
    // One loop per predictor: the tag is fixed for the whole row.
    const size_t first = std::min(bpp, width);  // bytes with nothing to their left
    switch (tag) {
      case 1:
        for (size_t j = 0; j < first; ++j) row[j] = input[j];
        for (size_t j = first; j < width; ++j) row[j] = static_cast<uint8_t>(input[j] + row[j - bpp]);
        break;
      case 2:
        for (size_t j = 0; j < width; ++j) row[j] = static_cast<uint8_t>(input[j] + (above ? above[j] : 0));
        break;
      case 3:
        for (size_t j = 0; j < width; ++j) {
          const int left = j >= bpp ? row[j - bpp] : 0;
          const int up = above != nullptr ? above[j] : 0;
          // The sum is taken as int, so it can reach 510 before halving; only the final addition
          // wraps to a byte.
          row[j] = static_cast<uint8_t>(input[j] + (left + up) / 2);
        }
        break;
      case 4:
        for (size_t j = 0; j < width; ++j) {
          const int left = j >= bpp ? row[j - bpp] : 0;
          const int up = above != nullptr ? above[j] : 0;
          const int upperLeft = above != nullptr && j >= bpp ? above[j - bpp] : 0;
          row[j] = static_cast<uint8_t>(input[j] + Paeth(left, up, upperLeft));
        }
        break;
      // Input and output overlap here, which memmove allows and memcpy does not.
      default:
        // Tag 0, and any tag above 4: the bytes as they are.
        std::memmove(row, input, width);
        break;
    }
    in += width;
  }
  // Drops the space freed by the tags and any surplus input.
  data.resize(expected);
  return true;
}
