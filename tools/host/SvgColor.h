// Display colours for the SVG host: a colour as the library delivers it, in
// its own colour space, turned into sRGB. These are the simple textbook
// conversions, good enough to look at a page, not colour management:
// - DeviceGray, DeviceRGB as they are; DeviceCMYK by (1 - c)(1 - k);
// - CalGray and CalRGB through their gamma and matrix into XYZ, Lab into XYZ
//   through its white point; XYZ is scaled from the space's white point to
//   D65 (a plain von Kries scaling, no Bradford) and encoded as sRGB;
// - ICCBased by its component count (1 gray, 3 RGB, 4 CMYK), since the
//   record carries the profile but not the alternate;
// - Separation as white blended towards its full-tint colour by the tint;
// - DeviceN by colorant name (Cyan, Magenta, Yellow, Black as process
//   colours, any other colorant darkening like a grey ink);
// - Indexed through its lookup table, read by the base's component count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "VexPDFImport.h"

struct SvgRGB {
  double r = 0.0, g = 0.0, b = 0.0;  // 0 to 1
};

// The number of colour values one colour of the record's family takes
// (image samples, gradient stops); 0 for a record that cannot say.
size_t SvgComponentCount(const PDFColor& space);

// The display colour of a record whose components are those of the record.
SvgRGB SvgColorOf(const PDFColor& color);

// The display colour of the record's space with other component values
// (image samples, gradient stops); values holds SvgComponentCount values.
SvgRGB SvgColorWith(const PDFColor& space, const double* values);

// "#rrggbb".
std::string SvgHex(const SvgRGB& rgb);
