/*
 * Reads a sampled function's dictionary and stream, and reports a colour from the end of its table
 * instead of evaluating it. Parse passes the stream keys to a local stream dictionary, keeps the
 * function's own keys in members and loads the sample data once the dictionary has been checked.
 * The input count comes from whichever of /Domain and /Size is read first, and the other must
 * agree with it. GetFullTintColor relies on the counts, intervals and samples that Parse leaves
 * behind.
 */
#include "resources/CPDFSampledFunction.h"

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFStringArray.h"
#include "document/PDFNumbers.h"
#include "filters/CPDFStreamDictionary.h"

namespace {
// The stream keys first, with the numbers the stream dictionary uses.
enum Key { kLength, kFilter, kDecodeParms, kDomain, kRange, kSize, kBitsPerSample, kOrder, kEncode, kDecode };

bool IsSampleWidth(int32_t bits) {
  switch (bits) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 12:
    case 16:
    case 24:
    case 32:
      return true;
  }
  return false;
}
}  // namespace

bool CPDFSampledFunction::Parse(CPDFParser& parser) {
  CPDFStreamDictionary stream;
  static constexpr CPDFDictionaryKey kOwnKeys[] = {
      {"/Domain", kDomain}, {"/Range", kRange},   {"/Size", kSize},     {"/BitsPerSample", kBitsPerSample},
      {"/Order", kOrder},   {"/Encode", kEncode}, {"/Decode", kDecode},
  };
  static constexpr auto kKeys = PDFJoinKeys(CPDFStreamDictionary::kStreamKeys, kOwnKeys);
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    if (CPDFStreamDictionary::IsStreamKey(key)) {
      if (!stream.ReadKey(parser, key)) return FailFrom(stream);
      continue;
    }
    switch (key) {
      case kDomain: {
        if (!ReadIntervals(parser, domain_, "function-domain")) return false;
        const auto count = static_cast<uint32_t>(domain_.size() / 2);
        if (scan.Seen(kSize) && count != m_) return Fail(PDFStatusSyntax, "function-size-count");
        m_ = count;
        // Placeholder pairs give /Encode its full length until /Size supplies the real defaults.
        // If /Size came first, its defaults are already here and must survive.
        if (encode_.empty()) encode_.assign(size_t{2} * m_, 0.0);
        break;
      }
      case kRange:
        if (!ReadIntervals(parser, range_, "function-range")) return false;
        n_ = static_cast<uint32_t>(range_.size() / 2);
        // /Decode defaults to the range. This assignment would overwrite an explicit /Decode read
        // earlier, which is one reason that key is refused before /Range.
        decode_ = range_;
        break;
      case kSize:
        if (!ReadSize(parser, scan.Seen(kDomain), scan.Seen(kEncode))) return false;
        break;
      case kBitsPerSample:
        if (!parser.ReadInteger(&bitsPerSample_)) return FailFrom(parser);
        if (!IsSampleWidth(bitsPerSample_)) return Fail(PDFStatusSyntax, "function-bits-per-sample");
        break;
      case kOrder:
        if (!parser.ReadInteger(&order_)) return FailFrom(parser);
        if (order_ != 1 && order_ != 3) return Fail(PDFStatusSyntax, "function-order");
        break;
      case kEncode:
        if (!scan.Seen(kDomain) || m_ == 0) return Fail(PDFStatusSyntax, "function-encode-before-domain");
        if (!ReadReals(parser, encode_)) return false;
        if (encode_.size() != size_t{2} * m_) return Fail(PDFStatusSyntax, "function-encode-count");
        break;
      case kDecode:
        if (!scan.Seen(kRange) || n_ == 0) return Fail(PDFStatusSyntax, "function-decode-before-range");
        if (!ReadReals(parser, decode_)) return false;
        if (decode_.size() != size_t{2} * n_) return Fail(PDFStatusSyntax, "function-decode-count");
        break;
    }
  }
  // Next gives a negative key both at the end and on an error, so only this test tells a complete
  // dictionary from a broken one.
  if (scan.Failed()) return false;
  for (int key : {kDomain, kRange, kSize, kBitsPerSample, kLength}) {
    if (!scan.Seen(key)) return Fail(PDFStatusSyntax, "function-key-missing");
  }
  // The table is never evaluated: only the last sample is read, for the
  // full-tint colour, so /Size and the data need not agree.
  if (!stream.LoadData(parser, samples_)) return FailFrom(stream);
  if (samples_.Size() == 0) return Fail(PDFStatusSyntax, "function-samples-empty");
  return true;
}

bool CPDFSampledFunction::ReadSize(CPDFParser& parser, bool domainSeen, bool encodeSeen) {
  CPDFStringArray array;
  if (!array.ReadTokenArray(parser, "[", "]")) return FailFrom(array);
  // With no /Domain yet, the array's length sets the input count, and the /Domain case compares
  // against it later.
  if (!domainSeen) {
    m_ = static_cast<uint32_t>(array.Count());
    encode_.assign(size_t{2} * m_, 0.0);
  }
  if (array.Count() != m_) return Fail(PDFStatusSyntax, "function-size-count");
  size_.clear();
  for (size_t i = 0; i < array.Count(); ++i) size_.push_back(PDFParseInt32(array.ItemString(i)));
  // The default /Encode maps each input onto its sample indices: a size of 256 gives the pair 0
  // and 255. An explicit /Encode read earlier is kept.
  if (!encodeSeen) {
    for (uint32_t i = 0; i < m_; ++i) {
      encode_[size_t{2} * i] = 0.0;
      encode_[size_t{2} * i + 1] = static_cast<double>(size_[i]) - 1.0;
    }
  }
  return true;
}

bool CPDFSampledFunction::GetStopPositions(int32_t* out) {
  if (out == nullptr) return Fail(PDFStatusInternal, "function-no-output");
  out[0] = 0;
  out[1] = 100;
  return true;
}

// Fails on every call, even though the stop count is 2 and the positions are available.
bool CPDFSampledFunction::GetStopValues(double*) { return Fail(PDFStatusSyntax, "function-sampled-stops"); }

bool CPDFSampledFunction::GetFullTintColor(double* out) {
  if (m_ != 1) return Fail(PDFStatusSyntax, "function-inputs");
  if (out == nullptr) return Fail(PDFStatusInternal, "function-no-output");
  // Other widths passed by IsSampleWidth still succeed here, with every component 0.
  if (bitsPerSample_ != 8) {
    for (uint32_t j = 0; j < n_; ++j) out[j] = 0.0;
    return true;
  }
  // The size test also keeps the subtraction below from wrapping under zero. With 1024 bytes and 4
  // outputs, the last sample starts at 1020.
  if (samples_.Size() < n_ || range_.size() != size_t{2} * n_ || decode_.size() != size_t{2} * n_) {
    return Fail(PDFStatusSyntax, "function-samples-short");
  }
  // The components of the last sample in the table.
  const size_t last = samples_.Size() - n_;
  for (uint32_t j = 0; j < n_; ++j) {
    // With both pairs 0 and 1, each difference is -1 and the scale is 1, so a sample of 51 gives
    // 0.2.
    const double scale = (range_[2 * j] - range_[2 * j + 1]) * (decode_[2 * j] - decode_[2 * j + 1]);
    out[j] = static_cast<double>(samples_.Data()[last + j]) * scale * (1.0 / 255.0);
  }
  return true;
}
