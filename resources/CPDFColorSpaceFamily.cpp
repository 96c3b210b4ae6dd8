/*
 * Maps a family name to a new family object and reads colour spaces nested inside others. Create
 * looks the name up, asks the rule for the given place whether it is accepted, and returns the
 * object unparsed. ReadNested builds on Create: it follows a reference if there is one, parses the
 * nested space and puts the parser back. A nested Parse may call ReadNested again, so recursion is
 * bounded by a guard.
 */
#include "resources/CPDFColorSpaceFamily.h"

#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFReference.h"
#include "resources/CPDFCIEColorSpace.h"
#include "resources/CPDFDeviceColorSpace.h"
#include "resources/CPDFDeviceNColorSpace.h"
#include "resources/CPDFICCBasedColorSpace.h"
#include "resources/CPDFIndexedColorSpace.h"
#include "resources/CPDFPatternColorSpace.h"
#include "resources/CPDFSeparationColorSpace.h"

namespace {

// CalCMYK is kept apart from CMYK because the version rules differ, although Make builds the same
// class for both.
enum class Kind { Gray, RGB, CMYK, CalGray, CalRGB, CalCMYK, Lab, ICCBased, Separation, DeviceN, Indexed, Pattern };

struct FamilyName {
  std::string_view name;
  Kind kind;
};

constexpr FamilyName kFamilies[] = {
    {"/DeviceGray", Kind::Gray}, {"/DeviceRGB", Kind::RGB},     {"/DeviceCMYK", Kind::CMYK},
    {"/CalGray", Kind::CalGray}, {"/CalRGB", Kind::CalRGB},     {"/CalCMYK", Kind::CalCMYK},
    {"/Lab", Kind::Lab},         {"/ICCBased", Kind::ICCBased}, {"/Separation", Kind::Separation},
    {"/DeviceN", Kind::DeviceN}, {"/Indexed", Kind::Indexed},   {"/Pattern", Kind::Pattern},
};

using Place = CPDFColorSpaceFamily::Place;

// A colour space of its own: the CIE-based families came with 1.1,
// Separation with 1.2 and DeviceN with 1.3.
bool TopLevelAccepts(Kind kind, const CPDFParser& parser) {
  switch (kind) {
    case Kind::CalGray:
    case Kind::CalRGB:
    case Kind::CalCMYK:
    case Kind::Lab:
      return parser.VersionAtLeast(1, 1);
    case Kind::Separation:
      return parser.VersionAtLeast(1, 2);
    case Kind::DeviceN:
      return parser.VersionAtLeast(1, 3);
    // The device names, ICCBased, Indexed and Pattern pass in every version here.
    default:
      return true;
  }
}

// The base of an indexed space: RGB and CMYK always; the others not in 1.0
// and 1.1; the ICC-based and special ones not in 1.2 either.
bool IndexedBaseAccepts(Kind kind, const CPDFParser& parser) {
  if (kind == Kind::RGB || kind == Kind::CMYK) return true;
  if (kind == Kind::Indexed || kind == Kind::Pattern) return false;
  // Gray is refused as a base in 1.1 and accepted in 1.2, while ICCBased, Separation and DeviceN,
  // which reach the last line, are still refused in 1.2.
  if (parser.IsVersion(1, 0) || parser.IsVersion(1, 1)) return false;
  if (kind == Kind::Gray || kind == Kind::CalGray || kind == Kind::CalRGB || kind == Kind::CalCMYK ||
      kind == Kind::Lab) {
    return true;
  }
  return !parser.IsVersion(1, 2);
}

bool PatternUnderlyingAccepts(Kind kind, const CPDFParser& parser) {
  switch (kind) {
    case Kind::Gray:
    case Kind::RGB:
    case Kind::CMYK:
    case Kind::Indexed:
      return true;
    case Kind::CalGray:
    case Kind::CalRGB:
    case Kind::CalCMYK:
    case Kind::Lab:
      return parser.VersionAtLeast(1, 1);
    case Kind::Separation:
      return parser.VersionAtLeast(1, 2);
    case Kind::ICCBased:
    case Kind::DeviceN:
      return parser.VersionAtLeast(1, 3);
    case Kind::Pattern:
      return false;
  }
  // The switch has no default and names each kind, so a compiler can warn when a new one is added
  // without a rule.
  return false;
}

bool Accepts(Kind kind, Place place, const CPDFParser& parser) {
  switch (place) {
    case Place::TopLevel:
      return TopLevelAccepts(kind, parser);
    case Place::IndexedBase:
      return IndexedBaseAccepts(kind, parser);
    case Place::PatternUnderlying:
      return PatternUnderlyingAccepts(kind, parser);
    case Place::Alternate:
      // Only the device and CIE-based families can stand in for a colorant.
      return kind != Kind::Separation && kind != Kind::DeviceN && kind != Kind::Indexed && kind != Kind::Pattern;
    // Neither alternate place looks at the version. This one refuses Pattern alone, so even an
    // Indexed or another ICCBased space is accepted.
    case Place::ICCBasedAlternate:
      return kind != Kind::Pattern;
  }
  return false;
}

std::unique_ptr<CPDFColorSpaceFamily> Make(Kind kind) {
  switch (kind) {
    case Kind::Gray:
      return std::make_unique<CPDFDeviceGrayColorSpace>();
    case Kind::RGB:
      return std::make_unique<CPDFDeviceRGBColorSpace>();
    case Kind::CMYK:
    case Kind::CalCMYK:
      // The two objects are identical from here on; only the name kept by a caller still tells
      // CalCMYK from DeviceCMYK.
      return std::make_unique<CPDFDeviceCMYKColorSpace>();
    case Kind::CalGray:
      return std::make_unique<CPDFCalGrayColorSpace>();
    case Kind::CalRGB:
      return std::make_unique<CPDFCalRGBColorSpace>();
    case Kind::Lab:
      return std::make_unique<CPDFLabColorSpace>();
    case Kind::ICCBased:
      return std::make_unique<CPDFICCBasedColorSpace>();
    case Kind::Separation:
      return std::make_unique<CPDFSeparationColorSpace>();
    case Kind::DeviceN:
      return std::make_unique<CPDFDeviceNColorSpace>();
    case Kind::Indexed:
      return std::make_unique<CPDFIndexedColorSpace>();
    case Kind::Pattern:
      return std::make_unique<CPDFPatternColorSpace>();
  }
  return nullptr;
}

}  // namespace

// The first matching name decides, and the status text tells the cases apart: /Lab at top level in
// 1.0 gives colorspace-version, /Pattern as an indexed base gives colorspace-nested-family, and a
// name not in the table gives colorspace-family.
std::unique_ptr<CPDFColorSpaceFamily> CPDFColorSpaceFamily::Create(std::string_view name, Place place,
                                                                   const CPDFParser& parser, CPDFObject& owner) {
  for (const FamilyName& family : kFamilies) {
    if (family.name != name) continue;
    if (!Accepts(family.kind, place, parser)) {
      owner.Fail(PDFStatusSyntax, place == Place::TopLevel ? "colorspace-version" : "colorspace-nested-family");
      return nullptr;
    }
    return Make(family.kind);
  }
  owner.Fail(PDFStatusSyntax, "colorspace-family");
  return nullptr;
}

// Use nested only after a true return: a failure in or after its Parse leaves the object set.
bool CPDFColorSpaceFamily::ReadNested(CPDFParser& parser, Place place, CPDFObject& owner,
                                      std::unique_ptr<CPDFColorSpaceFamily>& nested) {
  // Nested spaces may lead through references to further nested spaces; a
  // file that makes a space contain itself ends at the nesting limit.
  CPDFNestingGuard nesting(parser);
  // The guard lives until this call returns, so it also covers the recursion through
  // nested->Parse.
  if (!nesting.Entered()) return owner.Fail(PDFStatusSyntax, "colorspace-depth");
  std::string_view rest;
  if (!parser.PeekToken(rest)) return owner.FailFrom(parser);
  CPDFParserState saved;
  // The token was only peeked, so it is still there for whichever reader comes next. Anything that
  // starts with neither "/" nor "[", such as "12 0 R", is taken as a reference.
  const bool followed = rest.empty() || (rest[0] != '/' && rest[0] != '[');
  if (followed) {
    CPDFReference reference;
    if (!reference.ReadReference(parser)) return owner.Fail(PDFStatusSyntax, "colorspace-reference");
    // Saved after the reference is read, so that Restore resumes behind it. With "12 0 R 255" the
    // caller goes on at 255.
    if (!parser.Save(saved)) return owner.FailFrom(parser);
    if (!parser.SeekToObject(reference)) return owner.FailFrom(parser);
  }
  const char* token = parser.NextToken();
  if (token == nullptr) return owner.FailFrom(parser);
  const bool array = std::string_view(token) == "[";
  if (array && (token = parser.NextToken()) == nullptr) return owner.FailFrom(parser);
  nested = Create(token, place, parser, owner);
  if (nested == nullptr) return false;
  if (!nested->Parse(parser)) return owner.FailFrom(*nested);
  // Accepts saw only the name; this asks the parsed object, so a family let through by name can
  // still be refused.
  if (place == Place::Alternate && nested->IsSpecial())
    return owner.Fail(PDFStatusSyntax, "colorspace-special-alternate");
  // One more token is read to step over the closing bracket, unless the parameters' last token
  // already held it; reading on then would swallow a token of the enclosing space.
  if (array && !nested->TookClosingBracket() && parser.NextToken() == nullptr) return owner.FailFrom(parser);
  if (followed && !parser.Restore(saved)) return owner.FailFrom(parser);
  return true;
}

// The default paint is solid with fill rule 0. Both pointers are checked first, so either both
// values are written or neither.
bool CPDFColorSpaceFamily::GetPaintKind(int32_t* kind, int32_t* fillRule) {
  if (kind == nullptr || fillRule == nullptr) return Fail(PDFStatusInternal, "colorspace-null-argument");
  *kind = PDFPaintKindSolid;
  *fillRule = 0;
  return true;
}
