/*
 * Reads a Separation space in array order: colorant name, alternate space, tint transform. The
 * transform is evaluated once, at full tint, during parsing, and DescribeColor later just copies
 * the stored name, family and colour into the record.
 */
#include "resources/CPDFSeparationColorSpace.h"

#include "document/CPDFParser.h"
#include "document/PDFNumbers.h"

bool PDFDecodeColorantName(std::string_view token, std::string& name, CPDFObject& owner) {
  // A lone slash is refused too, so a decoded name has at least one character.
  if (token.size() < 2 || token[0] != '/') return owner.Fail(PDFStatusSyntax, "colorspace-colorant-name");
  token.remove_prefix(1);
  name.clear();
  name.reserve(token.size());
  for (size_t i = 0; i < token.size(); ++i) {
    // A "#" too near the end to hold two digits stays as it is.
    if (token[i] != '#' || token.size() - i < 3) {
      name += token[i];
      continue;
    }
    const int high = PDFHexDigitValue(token[i + 1]);
    const int low = PDFHexDigitValue(token[i + 2]);
    if (high < 0 || low < 0) return owner.Fail(PDFStatusSyntax, "colorspace-colorant-escape");
    // The record carries NUL-terminated names.
    if (high == 0 && low == 0) return owner.Fail(PDFStatusInternal, "colorspace-colorant-nul");
    // For "#20" high is 2 and low is 0, giving 32, a space. The loop's own increment passes the
    // "#", and the line below passes the two digits.
    name += static_cast<char>(high << 4 | low);
    i += 2;
  }
  return true;
}

bool CPDFSeparationColorSpace::Parse(CPDFParser& parser) {
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (!PDFDecodeColorantName(token, colorant_, *this)) return false;
  named_ = true;
  if (!ReadNested(parser, Place::Alternate, *this, alternate_)) return false;
  // A Pattern space as alternate is refused here, because its GetFamily fails.
  if (!alternate_->GetFamily(&alternateFamily_)) return Fail(PDFStatusSyntax, "colorspace-alternate-family");
  // The tint transform maps the tint to the alternate space; only its value
  // at full tint is kept, as the colorant's colour.
  if (!tintTransform_.Load(parser, LoadKind::Dictionary, false)) return FailFrom(tintTransform_);
  if (tintTransform_.GetInputCount() != 1) return Fail(PDFStatusSyntax, "colorspace-tint-inputs");
  const int32_t outputs = alternate_->ComponentCount();
  // Must precede GetFullTintColor, which writes one value per output into an array of four.
  // Negative counts are excluded before the unsigned cast.
  if (outputs < 0 || outputs > 4 || tintTransform_.GetOutputCount() != static_cast<uint32_t>(outputs)) {
    return Fail(PDFStatusSyntax, "colorspace-tint-outputs");
  }
  // A local array keeps fullTint_ unchanged if the call fails, and leaves unused components at 0.
  double fullTint[4] = {0.0, 0.0, 0.0, 0.0};
  if (!tintTransform_.GetFullTintColor(fullTint)) return FailFrom(tintTransform_);
  for (int i = 0; i < 4; ++i) fullTint_[i] = fullTint[i];
  return true;
}

bool CPDFSeparationColorSpace::DescribeColor(PDFColor* color) {
  if (color == nullptr) return Fail(PDFStatusInternal, "colorspace-null-argument");
  if (!named_) return Fail(PDFStatusInternal, "colorspace-separation-incomplete");
  color->family = PDFColorFamilySeparation;
  color->separation.tint = 1.0;
  // Borrowed, not copied: the pointer holds only while this object lives and its name is
  // unchanged.
  color->separation.colorant = colorant_.c_str();
  color->separation.alternateFamily = alternateFamily_;
  for (int i = 0; i < 4; ++i) color->separation.alternate[i] = fullTint_[i];
  return true;
}
