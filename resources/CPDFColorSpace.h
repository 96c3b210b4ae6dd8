// A colour space named by a resource entry or a colour operator. The device
// families are recognised here; every other family is passed over and kept as
// not yet interpreted until its own class exists.
#pragma once

#include <string>

#include "document/CPDFDictionary.h"

enum class CPDFColorSpaceKind : int {
  Unread = 0,  // a family this build does not interpret yet
  DeviceGray,
  DeviceRGB,
  DeviceCMYK,
};

class CPDFColorSpace : public CPDFDictionary {
 public:
  // Loaded as "anything but a dictionary": the first token (a family name or
  // "[") has been consumed already.
  bool Parse(CPDFParser& parser) override;

  CPDFColorSpaceKind Kind() const { return kind_; }
  // The family name as written, with its "/".
  const std::string& Family() const { return family_; }

 private:
  CPDFColorSpaceKind kind_ = CPDFColorSpaceKind::Unread;
  std::string family_;
};
