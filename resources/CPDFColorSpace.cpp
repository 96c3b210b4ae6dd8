#include "resources/CPDFColorSpace.h"

#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFUnreadValue.h"
#include "resources/CPDFDeviceColorSpace.h"

namespace {

struct KnownFamily {
  const char* name;
  int32_t major, minor;  // the first version that knows the family
};

// Families recognised but not interpreted by this build.
constexpr KnownFamily kUnreadFamilies[] = {
    {"/CalGray", 1, 1},    {"/CalRGB", 1, 1},  {"/Lab", 1, 1},     {"/ICCBased", 1, 0},
    {"/Separation", 1, 2}, {"/DeviceN", 1, 3}, {"/Indexed", 1, 0}, {"/Pattern", 1, 0},
};

// Passes over the parameters of an array form up to, not including, the "]"
// that closes it.
bool PassOverParameters(CPDFParser& parser, CPDFObject& owner) {
  uint64_t depth = 1;
  for (;;) {
    CPDFParserState before;
    if (!parser.Save(before)) return owner.FailFrom(parser);
    const char* token = parser.NextToken();
    if (token == nullptr) return owner.FailFrom(parser);
    const int64_t change = CPDFUnreadValue::ArrayDepthChange(token);
    if (change < 0 && depth == 1) {
      if (std::string_view(token) == "]" && !parser.Restore(before)) return owner.FailFrom(parser);
      return true;
    }
    if (change > 0 || std::string_view(token) == "<<") {
      // A parameter dictionary or nested array is passed over whole.
      if (change > 0)
        ++depth;
      else if (!CPDFUnreadValue::PassOverNested(parser, owner, false, 1))
        return false;
    } else if (change < 0) {
      --depth;
    }
  }
}

}  // namespace

bool CPDFColorSpace::Load(CPDFParser& parser, LoadKind kind, bool isReference) {
  consumedFirst_ = kind != LoadKind::Any;
  return CPDFDictionary::Load(parser, kind, isReference);
}

bool CPDFColorSpace::LoadFrom(CPDFParser& parser, LoadKind kind, const CPDFReference& reference) {
  consumedFirst_ = kind != LoadKind::Any;
  return CPDFDictionary::LoadFrom(parser, kind, reference);
}

bool CPDFColorSpace::Parse(CPDFParser& parser) {
  // Loading as a dictionary, non-dictionary or either consumed the value's
  // first token (the family name or "["); loading as any value, or parsing
  // directly, consumed at most a "[".
  const bool firstConsumed = consumedFirst_;
  consumedFirst_ = false;
  std::string_view first = parser.Token();
  if (!firstConsumed) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    first = token;
  }
  const bool array = first == "[";
  if (array) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    first = token;
  }
  familyName_ = first;
  if (familyName_ == "/DeviceGray")
    family_ = std::make_unique<CPDFDeviceGrayColorSpace>();
  else if (familyName_ == "/DeviceRGB")
    family_ = std::make_unique<CPDFDeviceRGBColorSpace>();
  else if (familyName_ == "/DeviceCMYK")
    family_ = std::make_unique<CPDFDeviceCMYKColorSpace>();
  else if (familyName_ == "/CalCMYK" && parser.VersionAtLeast(1, 1))
    family_ = std::make_unique<CPDFDeviceCMYKColorSpace>();
  if (family_ != nullptr) {
    if (!family_->Parse(parser)) return FailFrom(*family_);
    return true;
  }
  for (const KnownFamily& known : kUnreadFamilies) {
    if (familyName_ != known.name) continue;
    if (!parser.VersionAtLeast(known.major, known.minor)) return Fail(PDFStatusSyntax, "colorspace-too-new");
    return !array || PassOverParameters(parser, *this);
  }
  return Fail(PDFStatusSyntax, "colorspace-unknown");
}
