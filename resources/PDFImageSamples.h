// Preparing image samples for the host: PNG predictors undone, rows put in
// bottom-to-top order. Image XObjects and inline images share these steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/CPDFObject.h"

// The row length the reversal works with: the whole data divided by the height
// for 1 bit per component, otherwise a whole number of samples per row. A row
// length that cannot be computed (height or component count not positive)
// fails with status 8 in owner.
bool PDFImageRowLength(size_t length, int32_t height, int32_t components, int32_t bitsPerComponent, size_t& rowLength,
                       CPDFObject& owner);

// Swaps row i from the start with row i from the end for every i below
// height / 2. When the data is longer than height rows, the bottom rows are
// counted from the end of the data and the bytes between stay where they are.
void PDFReverseImageRows(uint8_t* data, size_t length, size_t rowLength, int32_t height);

// The geometry of PNG-predicted rows, computed in 64 bits from the image and
// its decode parameters.
struct PDFPredictedRows {
  uint64_t expected = 0;       // bytes of samples the image needs
  uint64_t bytesPerPixel = 0;  // the distance of the "left" byte
  uint64_t rowSize = 0;        // data bytes after each tag byte
};

// Undoes PNG predictors in place: each row is a tag byte and rowSize data
// bytes (the last row may be shorter), and the tag of each row picks its
// predictor. The data must hold a tag for every row plus the expected bytes,
// else status 8 before anything is touched; afterwards it is exactly the
// expected length.
bool PDFUndoPNGPredictors(std::vector<uint8_t>& data, const PDFPredictedRows& rows, CPDFObject& owner);
