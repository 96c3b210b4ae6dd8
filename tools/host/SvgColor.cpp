/*
 * Converts colour values to sRGB components from 0 to 1 and writes them as hex text. SvgColorOf
 * picks the values stored in a record and passes them to SvgColorWith, which branches on the
 * family: device colours are computed directly, CIE-based ones go through XYZ and the sRGB curve.
 * No step reports an error; unusable input gives a fixed fallback, often black, so a caller cannot
 * tell it from a real colour.
 */
#include "host/SvgColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/PDFTraceRecords.h"

namespace {

double Unit(double v) {
  // Tested first because std::clamp would pass NaN through. Infinity also becomes 0 here, not 1.
  if (!std::isfinite(v)) return 0.0;
  return std::clamp(v, 0.0, 1.0);
}

SvgRGB FromCMYK(double c, double m, double y, double k) {
  // Black scales what each ink leaves over: c = 1, k = 0.5 with no other ink gives (0, 0.5, 0.5).
  return {(1 - Unit(c)) * (1 - Unit(k)), (1 - Unit(m)) * (1 - Unit(k)), (1 - Unit(y)) * (1 - Unit(k))};
}

SvgRGB ByComponentCount(size_t count, const double* v) {
  switch (count) {
    case 1:
      return {Unit(v[0]), Unit(v[0]), Unit(v[0])};
    case 3:
      return {Unit(v[0]), Unit(v[1]), Unit(v[2])};
    case 4:
      return FromCMYK(v[0], v[1], v[2], v[3]);
    default:
      // A count without a known meaning, such as 2 or 0, gives black.
      return {};
  }
}

double Encode(double linear) {
  // Clamping before the curve keeps negative, out-of-gamut values away from pow. A linear 0.5 is
  // encoded as about 0.735.
  linear = Unit(linear);
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// XYZ relative to the given white point, scaled to D65 and encoded as sRGB.
SvgRGB FromXYZ(double x, double y, double z, const double white[3]) {
  // A white point component that is zero or negative is replaced by its D65 value, which makes the
  // scaling of that axis neutral. A colour equal to its own white point ends up at (0.9505, 1,
  // 1.089) and so as white.
  const double wx = white[0] > 0 ? white[0] : 0.9505, wy = white[1] > 0 ? white[1] : 1.0,
               wz = white[2] > 0 ? white[2] : 1.089;
  x *= 0.9505 / wx;
  y *= 1.0 / wy;
  z *= 1.089 / wz;
  return {Encode(3.2406 * x - 1.5372 * y - 0.4986 * z), Encode(-0.9689 * x + 1.8758 * y + 0.0415 * z),
          Encode(0.0557 * x - 0.2040 * y + 1.0570 * z)};
}

double Power(double base, double exponent) {
  // A negative base with a fractional exponent would give NaN, so it is raised to 0 first; NaN or
  // overflow in the result becomes 0.
  const double p = std::pow(std::max(base, 0.0), exponent);
  return std::isfinite(p) ? p : 0.0;
}

// The cube and the straight line meet at t = 6/29, where both give about 0.00886. For l = 0, t is
// 4/29 and the result is exactly black.
double LabInverse(double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); }

SvgRGB FromLab(double l, double a, double b, const double white[3]) {
  if (!std::isfinite(l) || !std::isfinite(a) || !std::isfinite(b)) return {};
  const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
  // These fallbacks must match those in FromXYZ, which divides by the same white point again. With
  // l = 50 and a = b = 0, fy is about 0.569 and the relative Y about 0.184.
  const double wx = white[0] > 0 ? white[0] : 0.9505, wy = white[1] > 0 ? white[1] : 1.0,
               wz = white[2] > 0 ? white[2] : 1.089;
  return FromXYZ(wx * LabInverse(fx), wy * LabInverse(fy), wz * LabInverse(fz), white);
}

// Process colorants of a DeviceN space by their names; any other colorant
// darkens like a grey ink.
SvgRGB FromDeviceN(const PDFColorDeviceN& n, const double* values) {
  // All inks start at 0, so a space with only unnamed or "None" colorants comes out white.
  // Repeated names keep the strongest tint instead of adding up. Cyan at 1 with an unknown
  // colorant at 0.4 gives k = 0.4 and the colour (0, 0.6, 0.6).
  double c = 0, m = 0, y = 0, k = 0;
  for (int32_t i = 0; i < n.colorantCount; ++i) {
    const char* name = n.colorantNames != nullptr ? n.colorantNames[i] : nullptr;
    const double v = Unit(values[i]);
    if (name == nullptr || std::strcmp(name, "None") == 0) continue;
    if (std::strcmp(name, "Cyan") == 0) {
      c = std::max(c, v);
    } else if (std::strcmp(name, "Magenta") == 0) {
      m = std::max(m, v);
    } else if (std::strcmp(name, "Yellow") == 0) {
      y = std::max(y, v);
    } else {
      k = std::max(k, v);
    }
  }
  return FromCMYK(c, m, y, k);
}

}  // namespace

size_t SvgComponentCount(const PDFColor& space) {
  // More colorants than any device has means a record not worth drawing.
  const int32_t n = PDFColorComponentCount(space);
  // The range is tested before the cast, since a negative count would turn into a huge size_t.
  return n >= 1 && n <= 32 ? static_cast<size_t>(n) : 0;
}

SvgRGB SvgColorWith(const PDFColor& space, const double* v) {
  switch (space.family) {
    case PDFColorFamilyDeviceGray:
      return ByComponentCount(1, v);
    case PDFColorFamilyDeviceRGB:
      return ByComponentCount(3, v);
    case PDFColorFamilyDeviceCMYK:
      return ByComponentCount(4, v);
    case PDFColorFamilyCalGray: {
      const PDFColorCalGray& cal = space.calGray;
      const double y = Power(v[0], cal.gamma > 0 ? cal.gamma : 1.0);
      return FromXYZ(cal.whitePoint[0] * y, cal.whitePoint[1] * y, cal.whitePoint[2] * y, cal.whitePoint);
    }
    case PDFColorFamilyCalRGB: {
      const PDFColorCalRGB& cal = space.calRGB;
      double abc[3];
      for (int i = 0; i < 3; ++i) abc[i] = Power(v[i], cal.gamma[i] > 0 ? cal.gamma[i] : 1.0);
      // Each run of three matrix entries is the XYZ of one component, so X is gathered from
      // entries 0, 3 and 6.
      const double* mx = cal.matrix;
      return FromXYZ(mx[0] * abc[0] + mx[3] * abc[1] + mx[6] * abc[2], mx[1] * abc[0] + mx[4] * abc[1] + mx[7] * abc[2],
                     mx[2] * abc[0] + mx[5] * abc[1] + mx[8] * abc[2], cal.whitePoint);
    }
    case PDFColorFamilyLab:
      return FromLab(v[0], v[1], v[2], space.lab.whitePoint);
    case PDFColorFamilyICCBased:
      return ByComponentCount(SvgComponentCount(space), v);
    case PDFColorFamilySeparation: {
      // The record keeps the alternate's components but none of its
      // parameters: CIE-based alternates are read with default parameters.
      const double* alt = space.separation.alternate;
      SvgRGB full;
      switch (space.separation.alternateFamily) {
        case PDFColorFamilyDeviceRGB:
        case PDFColorFamilyCalRGB:
          full = ByComponentCount(3, alt);
          break;
        case PDFColorFamilyDeviceCMYK:
          full = ByComponentCount(4, alt);
          break;
        case PDFColorFamilyLab: {
          static const double kD50[3] = {0.9642, 1.0, 0.8249};
          full = FromLab(alt[0], alt[1], alt[2], kD50);
          break;
        }
        default:
          full = ByComponentCount(1, alt);
          break;
      }
      // Tint 0 is white and tint 1 the full colour: a full red of 0.2 at tint 0.5 gives 1 - 0.5 *
      // 0.8 = 0.6.
      const double t = Unit(v[0]);
      return {1 - t * (1 - full.r), 1 - t * (1 - full.g), 1 - t * (1 - full.b)};
    }
    case PDFColorFamilyDeviceN:
      return FromDeviceN(space.deviceN, v);
    case PDFColorFamilyIndexed: {
      const PDFColorIndexed& ix = space.indexed;
      // The limit of 4 components protects the base array below, and the finite test keeps NaN out
      // of the cast to an entry number.
      if (ix.table == nullptr || ix.entryCount <= 0 || ix.baseComponents <= 0 || ix.baseComponents > 4 ||
          !std::isfinite(v[0])) {
        return {};
      }
      // Out-of-range indexes take the nearest entry. With 4 entries of 3 components, an index of
      // 7.9 becomes 3 and reads bytes 9 to 11.
      const double clamped = std::clamp(std::floor(v[0]), 0.0, static_cast<double>(ix.entryCount - 1));
      const size_t entry = static_cast<size_t>(clamped);
      const size_t n = static_cast<size_t>(ix.baseComponents);
      double base[4];
      for (size_t i = 0; i < n; ++i) base[i] = ix.table[entry * n + i] / 255.0;
      return ByComponentCount(n, base);
    }
    default:
      return {};
  }
}

SvgRGB SvgColorOf(const PDFColor& color) {
  switch (color.family) {
    case PDFColorFamilyIndexed: {
      const double index = color.indexed.index;
      return SvgColorWith(color, &index);
    }
    case PDFColorFamilyDeviceN:
      if (color.deviceN.components == nullptr || SvgComponentCount(color) == 0) return {};
      return SvgColorWith(color, color.deviceN.components);
    default:
      return SvgColorWith(color, color.components);
  }
}

std::string SvgHex(const SvgRGB& rgb) {
  char text[8];
  // Clamping keeps each value within two hex digits, so the text is seven characters plus the
  // terminator. 0.5 rounds to 128, written as 80.
  auto byte = [](double v) { return static_cast<unsigned>(std::lround(Unit(v) * 255)); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(rgb.r), byte(rgb.g), byte(rgb.b));
  return text;
}
