// The 45 host operations in slot order: the one list from which the player,
// the hosts under tools/ and the tests take their declarations and dispatch.
//
// X(slot, name, parameters, arguments): slot is the operation's place in the
// host's callback object (IPDFImportTarget); slot 0 there is the host's own and
// never called, and the player has no such slot, so the player's operation
// slot - 1 is the host's slot. parameters is the declaration's parameter list,
// arguments the same names as a call's argument list. The parameter names are
// also the keys under which a recording host writes each argument.
//
// VexPDFImport.h writes the host's interface out for hosts to read; the checks
// that it and this list agree are in import/CVektraPlayer.cpp (signatures) and
// the player test (slots).
#pragma once

#include <cstddef>
#include <cstdint>

#include "VexPDFImport.h"

// clang-format off
#define VEXPDF_HOST_OPERATIONS(X)                                                                         \
  X(1, BeginDocument, (), ())                                                                             \
  X(2, EndDocument, (), ())                                                                               \
  X(3, BeginPage, (const PDFRect* media, const PDFRect* crop, int32_t rotation), (media, crop, rotation)) \
  X(4, EndPage, (), ())                                                                                   \
  X(5, ConcatMatrix, (const PDFMatrix* matrix), (matrix))                                                 \
  X(6, SaveState, (), ())                                                                                 \
  X(7, RestoreState, (), ())                                                                              \
  X(8, DeclareFonts, (int32_t count, const PDFFontInfo* fonts, int32_t* cancel), (count, fonts, cancel))  \
  X(9, PaintImage, (const PDFImageInfo* image), (image))                                                  \
  X(10, PlayPostScript, (const PDFPostScriptData* data), (data))                                          \
  X(11, BeginText, (), ())                                                                                \
  X(12, EndText, (), ())                                                                                  \
  X(13, SetTextMatrix, (const PDFMatrix* matrix), (matrix))                                               \
  X(14, SetTextLineMatrix, (const PDFMatrix* matrix), (matrix))                                           \
  X(15, SetCharSpacing, (double spacing), (spacing))                                                      \
  X(16, SetWordSpacing, (double spacing), (spacing))                                                      \
  X(17, SetHorizontalScaling, (double percent), (percent))                                                \
  X(18, SetTextLeading, (double leading), (leading))                                                      \
  X(19, SetTextRise, (double rise), (rise))                                                               \
  X(20, SetFont, (const PDFFontInfo* font), (font))                                                       \
  X(21, SetFontSize, (double size), (size))                                                               \
  X(22, MoveTextPosition, (double tx, double ty), (tx, ty))                                               \
  X(23, ShowText, (const PDFTextRun* run), (run))                                                         \
  X(24, SetTextRenderMode, (int32_t mode), (mode))                                                        \
  X(25, SetFlatness, (int32_t flatness), (flatness))                                                      \
  X(26, SetLineCap, (int32_t cap), (cap))                                                                 \
  X(27, SetLineJoin, (int32_t join), (join))                                                              \
  X(28, SetDash, (int32_t count, const double* lengths, int32_t phase), (count, lengths, phase))          \
  X(29, SetLineWidth, (double width), (width))                                                            \
  X(30, SetMiterLimit, (int32_t limit), (limit))                                                          \
  X(31, SetStrokeOverprint, (int32_t enabled), (enabled))                                                 \
  X(32, SetFillOverprint, (int32_t enabled), (enabled))                                                   \
  X(33, SetStrokeAdjustment, (int32_t enabled), (enabled))                                                \
  X(34, SetRenderingIntent, (int32_t intent), (intent))                                                   \
  X(35, MoveTo, (const PDFPoint* point), (point))                                                         \
  X(36, LineTo, (const PDFPoint* point), (point))                                                         \
  X(37, CurveTo, (const PDFPoint* control1, const PDFPoint* control2, const PDFPoint* end),               \
    (control1, control2, end))                                                                            \
  X(38, ClosePath, (), ())                                                                                \
  X(39, EndPath, (), ())                                                                                  \
  X(40, PaintPath, (int32_t stroke, int32_t fill, int32_t shading), (stroke, fill, shading))              \
  X(41, SaveStateDone, (), ())                                                                            \
  X(42, RestoreStateDone, (), ())                                                                         \
  X(43, SetClip, (int32_t evenOdd), (evenOdd))                                                            \
  X(44, SetStrokeColor, (const PDFColor* color), (color))                                                 \
  X(45, SetFillPaint, (const PDFPaint* paint), (paint))
// clang-format on

// An operation's arguments after others: f(first VEXPDF_HOST_THEN arguments).
#define VEXPDF_HOST_THEN(...) __VA_OPT__(, ) __VA_ARGS__

inline constexpr int32_t kPDFHostOperationSlots[] = {
#define VEXPDF_HOST_SLOT(slot, name, parameters, arguments) slot,
    VEXPDF_HOST_OPERATIONS(VEXPDF_HOST_SLOT)
#undef VEXPDF_HOST_SLOT
};
inline constexpr size_t kPDFHostOperationCount = sizeof kPDFHostOperationSlots / sizeof kPDFHostOperationSlots[0];

constexpr bool PDFHostOperationsInSlotOrder() {
  for (size_t i = 0; i < kPDFHostOperationCount; ++i)
    if (kPDFHostOperationSlots[i] != static_cast<int32_t>(i + 1)) return false;
  return true;
}
static_assert(kPDFHostOperationCount == 45 && PDFHostOperationsInSlotOrder(),
              "the host operations are slots 1 to 45, listed in slot order");
