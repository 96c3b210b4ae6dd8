// The player's operations as one list, for tests that need a target or
// player with every operation: X(name, parameter list, argument list).
#pragma once

#include "VexPDFImport.h"

// Every operation in slot order, with its parameter list and argument names.
#define PLAYER_OPERATIONS(X)                                                       \
  X(BeginDocument, (), ())                                                         \
  X(EndDocument, (), ())                                                           \
  X(BeginPage, (const PDFRect* a, const PDFRect* b, int32_t c), (a, b, c))         \
  X(EndPage, (), ())                                                               \
  X(ConcatMatrix, (const PDFMatrix* a), (a))                                       \
  X(SaveState, (), ())                                                             \
  X(RestoreState, (), ())                                                          \
  X(DeclareFonts, (int32_t a, const PDFFontInfo* b, int32_t* c), (a, b, c))        \
  X(PaintImage, (const PDFImageInfo* a), (a))                                      \
  X(PlayPostScript, (const PDFPostScriptData* a), (a))                             \
  X(BeginText, (), ())                                                             \
  X(EndText, (), ())                                                               \
  X(SetTextMatrix, (const PDFMatrix* a), (a))                                      \
  X(SetTextLineMatrix, (const PDFMatrix* a), (a))                                  \
  X(SetCharSpacing, (double a), (a))                                               \
  X(SetWordSpacing, (double a), (a))                                               \
  X(SetHorizontalScaling, (double a), (a))                                         \
  X(SetTextLeading, (double a), (a))                                               \
  X(SetTextRise, (double a), (a))                                                  \
  X(SetFont, (const PDFFontInfo* a), (a))                                          \
  X(SetFontSize, (double a), (a))                                                  \
  X(MoveTextPosition, (double a, double b), (a, b))                                \
  X(ShowText, (const PDFTextRun* a), (a))                                          \
  X(SetTextRenderMode, (int32_t a), (a))                                           \
  X(SetFlatness, (int32_t a), (a))                                                 \
  X(SetLineCap, (int32_t a), (a))                                                  \
  X(SetLineJoin, (int32_t a), (a))                                                 \
  X(SetDash, (int32_t a, const double* b, int32_t c), (a, b, c))                   \
  X(SetLineWidth, (double a), (a))                                                 \
  X(SetMiterLimit, (int32_t a), (a))                                               \
  X(SetStrokeOverprint, (int32_t a), (a))                                          \
  X(SetFillOverprint, (int32_t a), (a))                                            \
  X(SetStrokeAdjustment, (int32_t a), (a))                                         \
  X(SetRenderingIntent, (int32_t a), (a))                                          \
  X(MoveTo, (const PDFPoint* a), (a))                                              \
  X(LineTo, (const PDFPoint* a), (a))                                              \
  X(CurveTo, (const PDFPoint* a, const PDFPoint* b, const PDFPoint* c), (a, b, c)) \
  X(ClosePath, (), ())                                                             \
  X(EndPath, (), ())                                                               \
  X(PaintPath, (int32_t a, int32_t b, int32_t c), (a, b, c))                       \
  X(SaveStateDone, (), ())                                                         \
  X(RestoreStateDone, (), ())                                                      \
  X(SetClip, (int32_t a), (a))                                                     \
  X(SetStrokeColor, (const PDFColor* a), (a))                                      \
  X(SetFillPaint, (const PDFPaint* a), (a))
