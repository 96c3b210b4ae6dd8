// The colour operators: colour spaces selected by "CS"/"cs", colours set by
// "SC"/"sc"/"SCN"/"scn" in the selected space and by the device shortcuts.
// Colours reach the host in their own space, with the operands as written.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/CPDFContentInterpreter.h"
#include "document/CPDFParser.h"
#include "import/CPDFPlayer.h"
#include "resources/CPDFColorSpace.h"
#include "resources/CPDFDeviceColorSpace.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFPageResources.h"

namespace {

bool InUnitRange(double value) { return value >= 0.0 && value <= 1.0; }

// Operands a colour takes in its family's record under "SC"/"sc", or -1 when
// the operator does not set colours of that family.
int32_t SetColorOperandCount(const PDFColor& color) {
  switch (color.family) {
    case PDFColorFamilyDeviceGray:
    case PDFColorFamilyCalGray:
    case PDFColorFamilySeparation:
    case PDFColorFamilyIndexed:
      return 1;
    case PDFColorFamilyDeviceRGB:
    case PDFColorFamilyCalRGB:
    case PDFColorFamilyLab:
      return 3;
    case PDFColorFamilyDeviceCMYK:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

bool CPDFContentInterpreter::SendColor(int32_t fill) {
  if (fill == 0) return Accepted(player_->SetStrokeColor(&state_.strokeColor));
  fillPaint_.color = state_.fillColor;
  fillCopyHidden_ = false;
  fillPaint_.kind = PDFPaintKindSolid;
  return Accepted(player_->SetFillPaint(&fillPaint_));
}

CPDFColorSpace* CPDFContentInterpreter::DeviceColorSpace(std::string_view name) {
  static constexpr std::string_view kNames[3] = {"/DeviceGray", "/DeviceRGB", "/DeviceCMYK"};
  for (size_t i = 0; i < 3; ++i) {
    if (name != kNames[i]) continue;
    if (deviceSpaces_[i] == nullptr) {
      // Read from its own name, as a resource's value would be.
      const std::string text = std::string(name) + "\n\n\n";
      CPDFParser parser;
      auto space = std::make_shared<CPDFColorSpace>(std::string(name));
      if (!parser.Open(reinterpret_cast<const uint8_t*>(text.data()), text.size()) ||
          !space->Load(parser, LoadKind::Any, false)) {
        return nullptr;
      }
      deviceSpaces_[i] = std::move(space);
    }
    return deviceSpaces_[i].get();
  }
  return nullptr;
}

bool CPDFContentInterpreter::FindColorSpace(std::string_view name, CPDFColorSpace*& space) {
  space = nullptr;
  if (name.data() == nullptr) return Fail(PDFStatusInternal, "operand-null");
  // The device families' names select them directly, as the PDF format has it.
  if (Tolerant()) {
    space = DeviceColorSpace(name);
    if (space != nullptr) return true;
  }
  if (resources_ == nullptr) return Fail(PDFStatusSyntax, "colorspace-not-in-resources");
  int32_t index = 0;
  if (!resources_->FindColorSpace(name, space, index)) {
    return resources_->Status() == PDFStatusInternal ? FailFrom(*resources_)
                                                     : Fail(PDFStatusSyntax, "colorspace-not-in-resources");
  }
  if (space == nullptr) {
    if (store_ != nullptr && index >= 0) space = store_->ColorSpaces().At(static_cast<size_t>(index));
    if (space == nullptr) return Fail(PDFStatusSyntax, "colorspace-not-loaded");
  }
  return true;
}

bool CPDFContentInterpreter::OpSetColorSpace(int32_t fill) {
  const std::string_view name = operands_.Top();
  if (name.data() == nullptr) return Fail(PDFStatusInternal, "operand-null");
  // The name itself selects pattern fills without any resource.
  if (name == "/Pattern") {
    patternMode_ = 1;
    return PopOperands(1);
  }
  CPDFColorSpace* space = nullptr;
  if (!FindColorSpace(name, space)) return false;
  patternMode_ = space->IsPattern() ? 1 : 0;
  if (fill != 0) {
    // The fill paint's kind follows the space at once (0 for a pattern space,
    // whose fill comes with "scn"); its colour copy only with the next colour.
    if (!space->DescribeColor(&state_.fillColor) || !space->GetPaintKind(&fillPaint_.kind, &fillPaint_.fillRule)) {
      return FailFrom(*space);
    }
    if (fillPaint_.kind == PDFPaintKindSolid && fillCopyHidden_) {
      fillPaint_.color = hiddenFillCopy_;
      fillCopyHidden_ = false;
    }
  } else if (!space->IsPattern() && !space->DescribeColor(&state_.strokeColor)) {
    return FailFrom(*space);
  }
  return PopOperands(1);
}

bool CPDFContentInterpreter::StoreColorOperands(PDFColor& color, int32_t count) {
  if (count <= 0 || count > 4) return Fail(PDFStatusSyntax, "color-family-not-settable");
  if (operands_.Count() < static_cast<size_t>(count)) return Fail(PDFStatusSyntax, "operands-too-few");
  const size_t n = static_cast<size_t>(count);
  if (color.family == PDFColorFamilyIndexed) {
    const int32_t index = IntegerOperand(0);
    if (!PopOperands(1)) return false;
    if (index < 0 || index >= color.indexed.entryCount) return Fail(PDFStatusSyntax, "color-index-range");
    color.indexed.index = index;
    return true;
  }
  double values[4] = {0.0, 0.0, 0.0, 0.0};
  for (size_t i = 0; i < n; ++i) values[i] = RealOperand(n - 1 - i);
  if (!PopOperands(n)) return false;
  for (size_t i = 0; i < n; ++i) {
    bool inRange = InUnitRange(values[i]);
    if (color.family == PDFColorFamilyLab) {
      // L* from 0 to 100, a* and b* within the space's ranges.
      const double low = i == 0 ? 0.0 : color.lab.range[2 * (i - 1)];
      const double high = i == 0 ? 100.0 : color.lab.range[2 * (i - 1) + 1];
      inRange = values[i] >= low && values[i] <= high;
    }
    if (!inRange) return Fail(PDFStatusSyntax, "color-value-range");
  }
  for (size_t i = 0; i < n; ++i) color.components[i] = values[i];
  return true;
}

bool CPDFContentInterpreter::OpSetColor(int32_t fill) {
  PDFColor& color = fill != 0 ? state_.fillColor : state_.strokeColor;
  if (!StoreColorOperands(color, SetColorOperandCount(color))) return false;
  return SendColor(fill);
}

bool CPDFContentInterpreter::OpSetColorN(int32_t fill) {
  if (patternMode_ != 0) return SetPatternColor(fill);
  PDFColor& color = fill != 0 ? state_.fillColor : state_.strokeColor;
  if (color.family == PDFColorFamilyICCBased) {
    const int32_t n = color.iccBased.componentCount;
    if (n != 1 && n != 3 && n != 4) return Fail(PDFStatusSyntax, "color-icc-count");
    if (!StoreColorOperands(color, n)) return false;
  } else if (color.family == PDFColorFamilyDeviceN) {
    const int32_t n = color.deviceN.colorantCount;
    if (n <= 0 || color.deviceN.components == nullptr) return Fail(PDFStatusSyntax, "color-devicen-count");
    const size_t count = static_cast<size_t>(n);
    if (operands_.Count() < count) return Fail(PDFStatusSyntax, "operands-too-few");
    std::vector<double> values(count);
    for (size_t i = 0; i < count; ++i) values[i] = RealOperand(count - 1 - i);
    if (!PopOperands(count)) return false;
    for (double value : values) {
      if (!InUnitRange(value)) return Fail(PDFStatusSyntax, "color-value-range");
    }
    // The values live in the colour space, which owns the array the record
    // points at (writable storage): every record of this space sees them.
    std::memcpy(const_cast<double*>(color.deviceN.components), values.data(), count * sizeof(double));
  } else if (!StoreColorOperands(color, SetColorOperandCount(color))) {
    return false;
  }
  return SendColor(fill);
}

bool CPDFContentInterpreter::OpDeviceColor(int32_t variant) {
  const int32_t fill = variant & 1;
  const int32_t count = variant >> 1;
  PDFColor& color = fill != 0 ? state_.fillColor : state_.strokeColor;
  const size_t n = static_cast<size_t>(count);
  double values[4] = {0.0, 0.0, 0.0, 0.0};
  for (size_t i = 0; i < n; ++i) values[i] = RealOperand(n - 1 - i);
  if (!PopOperands(n)) return false;
  // The record becomes the device family's first, whatever the values.
  const PDFColorFamily family = count == 1   ? PDFColorFamilyDeviceGray
                                : count == 3 ? PDFColorFamilyDeviceRGB
                                             : PDFColorFamilyDeviceCMYK;
  CPDFDeviceColorSpace::DescribeInitialColor(family, count, color);
  for (size_t i = 0; i < n; ++i) {
    if (!InUnitRange(values[i])) return Fail(PDFStatusSyntax, "color-value-range");
  }
  for (size_t i = 0; i < n; ++i) color.components[i] = values[i];
  return SendColor(fill);
}
