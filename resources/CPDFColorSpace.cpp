#include "resources/CPDFColorSpace.h"

#include "document/CPDFParser.h"
#include "document/CPDFUnreadValue.h"

bool CPDFColorSpace::Parse(CPDFParser& parser) {
  const std::string_view first = parser.Token();
  if (first == "/DeviceGray") kind_ = CPDFColorSpaceKind::DeviceGray;
  else if (first == "/DeviceRGB") kind_ = CPDFColorSpaceKind::DeviceRGB;
  else if (first == "/DeviceCMYK") kind_ = CPDFColorSpaceKind::DeviceCMYK;
  if (kind_ != CPDFColorSpaceKind::Unread) {
    family_ = first;
    return true;
  }
  if (first == "[") {
    const char* name = parser.NextToken();
    if (name == nullptr) return FailFrom(parser);
    family_ = name;
    if (family_ == "]") return Fail(PDFStatusSyntax);
    // The family name may itself close the array ("[/Pattern]").
    return CPDFUnreadValue::PassOverNested(parser, *this, true,
                                           static_cast<uint64_t>(1 + CPDFUnreadValue::ArrayDepthChange(family_)));
  }
  family_ = first;
  return CPDFUnreadValue::PassOver(parser, *this);
}
