// Spot functions of type 1 halftones: the predefined ones, recognised by
// name and kept as a marker of which one was named, and the custom one, a
// function dictionary parsed with the function types.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "resources/CPDFFunction.h"
#include "resources/CPDFStandardFunctionType.h"

class CPDFSpotFunction : public CPDFFunction {};

// A spot function given as a function dictionary. Load positions the parser
// (it follows a reference and consumes "<<"); Parse starts at /FunctionType.
class CPDFCustomSpotFunction final : public CPDFSpotFunction {
 public:
  bool Parse(CPDFParser& parser) override;
  const CPDFStandardFunctionType* Type() const { return type_.get(); }

 private:
  std::unique_ptr<CPDFStandardFunctionType> type_;
};

// The predefined spot function names, in the order of PDFSpotFunctionNames.
enum class PDFSpotFunctionKind : int32_t {
  Round,
  Diamond,
  Ellipse,
  EllipseA,
  InvertedEllipseA,
  EllipseB,
  EllipseC,
  InvertedEllipseC,
  Line,
  LineX,
  LineY,
  Square,
  Cross,
  Rhomboid,
  DoubleDot,
  InvertedDoubleDot,
  SimpleDot,
  InvertedSimpleDot,
  CosineDot,
  Double,
  InvertedDouble,
};

// A predefined spot function reads nothing: the name that chose it was the
// whole value.
class CPDFPredefinedSpotFunction : public CPDFSpotFunction {
 public:
  bool Parse(CPDFParser&) override { return true; }
  bool Load(CPDFParser&, LoadKind, bool) override { return true; }
  bool LoadFrom(CPDFParser&, LoadKind, const CPDFReference&) override { return true; }
  virtual PDFSpotFunctionKind Kind() const = 0;

  // The object for a name written in the file ("/Round"), or null for a name
  // that is not one of the 21.
  static std::unique_ptr<CPDFPredefinedSpotFunction> FromName(std::string_view name);
};

template <PDFSpotFunctionKind K>
class CPDFNamedSpotFunction final : public CPDFPredefinedSpotFunction {
 public:
  PDFSpotFunctionKind Kind() const override { return K; }
};

using CPDFRoundSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::Round>;
using CPDFDiamondSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::Diamond>;
using CPDFEllipseSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::Ellipse>;
using CPDFEllipseASpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::EllipseA>;
using CPDFInvertedEllipseASpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::InvertedEllipseA>;
using CPDFEllipseBSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::EllipseB>;
using CPDFEllipseCSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::EllipseC>;
using CPDFInvertedEllipseCSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::InvertedEllipseC>;
using CPDFLineSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::Line>;
using CPDFLineXSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::LineX>;
using CPDFLineYSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::LineY>;
using CPDFSquareSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::Square>;
using CPDFCrossSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::Cross>;
using CPDFRhomboidSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::Rhomboid>;
using CPDFDoubleDotSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::DoubleDot>;
using CPDFInvertedDoubleDotSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::InvertedDoubleDot>;
using CPDFSimpleDotSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::SimpleDot>;
using CPDFInvertedSimpleDotSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::InvertedSimpleDot>;
using CPDFCosineDotSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::CosineDot>;
using CPDFDoubleSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::Double>;
using CPDFInvertedDoubleSpotFunction = CPDFNamedSpotFunction<PDFSpotFunctionKind::InvertedDouble>;
