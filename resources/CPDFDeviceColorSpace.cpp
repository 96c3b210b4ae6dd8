#include "resources/CPDFDeviceColorSpace.h"

bool CPDFDeviceColorSpace::DescribeColor(PDFColor* color) {
  if (color == nullptr) return Fail(PDFStatusInternal, "null-argument");
  color->family = family_;
  const int32_t count = ComponentCount();
  for (int32_t i = 0; i < count; ++i) color->components[i] = 0.0;
  // Initial CMYK is black: no ink except K.
  if (family_ == PDFColorFamilyDeviceCMYK) color->deviceCMYK.black = 1.0;
  return true;
}
