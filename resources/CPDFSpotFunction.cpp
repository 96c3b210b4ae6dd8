/*
 * Turns a predefined spot function name into a marker object, and passes a custom spot function's
 * dictionary to the shared function type parser. FromName finds the name's index, and Make turns
 * that index into the matching template class.
 */
#include "resources/CPDFSpotFunction.h"

#include <utility>

bool CPDFCustomSpotFunction::Parse(CPDFParser& parser) {
  return CPDFStandardFunctionType::ParseTyped(parser, *this, type_);
}

namespace {

template <size_t... I>
std::unique_ptr<CPDFPredefinedSpotFunction> Make(size_t which, std::index_sequence<I...>) {
  std::unique_ptr<CPDFPredefinedSpotFunction> out;
  ((which == I ? (out = std::make_unique<CPDFNamedSpotFunction<static_cast<PDFSpotFunctionKind>(I)>>(), 0) : 0), ...);
  return out;
}

}  // namespace

std::unique_ptr<CPDFPredefinedSpotFunction> CPDFPredefinedSpotFunction::FromName(std::string_view name) {
  // The order must match PDFSpotFunctionKind, because the index is cast to the enum. A name added
  // here without an enumerator at the same position would still compile.
  static constexpr std::string_view kNames[] = {"/Round",
                                                "/Diamond",
                                                "/Ellipse",
                                                "/EllipseA",
                                                "/InvertedEllipseA",
                                                "/EllipseB",
                                                "/EllipseC",
                                                "/InvertedEllipseC",
                                                "/Line",
                                                "/LineX",
                                                "/LineY",
                                                "/Square",
                                                "/Cross",
                                                "/Rhomboid",
                                                "/DoubleDot",
                                                "/InvertedDoubleDot",
                                                "/SimpleDot",
                                                "/InvertedSimpleDot",
                                                "/CosineDot",
                                                "/Double",
                                                "/InvertedDouble"};
  constexpr size_t kCount = sizeof kNames / sizeof kNames[0];
  for (size_t i = 0; i < kCount; ++i) {
    // The comparison is exact and includes the slash, so "Round" without it gives null.
    if (name == kNames[i]) return Make(i, std::make_index_sequence<kCount>{});
  }
  return nullptr;
}
