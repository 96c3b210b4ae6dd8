/*
 * Loads an embedded ICC profile and describes it to the host as a colour. Parse follows the
 * reference to the profile stream, lets ParseStream read its dictionary and data, then returns the
 * parser to where it was. ParseStream leaves a matching set of component count, ranges, alternate
 * space and profile bytes. DescribeColor depends on that set and hands out pointers into it, so it
 * comes after a successful Parse.
 */
#include "resources/CPDFICCBasedColorSpace.h"

#include <cstring>
#include <limits>
#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFStringArray.h"
#include "document/PDFNumbers.h"
#include "filters/CPDFStreamDictionary.h"
#include "resources/CPDFDeviceColorSpace.h"

bool CPDFICCBasedColorSpace::Parse(CPDFParser& parser) {
  // The profile is a stream, so it can only be given by reference; an
  // alternate that is itself ICC-based leads to a further profile.
  CPDFNestingGuard nesting(parser);
  if (!nesting.Entered()) return Fail(PDFStatusSyntax, "colorspace-depth");
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  // A name or an array is caught here to report the missing stream; anything else that is no
  // reference fails in the read below.
  if (!rest.empty() && (rest[0] == '/' || rest[0] == '[')) return Fail(PDFStatusSyntax, "colorspace-icc-not-stream");
  CPDFReference reference;
  if (!reference.ReadReference(parser)) return Fail(PDFStatusSyntax, "colorspace-reference");
  // Saved after the reference has been read, so that Restore resumes behind it. Failures return
  // without restoring.
  CPDFParserState saved;
  if (!parser.Save(saved)) return FailFrom(parser);
  if (!parser.SeekToObject(reference)) return FailFrom(parser);
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (std::strcmp(token, "<<") != 0) return Fail(PDFStatusSyntax, "colorspace-icc-not-stream");
  if (!ParseStream(parser)) return false;
  if (!parser.Restore(saved)) return FailFrom(parser);
  return true;
}

bool CPDFICCBasedColorSpace::ParseStream(CPDFParser& parser) {
  // Numbering goes on from the stream keys, so both groups share one scan without clashing.
  enum { kN = CPDFStreamDictionary::kKeyCount, kAlternate, kRange };
  static constexpr auto kKeys =
      PDFJoinKeys(CPDFStreamDictionary::kStreamKeys, {{"/N", kN}, {"/Alternate", kAlternate}, {"/Range", kRange}});
  CPDFStreamDictionary stream;
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  int32_t n = 0;
  for (int key; (key = scan.Next()) >= 0;) {
    if (CPDFStreamDictionary::IsStreamKey(key)) {
      if (!stream.ReadKey(parser, key)) return FailFrom(stream);
    } else if (key == kN) {
      if (!parser.ReadInteger(&n)) return FailFrom(parser);
      if (n != 1 && n != 3 && n != 4) return Fail(PDFStatusSyntax, "colorspace-icc-n");
      SetComponentCount(n);
      // Each component starts with the range 0 to 1: n = 3 gives 0 1 0 1 0 1. A later /Range
      // overwrites these values.
      range_.assign(2 * static_cast<size_t>(n), 0.0);
      for (size_t i = 1; i < range_.size(); i += 2) range_[i] = 1.0;
    } else if (key == kAlternate) {
      // A family name with the family's own parameters after it, never an
      // array or a reference.
      const char* name = parser.NextToken();
      if (name == nullptr) return FailFrom(parser);
      if (name[0] != '/') return Fail(PDFStatusSyntax, "colorspace-icc-alternate");
      alternate_ = Create(name, Place::ICCBasedAlternate, parser, *this);
      if (alternate_ == nullptr) return false;
      if (!alternate_->Parse(parser)) return FailFrom(*alternate_);
      // n is 0 until /N has been read, so a device space named ahead of /N fails this comparison.
      if (alternate_->ComponentCount() != n) return Fail(PDFStatusSyntax, "colorspace-icc-alternate-count");
    } else if (key == kRange) {
      if (n == 0) return Fail(PDFStatusSyntax, "colorspace-icc-range-before-n");
      CPDFStringArray items;
      if (!items.ReadTokenArray(parser, "[", "]")) return FailFrom(items);
      // The array needs a minimum and a maximum per component, so 8 values for n = 4.
      if (items.Count() != range_.size()) return Fail(PDFStatusSyntax, "colorspace-array-length");
      for (size_t i = 0; i < range_.size(); ++i) range_[i] = PDFParseReal(items.ItemString(i));
    }
  }
  if (scan.Failed()) return false;
  if (!scan.Seen(kN)) return Fail(PDFStatusSyntax, "colorspace-icc-n");
  if (!scan.Seen(CPDFStreamDictionary::kLength)) return Fail(PDFStatusSyntax, "colorspace-icc-length");
  // Without /Alternate the device space of the same component count steps in. As n can only be 1,
  // 3 or 4 here, alternate_ is set afterwards.
  if (alternate_ == nullptr) {
    if (n == 1) alternate_ = std::make_unique<CPDFDeviceGrayColorSpace>();
    if (n == 3) alternate_ = std::make_unique<CPDFDeviceRGBColorSpace>();
    if (n == 4) alternate_ = std::make_unique<CPDFDeviceCMYKColorSpace>();
  }
  // The data come last because the dictionary's stream keys, read above, govern how they are
  // loaded.
  if (!stream.LoadData(parser, stream.Data())) return FailFrom(stream);
  // The record carries the length as a 32-bit count.
  if (stream.Data().Size() == 0) return Fail(PDFStatusSyntax, "colorspace-icc-empty");
  if (stream.Data().Size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return Fail(PDFStatusSyntax, "colorspace-icc-too-long");
  }
  profile_ = stream.Data().Detach();
  return true;
}

// The record borrows the profile and range buffers: this object must outlive it and must not be
// parsed again while it is in use.
bool CPDFICCBasedColorSpace::DescribeColor(PDFColor* color) {
  if (color == nullptr) return Fail(PDFStatusInternal, "colorspace-null-argument");
  if (alternate_ == nullptr || range_.empty() || profile_.empty()) {
    return Fail(PDFStatusInternal, "colorspace-icc-incomplete");
  }
  const int32_t n = ComponentCount();
  color->family = PDFColorFamilyICCBased;
  for (double& component : color->iccBased.components) component = 0.0;
  // Four components start as black, as in DeviceCMYK.
  if (n == 4) color->iccBased.components[3] = 1.0;
  color->iccBased.componentCount = n;
  // The cast is exact, since ParseStream refuses a profile longer than an int32_t can count.
  color->iccBased.profileLength = static_cast<int32_t>(profile_.size());
  color->iccBased.profile = profile_.data();
  color->iccBased.range = range_.data();
  return true;
}
