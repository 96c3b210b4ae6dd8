// "Do" and inline images: images reach the host through PaintImage with their
// samples bottom row first.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "content/CPDFContentInterpreter.h"
#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFStringArray.h"
#include "document/PDFNumbers.h"
#include "import/CPDFPlayer.h"
#include "resources/CPDFDeviceColorSpace.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFImageXObject.h"
#include "resources/CPDFPageResources.h"
#include "resources/CPDFRenderingIntent.h"
#include "resources/CPDFXObjectList.h"
#include "resources/PDFImageSamples.h"

namespace {

// The device spaces an inline image names by their full or abbreviated names.
bool DescribeDeviceSpace(std::string_view name, PDFColor& color, int32_t& components) {
  // A false return leaves color and components untouched, so ReadInlineColorSpace can go on to try
  // the indexed and resource names.
  CPDFDeviceGrayColorSpace gray;
  CPDFDeviceRGBColorSpace rgb;
  CPDFDeviceCMYKColorSpace cmyk;
  CPDFColorSpaceFamily* family = nullptr;
  if (name == "/DeviceGray" || name == "/G")
    family = &gray;
  else if (name == "/DeviceRGB" || name == "/RGB")
    family = &rgb;
  else if (name == "/DeviceCMYK" || name == "/CMYK")
    family = &cmyk;
  if (family == nullptr) return false;
  family->DescribeColor(&color);
  components = family->GetComponentCount();
  return true;
}

// Components per entry of an inline indexed space's base, or 0.
int32_t IndexedBaseComponents(std::string_view name) {
  // The count sizes the lookup table: each entry takes this many bytes. The caller refuses a base
  // that yields 0, which includes an indexed base or a resource name.
  if (name == "/G" || name == "/DeviceGray") return 1;
  if (name == "/RGB" || name == "/DeviceRGB") return 3;
  if (name == "/CMYK" || name == "/DeviceCMYK") return 4;
  return 0;
}

}  // namespace

// Looks the name up in the page's resources, settles which object it stands for and hands it on by
// kind: images are described and painted here, the other two kinds go to their own Play methods.
bool CPDFContentInterpreter::OpXObject(int32_t) {
  const std::string_view name = operands_.Top();
  if (name.data() == nullptr) return Fail(PDFStatusInternal, "do-null-operand");
  if (resources_ == nullptr) return Fail(PDFStatusSyntax, "do-no-resources");
  CPDFXObject* object = nullptr;
  int32_t index = 0;
  if (!resources_->FindXObject(name, object, index)) {
    // A syntax status from the lookup is reported under this operator's own reason; any other
    // status is passed on as the resources set it.
    return resources_->Status() == PDFStatusSyntax ? Fail(PDFStatusSyntax, "do-unknown-xobject")
                                                   : FailFrom(*resources_);
  }
  // The name is a view of the operand's text, so it is dropped only after the lookup has used it.
  if (!PopOperands(1)) return false;
  // The lookup may succeed with an index instead of an object. The sign is tested first because a
  // negative index cast to size_t would become a huge one.
  if (object == nullptr && xObjects_ != nullptr && index >= 0) object = xObjects_->At(static_cast<size_t>(index));
  if (object == nullptr) return Fail(PDFStatusSyntax, "do-xobject-not-loaded");
  PDFXObjectKind kind{};
  if (!object->GetKind(kind)) return FailFrom(*object);
  switch (kind) {
    case PDFXObjectKind::Image: {
      CPDFImageXObject* image = nullptr;
      if (!object->GetImage(image)) return FailFrom(*object);
      PDFImageInfo info;
      // Any field DescribeImage does not set reaches the player as zero.
      std::memset(&info, 0, sizeof info);
      if (!image->DescribeImage(&info)) return FailFrom(*image);
      return Accepted(player_->PaintImage(&info));
    }
    case PDFXObjectKind::PostScript: {
      CPDFPostScriptXObject* postScript = nullptr;
      if (!object->GetPostScript(postScript)) return FailFrom(*object);
      return PlayPostScriptXObject(*postScript);
    }
    case PDFXObjectKind::Form: {
      CPDFFormXObject* form = nullptr;
      if (!object->GetForm(form)) return FailFrom(*object);
      return PlayFormXObject(*form);
    }
  }
  // Reached only if the kind matches none of the cases above.
  return Fail(PDFStatusInternal, "xobject-kind-unknown");
}

// A null token has two causes. If the scanner itself failed, its own status is passed on; if it is
// still in order, the expected token was simply not there, which is a syntax error with the
// caller's reason.
bool CPDFContentInterpreter::InlineTokenFailed(const char* reason) {
  return scanner_.Ok() ? Fail(PDFStatusSyntax, reason) : FailFrom(scanner_);
}

// Reads base, highest index and hex table in that order. The colour record ends up pointing into
// table, so the caller must keep that vector alive and unchanged for as long as it uses color.
bool CPDFContentInterpreter::ReadInlineIndexedSpace(PDFColor& color, std::vector<uint8_t>& table) {
  const char* token = scanner_.NextPlainToken();
  if (token == nullptr) return InlineTokenFailed("inline-image-indexed-base");
  const int32_t base = IndexedBaseComponents(token);
  if (base == 0) return Fail(PDFStatusSyntax, "inline-image-indexed-base");
  token = scanner_.NextContentToken();
  if (token == nullptr) return InlineTokenFailed("inline-image-indexed-hival");
  const int32_t hival = PDFParseInt32(token);
  // The highest index is one less than the entry count, so a table has 1 to 256 entries, and with
  // four components at most 2048 digits are expected.
  if (hival < 0 || hival > 255) return Fail(PDFStatusSyntax, "inline-image-indexed-hival");
  token = scanner_.NextPlainToken();
  if (token == nullptr) return InlineTokenFailed("inline-image-indexed-table");
  if (token[0] != '<') return Fail(PDFStatusSyntax, "inline-image-indexed-table");
  // The digits may be spread over several tokens; exactly as many as the
  // table needs, then ">".
  std::string_view rest = std::string_view(token).substr(1);
  // Two digits make a byte: a highest index of 1 over /RGB gives 2 * 2 * 3 = 12 digits, or 6 table
  // bytes.
  const size_t digits = 2 * static_cast<size_t>(hival + 1) * static_cast<size_t>(base);
  table.clear();
  table.reserve(digits / 2);
  int high = 0;
  for (size_t taken = 0; taken < digits;) {
    // Only consumed digits count towards taken, so fetching a token leaves it alone. A pair may be
    // split between tokens, because high outlives the switch.
    if (rest.empty()) {
      token = scanner_.NextPlainToken();
      if (token == nullptr) return InlineTokenFailed("inline-image-indexed-table");
      rest = token;
      continue;
    }
    const int value = PDFHexDigitValue(rest.front());
    rest.remove_prefix(1);
    if (value < 0) return Fail(PDFStatusSyntax, "inline-image-indexed-digit");
    // The first digit of a pair is held back until the second arrives: "1F" becomes 1 * 16 + 15 =
    // 31.
    if (taken % 2 == 0)
      high = value;
    else
      table.push_back(static_cast<uint8_t>(high * 16 + value));
    ++taken;
  }
  // When the last digit also ended its token, the closing bracket has to come from the next one.
  if (rest.empty()) {
    token = scanner_.NextPlainToken();
    if (token == nullptr) return InlineTokenFailed("inline-image-indexed-close");
    rest = token;
  }
  if (rest.front() != '>') return Fail(PDFStatusSyntax, "inline-image-indexed-close");
  color.family = PDFColorFamilyIndexed;
  color.indexed.index = 0;
  color.indexed.entryCount = hival + 1;
  color.indexed.baseComponents = base;
  // Taken after the last push_back, so no later growth can move the storage.
  color.indexed.table = table.data();
  return true;
}

// Names are tried as device spaces first, then as indexed, then as page resources, so a resource
// called "/G" or "/I" is not reached from here. On success components holds the number of samples
// per pixel.
bool CPDFContentInterpreter::ReadInlineColorSpace(PDFColor& color, int32_t& components, std::vector<uint8_t>& table) {
  const char* token = scanner_.NextPlainToken();
  if (token == nullptr) return InlineTokenFailed("inline-image-color-space");
  std::string name = token;
  if (name[0] == '[') {
    // An array form: the family name inside it.
    const size_t slash = name.find('/');
    // A bracket standing alone leaves the family name to the next token; "[/Indexed" is cut to
    // "/Indexed".
    if (slash == std::string::npos) {
      token = scanner_.NextPlainToken();
      if (token == nullptr) return InlineTokenFailed("inline-image-color-space");
      name = token;
    } else {
      name.erase(0, slash);
    }
  }
  if (DescribeDeviceSpace(name, color, components)) return true;
  if (name == "/Indexed" || name == "/I") {
    // Each sample is one table index, however many components the base has.
    components = 1;
    return ReadInlineIndexedSpace(color, table);
  }
  // A colour space resource of the page.
  if (resources_ == nullptr) return Fail(PDFStatusSyntax, "inline-image-color-space-name");
  CPDFColorSpace* space = nullptr;
  int32_t index = 0;
  if (!resources_->FindColorSpace(name.c_str(), space, index)) {
    return resources_->Status() == PDFStatusSyntax ? Fail(PDFStatusSyntax, "inline-image-color-space-name")
                                                   : FailFrom(*resources_);
  }
  // As with XObjects, the lookup may give only an index, here into the document's shared list.
  if (space == nullptr && store_ != nullptr && index >= 0) space = store_->ColorSpaces().At(static_cast<size_t>(index));
  if (space == nullptr) return Fail(PDFStatusSyntax, "inline-image-color-space-not-loaded");
  if (!space->DescribeColor(&color)) return FailFrom(*space);
  components = space->GetComponentCount();
  return true;
}

// Collects the dictionary up to "ID", checks that it is complete, takes the data and the closing
// "EI", and only then sends the image, so a malformed one never reaches the player.
bool CPDFContentInterpreter::OpInlineImage(int32_t) {
  // Pairs of full and abbreviated keys share one meaning and are taken once.
  enum Meaning { kWidth, kHeight, kBits, kSpace, kMask, kDecode, kInterpolate, kIntent, kMeanings };
  static constexpr CPDFDictionaryKey kKeys[] = {
      {"/W", kWidth},       {"/Width", kWidth},
      {"/H", kHeight},      {"/Height", kHeight},
      {"/BPC", kBits},      {"/BitsPerComponent", kBits},
      {"/CS", kSpace},      {"/ColorSpace", kSpace},
      {"/IM", kMask},       {"/ImageMask", kMask},
      {"/D", kDecode},      {"/Decode", kDecode},
      {"/I", kInterpolate}, {"/Interpolate", kInterpolate},
      {"/Intent", kIntent},
  };
  CPDFDictionaryScanner scan(scanner_, *this, kKeys);
  scan.EndAt("ID");
  PDFImageInfo info;
  std::memset(&info, 0, sizeof info);
  // Stands unless "/Intent" is given; it matches the initial value in CPDFGraphicsState.
  info.renderingIntent = 1;
  bool given[kMeanings] = {};
  bool imageMask = false;
  int32_t components = 0;
  // Declared at this level because an indexed colour record points into it until PaintImage
  // returns.
  std::vector<uint8_t> table;
  // The scan yields only the meaning of a key; the body reads the value from the same scanner. A
  // negative result ends the loop both at "ID" and on failure, which Failed() tells apart
  // afterwards.
  for (int meaning; (meaning = scan.Next()) >= 0;) {
    if (given[meaning]) continue;  // the other spelling was taken; passed over
    given[meaning] = true;
    if (meaning == kSpace) {
      if (!ReadInlineColorSpace(info.colorSpace, components, table)) return false;
      continue;
    }
    // Reading the array moves the scanner past it to the next key; its values do not enter the
    // record.
    if (meaning == kDecode) {
      CPDFStringArray values;
      if (!values.ReadTokenArray(scanner_, "[", "]")) return FailFrom(values);
      continue;
    }
    const char* token = scanner_.NextContentToken();
    if (token == nullptr) return InlineTokenFailed("inline-image-value");
    const std::string_view value = token;
    switch (meaning) {
      case kWidth:
        info.width = PDFParseInt32(value);
        break;
      case kHeight:
        info.height = PDFParseInt32(value);
        break;
      case kBits:
        info.bitsPerComponent = PDFParseInt32(value);
        if (info.bitsPerComponent != 1 && info.bitsPerComponent != 2 && info.bitsPerComponent != 4 &&
            info.bitsPerComponent != 8) {
          return Fail(PDFStatusSyntax, "inline-image-bits-per-component");
        }
        break;
      case kMask:
      case kInterpolate:
        if (value != "true" && value != "false") return Fail(PDFStatusSyntax, "inline-image-flag");
        if (meaning == kMask)
          imageMask = value == "true";
        else
          info.interpolate = value == "true" ? 1 : 0;
        break;
      case kIntent:
        info.renderingIntent = CPDFRenderingIntent::FromName(value);
        // FromName answers an unknown name with a negative value.
        if (info.renderingIntent < 0) return Fail(PDFStatusSyntax, "inline-image-intent");
        break;
      default:
        return Fail(PDFStatusInternal, "inline-image-key-unhandled");
    }
  }
  if (scan.Failed()) return InlineTokenFailed("inline-image-no-id");
  // Only a mask may leave out the colour space; the bits per component are required even then.
  if (!given[kWidth] || !given[kHeight] || !given[kBits] || !(imageMask || given[kSpace])) {
    return Fail(PDFStatusSyntax, "inline-image-incomplete");
  }
  // Rows are cut by the height alone, which must leave a row length; the
  // width only travels in the record.
  if (info.height <= 0) return Fail(PDFStatusSyntax, "image-height");

  size_t count = 0;
  const uint8_t* data = scanner_.ReadInlineImageData(&count);
  if (data == nullptr) return FailFrom(scanner_);
  if (count == 0) return Fail(PDFStatusSyntax, "inline-image-empty");
  const char* end = scanner_.NextContentToken();
  if (end == nullptr) return InlineTokenFailed("inline-image-no-ei");
  if (std::strcmp(end, "EI") != 0) return Fail(PDFStatusSyntax, "inline-image-no-ei");
  // Done after the whole dictionary is read, since the mask flag and the colour space may come in
  // either order. A mask replaces any space that was given with one gray component.
  if (imageMask) {
    CPDFDeviceGrayColorSpace gray;
    gray.DescribeColor(&info.colorSpace);
    components = 1;
  }
  size_t rowLength = 0;
  if (!PDFImageRowLength(count, info.height, components, info.bitsPerComponent, rowLength, *this)) return false;
  // The content stream is read-only here; the reversed rows go to a copy that
  // lives for the PaintImage call.
  std::vector<uint8_t> samples(data, data + count);
  PDFReverseImageRows(samples.data(), samples.size(), rowLength, info.height);
  info.sampleCount = static_cast<int32_t>(samples.size());
  info.samples = samples.data();
  info.maskKind = PDFMaskKindNone;
  info.dctEncoded = 0;
  return Accepted(player_->PaintImage(&info));
}
