/*
 * Reads the colorant names, the alternate space and the tint transform, in that order, and
 * describes the colour through pointers into this object. Parse sizes the values and the component
 * count by the names, and DescribeColor relies on that agreement. The pointers it hands out are
 * borrowed, so they hold only while this object lives and is not parsed again.
 */
#include "resources/CPDFDeviceNColorSpace.h"

#include <limits>

#include "document/CPDFParser.h"
#include "document/CPDFStringArray.h"
#include "resources/CPDFSeparationColorSpace.h"

bool CPDFDeviceNColorSpace::Parse(CPDFParser& parser) {
  CPDFStringArray items;
  if (!items.ReadTokenArray(parser, "[", "]")) return FailFrom(items);
  if (items.Count() == 0) return Fail(PDFStatusSyntax, "colorspace-devicen-empty");
  if (items.Count() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return Fail(PDFStatusSyntax, "colorspace-devicen-count");
  }
  names_.resize(items.Count());
  for (size_t i = 0; i < items.Count(); ++i) {
    if (!PDFDecodeColorantName(items.ItemString(i), names_[i], *this)) return false;
  }
  namePointers_.clear();
  // Taken after the last name is decoded, because changing names_ later could leave these pointers
  // dangling.
  for (const std::string& name : names_) namePointers_.push_back(name.c_str());
  // Each colorant starts at 1.0 until other values are stored.
  values_.assign(names_.size(), 1.0);
  SetComponentCount(static_cast<int32_t>(names_.size()));
  if (!ReadNested(parser, Place::Alternate, *this, alternate_)) return false;
  // The tint transform is kept but never evaluated: the host gets the
  // colorant values themselves.
  if (!tintTransform_.Load(parser, LoadKind::Dictionary, false)) return FailFrom(tintTransform_);
  return true;
}

bool CPDFDeviceNColorSpace::DescribeColor(PDFColor* color) {
  if (color == nullptr) return Fail(PDFStatusInternal, "colorspace-null-argument");
  if (names_.empty() || values_.size() != names_.size())
    return Fail(PDFStatusInternal, "colorspace-devicen-incomplete");
  // The values are not reset: they are what the colour operators stored last.
  color->family = PDFColorFamilyDeviceN;
  color->deviceN.colorantCount = ComponentCount();
  color->deviceN.colorantNames = namePointers_.data();
  color->deviceN.components = values_.data();
  return true;
}
