// The three device families: DeviceGray, DeviceRGB and DeviceCMYK (which also
// stands for /CalCMYK). They have no parameters.
#pragma once

#include "resources/CPDFColorSpaceFamily.h"

// What the device families share; the concrete classes differ only in their
// family code and component count.
class CPDFDeviceColorSpace : public CPDFColorSpaceFamily {
 public:
  bool Parse(CPDFParser&) override { return true; }
  bool DescribeColor(PDFColor* color) override;
  bool GetFamily(int32_t* family) override { return ReportFamily(family, family_); }
  bool IsDevice() const override { return true; }

  // What DescribeColor writes for a device family, for the operators that
  // name the family themselves.
  static void DescribeInitialColor(PDFColorFamily family, int32_t componentCount, PDFColor& color);

 protected:
  CPDFDeviceColorSpace(PDFColorFamily family, int32_t componentCount)
      : CPDFColorSpaceFamily(componentCount), family_(family) {}

 private:
  PDFColorFamily family_;
};

class CPDFDeviceGrayColorSpace final : public CPDFDeviceColorSpace {
 public:
  CPDFDeviceGrayColorSpace() : CPDFDeviceColorSpace(PDFColorFamilyDeviceGray, 1) {}
};

class CPDFDeviceRGBColorSpace final : public CPDFDeviceColorSpace {
 public:
  CPDFDeviceRGBColorSpace() : CPDFDeviceColorSpace(PDFColorFamilyDeviceRGB, 3) {}
};

class CPDFDeviceCMYKColorSpace final : public CPDFDeviceColorSpace {
 public:
  CPDFDeviceCMYKColorSpace() : CPDFDeviceColorSpace(PDFColorFamilyDeviceCMYK, 4) {}
};
