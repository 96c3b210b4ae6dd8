/*
 * Fills a colour record with a device family's code and initial colour, through a static helper
 * that needs no colour space object.
 */
#include "resources/CPDFDeviceColorSpace.h"

bool CPDFDeviceColorSpace::DescribeColor(PDFColor* color) {
  if (color == nullptr) return Fail(PDFStatusInternal, "null-argument");
  DescribeInitialColor(family_, ComponentCount(), *color);
  return true;
}

void CPDFDeviceColorSpace::DescribeInitialColor(PDFColorFamily family, int32_t componentCount, PDFColor& color) {
  color.family = family;
  // Components past componentCount keep their old values: gray writes only components[0].
  for (int32_t i = 0; i < componentCount; ++i) color.components[i] = 0.0;
  // Initial CMYK is black: no ink except K.
  if (family == PDFColorFamilyDeviceCMYK) color.deviceCMYK.black = 1.0;
}
