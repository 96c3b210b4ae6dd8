// Writers of the host records into a trace line: every field that carries
// meaning for the record's kind or family, pointers followed to their data.
// A null record pointer is written as null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VexPDFImport.h"
#include "host/PDFTraceWriter.h"

void PDFTracePoint(PDFTraceWriter& out, const PDFPoint* point);
void PDFTraceMatrix(PDFTraceWriter& out, const PDFMatrix* matrix);
void PDFTraceRect(PDFTraceWriter& out, const PDFRect* rect);
void PDFTraceFont(PDFTraceWriter& out, const PDFFontInfo* font);
void PDFTraceTextRun(PDFTraceWriter& out, const PDFTextRun* run);
void PDFTraceColor(PDFTraceWriter& out, const PDFColor* color);
void PDFTracePaint(PDFTraceWriter& out, const PDFPaint* paint);
void PDFTraceImage(PDFTraceWriter& out, const PDFImageInfo* image);
void PDFTracePostScript(PDFTraceWriter& out, const PDFPostScriptData* data);

// The same for points, matrices and rects written at text (Direct), each at
// most its kBytes; they return the end of the text.
struct PDFTracePut {
  static constexpr size_t kPointBytes = 2 + 2 * (PDFTraceWriter::kDoubleBytes + 1);
  static constexpr size_t kMatrixBytes = 2 + 9 * (PDFTraceWriter::kDoubleBytes + 1);
  static constexpr size_t kRectBytes = 2 + 4 * (PDFTraceWriter::kDoubleBytes + 1);
  static char* Point(const PDFTraceWriter& out, char* text, const PDFPoint* point) {
    if (point == nullptr) return PDFTraceWriter::PutNull(text);
    const double values[] = {point->x, point->y};
    return out.PutDoubles(text, values, 2);
  }
  static char* Matrix(const PDFTraceWriter& out, char* text, const PDFMatrix* matrix) {
    if (matrix == nullptr) return PDFTraceWriter::PutNull(text);
    return out.PutDoubles(text, matrix->m, 9);
  }
  static char* Rect(const PDFTraceWriter& out, char* text, const PDFRect* rect) {
    if (rect == nullptr) return PDFTraceWriter::PutNull(text);
    const double values[] = {rect->left, rect->bottom, rect->right, rect->top};
    return out.PutDoubles(text, values, 4);
  }
};

// "DeviceGray" ... "Indexed" for the family codes 0 to 9; empty for other codes.
std::string_view PDFColorFamilyName(int32_t family);
// Number of colour values of a colour in its family (stop values per stop, for
// gradients): 1, 3, 4, N of ICCBased, the colorant count of DeviceN, 1 for
// Indexed; 0 for an unknown family.
int32_t PDFColorComponentCount(const PDFColor& color);
