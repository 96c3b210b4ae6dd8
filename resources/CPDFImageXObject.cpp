/*
 * Turns an image stream into samples the host can take directly, together with its mask. Parse
 * collects the dictionary keys in whatever order they come, then CheckDictionary tests how they
 * fit together, and only then does ReadData load and rearrange the samples. A mask that is itself
 * an image runs through the same Parse as a nested object, so it arrives fully prepared.
 * DescribeImage comes last and exposes these buffers without copying them.
 */
#include "resources/CPDFImageXObject.h"

#include <cstring>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFStringArray.h"
#include "document/PDFNumbers.h"
#include "filters/CPDFStreamDictionary.h"
#include "resources/CPDFDeviceColorSpace.h"
#include "resources/PDFImageSamples.h"

namespace {

// The keys after the three stream keys.
enum Key {
  kName = CPDFStreamDictionary::kKeyCount,
  kWidth,
  kHeight,
  kBitsPerComponent,
  kColorSpace,
  kDecode,
  kInterpolate,
  kImageMask,
  kIntent,
  kMask,
  kSMask,
};

// Accepts exactly "true" or "false" and leaves flag untouched on failure. The failure is recorded
// on the owner, so callers just return false.
bool ReadFlag(CPDFParser& parser, CPDFObject& owner, bool& flag, const char* reason) {
  const char* token = parser.NextToken();
  if (token == nullptr) return owner.FailFrom(parser);
  const std::string_view text = token;
  if (text != "true" && text != "false") return owner.Fail(PDFStatusSyntax, reason);
  flag = text == "true";
  return true;
}

// Depths of 16 bits are refused along with the odd ones.
bool IsBitDepth(int32_t bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }

}  // namespace

CPDFImageXObject::CPDFImageXObject() = default;
CPDFImageXObject::~CPDFImageXObject() = default;

bool CPDFImageXObject::Parse(CPDFParser& parser) {
  CPDFStreamDictionary stream;
  // An image may give one parameter dictionary per filter as an array.
  stream.SetDecodeParmsKind(LoadKind::DictionaryOrArray);
  static constexpr CPDFDictionaryKey kOwnKeys[] = {
      {"/Name", kName},
      {"/Width", kWidth},
      {"/Height", kHeight},
      {"/BitsPerComponent", kBitsPerComponent},
      {"/ColorSpace", kColorSpace},
      {"/Decode", kDecode},
      {"/Interpolate", kInterpolate},
      {"/ImageMask", kImageMask},
      {"/Intent", kIntent},
      {"/Mask", kMask},
      {"/SMask", kSMask},
  };
  static constexpr auto kKeys = PDFJoinKeys(CPDFStreamDictionary::kStreamKeys, kOwnKeys);
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  // Shared by /Mask and /SMask, so whichever is written first decides the kind of mask.
  bool maskRead = false;
  for (int key; (key = scan.Next()) >= 0;) {
    if (CPDFStreamDictionary::IsStreamKey(key)) {
      if (!stream.ReadKey(parser, key)) return FailFrom(stream);
      continue;
    }
    const char* token = nullptr;
    switch (key) {
      case kName:
        if (parser.NextToken() == nullptr) return FailFrom(parser);
        break;
      case kWidth:
      case kHeight:
      case kBitsPerComponent:
        token = parser.NextToken();
        if (token == nullptr) return FailFrom(parser);
        if (key == kWidth) {
          width_ = PDFParseInt32(token);
          // A size is a count of samples: zero or less describes no image.
          if (width_ <= 0) return Fail(PDFStatusSyntax, "image-width");
        } else if (key == kHeight) {
          height_ = PDFParseInt32(token);
          if (height_ <= 0) return Fail(PDFStatusSyntax, "image-height");
        } else {
          bitsPerComponent_ = PDFParseInt32(token);
          if (!IsBitDepth(bitsPerComponent_)) return Fail(PDFStatusSyntax, "image-bits-per-component");
        }
        break;
      case kColorSpace:
        colorSpace_ = std::make_unique<CPDFColorSpace>();
        if (!colorSpace_->Load(parser, LoadKind::Any, false)) return FailFrom(*colorSpace_);
        // The count is kept because the checks of /Decode and the colour key, and the row
        // arithmetic, all depend on it.
        componentCount_ = colorSpace_->GetComponentCount();
        break;
      case kDecode: {
        CPDFStringArray values;
        if (!values.ReadTokenArray(parser, "[", "]")) return FailFrom(values);
        decode_.clear();
        for (size_t i = 0; i < values.Count(); ++i) {
          decode_.push_back(static_cast<int8_t>(PDFParseInt32(values.ItemString(i))));
        }
        // Tells an empty array from an absent key: "[ ]" still reaches the length check in
        // CheckDictionary.
        decodeGiven_ = true;
        break;
      }
      case kInterpolate:
        if (!ReadFlag(parser, *this, interpolate_, "image-interpolate")) return false;
        break;
      case kImageMask:
        if (!ReadFlag(parser, *this, imageMask_, "image-image-mask")) return false;
        break;
      case kIntent:
        if (!intent_.Parse(parser)) return FailFrom(intent_);
        break;
      case kMask:
      case kSMask:
        // Only the first of the two keys counts; the other is passed over
        // like any unknown key.
        if (maskRead) break;
        maskRead = true;
        if (!ReadMask(parser, key == kSMask)) return false;
        break;
      default:
        return Fail(PDFStatusInternal, "image-key-unhandled");
    }
  }
  if (scan.Failed()) return false;
  // /BitsPerComponent is required of image masks as well.
  if (!scan.Seen(kWidth) || !scan.Seen(kHeight) || !scan.Seen(kBitsPerComponent)) {
    return Fail(PDFStatusSyntax, "image-missing-size");
  }
  // The checks wait for the end of the dictionary because, for example, /ColorSpace may follow
  // /Mask. They run before any data are loaded, so a bad combination costs no decoding.
  return CheckDictionary() && ReadData(parser, stream);
}

// Handles a mask given by reference or in place, and sorts it by its first token: "[" starts a
// colour key, anything else is read as an image. softMask_ is set first because ReadMaskImage
// chooses its checks by it.
bool CPDFImageXObject::ReadMask(CPDFParser& parser, bool soft) {
  softMask_ = soft;
  // Masks may have masks of their own; the nesting a file can drive is bounded.
  CPDFNestingGuard nesting(parser);
  if (!nesting.Entered()) return FailFrom(parser);
  CPDFParserState saved;
  const bool followed = parser.IsReferenceAhead();
  if (!followed && !parser.Ok()) return FailFrom(parser);
  if (followed) {
    CPDFReference reference;
    if (!reference.ReadReference(parser)) return FailFrom(reference);
    // Taken once the reference is consumed, so the scan of the outer dictionary goes on behind it.
    if (!parser.Save(saved)) return FailFrom(parser);
    if (!parser.SeekToObject(reference)) return FailFrom(parser);
  }
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  if (!rest.empty() && rest[0] == '[') {
    CPDFStringArray keys;
    if (!keys.ReadTokenArray(parser, "[", "]")) return FailFrom(keys);
    // The values form pairs, so an empty array or an odd count is refused. Whether the number of
    // pairs suits the colour space is left to CheckDictionary, as that space may not be known yet.
    if (keys.Count() == 0 || keys.Count() % 2 != 0) return Fail(PDFStatusSyntax, "image-color-key-count");
    colorKey_ = true;
    colorKeyValues_.clear();
    for (size_t i = 0; i < keys.Count(); ++i) colorKeyValues_.push_back(PDFParseInt32(keys.ItemString(i)));
  } else if (!ReadMaskImage(parser)) {
    return false;
  }
  if (followed && !parser.Restore(saved)) return FailFrom(parser);
  return true;
}

// The nested Parse reads the mask's dictionary and data completely, which is why its depth,
// component count and samples can be tested and changed here.
bool CPDFImageXObject::ReadMaskImage(CPDFParser& parser) {
  mask_ = std::make_unique<CPDFImageXObject>();
  if (!mask_->Parse(parser)) return FailFrom(*mask_);
  if (softMask_) {
    // A soft mask holds one 8-bit alpha sample per pixel; the host takes them
    // inverted.
    if (mask_->bitsPerComponent_ != 8 || mask_->componentCount_ != 1) {
      return Fail(PDFStatusSyntax, "image-soft-mask-format");
    }
    // Inverting turns 255 into 0 and 64 into 191.
    for (uint8_t& byte : mask_->data_) byte = static_cast<uint8_t>(~byte);
  } else if (!mask_->imageMask_) {
    // A /Mask stream is a stencil: a 1-bit image mask, its samples prepared
    // like any image's and not inverted.
    return Fail(PDFStatusSyntax, "image-mask-not-stencil");
  }
  // Set only after the mask has passed its checks; DescribeImage relies on it to publish mask_.
  maskImage_ = true;
  return true;
}

bool CPDFImageXObject::CheckDictionary() {
  if (imageMask_) {
    // An image mask is a 1-bit stencil and may carry neither a colour key nor a mask image of its
    // own. It needs no colour space.
    if (bitsPerComponent_ != 1 || colorKey_ || maskImage_) return Fail(PDFStatusSyntax, "image-mask-form");
  } else {
    if (colorSpace_ == nullptr) return Fail(PDFStatusSyntax, "image-no-color-space");
    // One pair per component: six values fit a three-component space, four do not.
    if (colorKey_ && colorKeyValues_.size() / 2 != static_cast<size_t>(componentCount_)) {
      return Fail(PDFStatusSyntax, "image-color-key-pairs");
    }
    if (maskImage_ && !softMask_ && !mask_->imageMask_) return Fail(PDFStatusSyntax, "image-mask-kind");
  }
  if (decodeGiven_) {
    if (imageMask_) {
      // For an image mask only [0 1] and [1 0] are accepted.
      const bool unit =
          decode_.size() == 2 && ((decode_[0] == 0 && decode_[1] == 1) || (decode_[0] == 1 && decode_[1] == 0));
      if (!unit) return Fail(PDFStatusSyntax, "image-decode");
    } else if (decode_.size() != 2 * static_cast<size_t>(componentCount_)) {
      return Fail(PDFStatusSyntax, "image-decode");
    }
  }
  return true;
}

// Steps run in a fixed order: complete the fax parameters, decode, undo the predictors, then
// reverse the rows. PNG predictors refer to the row above and put a tag byte before each row, so
// they must be gone before rows are measured and turned over.
bool CPDFImageXObject::ReadData(CPDFParser& parser, CPDFStreamDictionary& stream) {
  // A fax-encoded image without /Rows has as many rows as the image.
  if (stream.Filters().Contains(PDFFilterCCITTFax) && stream.DecodeParms().Rows() == 0) {
    // Must happen before LoadData, which works from these parameters.
    stream.MutableDecodeParms().SetRows(height_);
  }
  CPDFBuffer data;
  if (!stream.LoadData(parser, data)) return FailFrom(stream);
  if (data.Size() == 0) return Fail(PDFStatusSyntax, "image-no-data");
  data_ = data.Detach();
  // DCT data are no rows of samples yet, so neither predictors nor row order apply and the
  // function ends here.
  if (stream.Filters().Contains(PDFFilterDCT)) {
    // Not decoded here: the host gets the DCT stream as it stands.
    dct_ = true;
    return true;
  }
  const int32_t predictor = stream.DecodeParms().Predictor();
  // Predictor values 10 to 15 are the PNG ones. UndoPredictors is the last condition and so runs
  // only for Flate data with such a value.
  if (stream.Filters().Contains(PDFFilterFlate) && predictor >= 10 && predictor <= 15 && !UndoPredictors(stream)) {
    return false;
  }
  size_t rowLength = 0;
  if (!PDFImageRowLength(data_.size(), height_, componentCount_, bitsPerComponent_, rowLength, *this)) return false;
  PDFReverseImageRows(data_.data(), data_.size(), rowLength, height_);
  return true;
}

bool CPDFImageXObject::UndoPredictors(const CPDFStreamDictionary& stream) {
  const CPDFDecodeParms& parms = stream.DecodeParms();
  // Zero would give empty rows, and a negative value would become huge in the unsigned casts
  // below.
  if (parms.Colors() <= 0 || parms.Columns() <= 0) return Fail(PDFStatusSyntax, "image-predictor-columns");
  // Sizes in 64 bits: the factors come from the file. An image mask has one
  // component per sample; rows end on a byte boundary.
  const uint64_t components = imageMask_ ? 1 : static_cast<uint64_t>(componentCount_);
  const uint64_t rowBits = components * static_cast<uint64_t>(bitsPerComponent_) * static_cast<uint64_t>(width_);
  const uint64_t colorBits = static_cast<uint64_t>(parms.Colors()) * static_cast<uint64_t>(parms.BitsPerComponent());
  PDFPredictedRows rows;
  // The expected size follows from the image's own width and height, while rowSize follows from
  // the decode parameters. For 3 components of 8 bits, width 10 and height 5, rowBits is 240, a
  // row is 30 bytes and expected is 150.
  rows.expected = (rowBits + 7) / 8 * static_cast<uint64_t>(height_);
  // Rounded up so that small pixels still count as one byte: 1 bit gives (1 + 7) / 8 = 1.
  rows.bytesPerPixel = (colorBits + 7) / 8;
  rows.rowSize = (static_cast<uint64_t>(parms.Columns()) * colorBits + 7) / 8;
  return PDFUndoPNGPredictors(data_, rows, *this);
}

// Meant to follow a successful Parse. The sample, colour key and mask pointers stay owned by this
// image and its mask, so the image has to outlive the record.
bool CPDFImageXObject::DescribeImage(PDFImageInfo* info) {
  if (info == nullptr) return Fail(PDFStatusInternal, "image-no-record");
  info->width = width_;
  info->height = height_;
  info->bitsPerComponent = bitsPerComponent_;
  if (imageMask_) {
    // An image mask has no colour of its own, so it is described as DeviceGray.
    CPDFDeviceGrayColorSpace gray;
    if (!gray.DescribeColor(&info->colorSpace)) return FailFrom(gray);
  } else {
    if (colorSpace_ == nullptr) return Fail(PDFStatusInternal, "image-color-space-missing");
    // A pattern space gives samples no colour values, so it cannot describe an image.
    if (colorSpace_->IsPattern()) return Fail(PDFStatusSyntax, "image-pattern-space");
    if (!colorSpace_->DescribeColor(&info->colorSpace)) return FailFrom(*colorSpace_);
  }
  info->sampleCount = static_cast<int32_t>(data_.size());
  info->samples = data_.data();
  // At most one of the two flags is set, because Parse reads a single mask key and ReadMask takes
  // one branch.
  if (colorKey_) {
    info->maskKind = PDFMaskKindColorKey;
    info->colorKeyCount = static_cast<int32_t>(colorKeyValues_.size());
    info->colorKey = colorKeyValues_.data();
  } else if (maskImage_) {
    if (mask_ == nullptr) return Fail(PDFStatusInternal, "image-mask-missing");
    info->maskKind = PDFMaskKindImage;
    // A mask may differ in size from the image, so its own width and height are passed along.
    info->maskWidth = mask_->width_;
    info->maskHeight = mask_->height_;
    info->maskSampleCount = static_cast<int32_t>(mask_->data_.size());
    info->maskSamples = mask_->data_.data();
    info->maskBitsPerSample = softMask_ ? 8 : 1;
  } else {
    info->maskKind = PDFMaskKindNone;
  }
  info->interpolate = interpolate_ ? 1 : 0;
  info->renderingIntent = intent_.Intent();
  // When this is 1, samples holds the encoded stream and sampleCount is its length in bytes.
  info->dctEncoded = dct_ ? 1 : 0;
  return true;
}
