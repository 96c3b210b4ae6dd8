#include "filters/PDFLoadStream.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "document/CPDFBuffer.h"
#include "document/CPDFParser.h"
#include "document/PDFByteWords.h"
#include "filters/CPDFCCITTDecoder.h"
#include "filters/CPDFDecodeParms.h"
#include "filters/CPDFDecodedSource.h"
#include "filters/CPDFEncrypt.h"
#include "filters/CPDFFilterList.h"
#include "filters/CPDFFlateDecoder.h"
#include "filters/CPDFLZWDecoder.h"
#include "filters/CPDFRunLengthDecoder.h"
#include "filters/PDFASCII85.h"
#include "filters/PDFDecodeLimit.h"

namespace {

// Runs one decoder over the input and puts its output in the buffer's place.
template <typename Decoder, typename... Parms>
bool RunDecoder(CPDFBuffer& buffer, const uint8_t* input, size_t size, const Parms&... parms) {
  Decoder decoder;
  std::vector<uint8_t> output;
  if (!decoder.Decode(parms..., input, size, output)) return buffer.FailFrom(decoder);
  buffer.Assign(std::move(output));
  return true;
}

// One stage: the input is the buffer's bytes, or for a first stage that
// needs no copy the file's own bytes.
bool Decode(CPDFBuffer& buffer, PDFFilterCode code, const CPDFDecodeParms& parms, const uint8_t* input, size_t size) {
  switch (code) {
    case PDFFilterFlate:
      return RunDecoder<CPDFFlateDecoder>(buffer, input, size);
    case PDFFilterASCII85:
      return PDFDecodeASCII85(buffer);
    case PDFFilterLZW:
      return RunDecoder<CPDFLZWDecoder>(buffer, input, size);
    case PDFFilterDCT:
      return true;
    case PDFFilterCCITTFax:
      return RunDecoder<CPDFCCITTDecoder>(buffer, input, size, parms);
    case PDFFilterRunLength:
      return RunDecoder<CPDFRunLengthDecoder>(buffer, input, size);
    case PDFFilterNone:
      return buffer.Fail(PDFStatusInternal, "filter-none");
  }
  return buffer.Fail(PDFStatusSyntax, "filter-unknown");
}

// Of the eight bytes at `at`: each CR or LF marked by its high bit.
uint64_t LineBreakBytes(const uint8_t* at) {
  const uint64_t word = pdf_byte_words::Load(at);
  return pdf_byte_words::BytesEqual(word, '\r') | pdf_byte_words::BytesEqual(word, '\n');
}

bool IsLineBreak(uint8_t c) { return c == '\r' || c == '\n'; }

// The bytes without their CRs and LFs, as ASCII85 text broken into lines is
// read. Eight bytes are looked at together, so that runs of text and of line
// ends are passed over at once; only the bytes kept are written.
std::vector<uint8_t> WithoutLineBreaks(const uint8_t* data, size_t size) {
  constexpr uint64_t kAllBreaks = pdf_byte_words::kHighBits;
  std::vector<uint8_t> kept;
  kept.reserve(size);
  size_t at = 0;
  while (at < size) {
    size_t end = at;  // the end of the run of text from at
    for (;;) {
      if (size - end < 8) {
        while (end < size && !IsLineBreak(data[end])) ++end;
        break;
      }
      const uint64_t breaks = LineBreakBytes(data + end);
      if (breaks != 0) {
        end += static_cast<size_t>(std::countr_zero(breaks)) / 8;
        break;
      }
      end += 8;
    }
    kept.insert(kept.end(), data + at, data + end);
    at = end;
    while (size - at >= 32 && (LineBreakBytes(data + at) & LineBreakBytes(data + at + 8) &
                               LineBreakBytes(data + at + 16) & LineBreakBytes(data + at + 24)) == kAllBreaks) {
      at += 32;
    }
    while (size - at >= 8 && LineBreakBytes(data + at) == kAllBreaks) at += 8;
    while (at < size && IsLineBreak(data[at])) ++at;
  }
  return kept;
}

// The decoders that read their input in place, from the file's bytes.
bool ReadsInPlace(PDFFilterCode code) {
  return code == PDFFilterFlate || code == PDFFilterLZW || code == PDFFilterCCITTFax || code == PDFFilterRunLength;
}

}  // namespace

bool LoadStream(CPDFBuffer& buffer, int64_t offset, int64_t length, CPDFParser& parser, const CPDFFilterList& filters,
                const CPDFDecodeParms& parms, CPDFDecodedSource* ahead) {
  buffer.Release();
  if (offset <= 0 || length <= 0) return buffer.Fail(PDFStatusInternal, "stream-arguments");
  if (!parser.DecodeBudgetLeft()) return buffer.Fail(PDFStatusOutOfMemory, "document-decode-budget");
  const uint8_t* bytes = nullptr;
  if (!parser.ViewBytes(offset, length, bytes)) return buffer.FailFrom(parser);
  const size_t rawSize = static_cast<size_t>(length);

  // The raw bytes are copied only when something must change them or keep
  // them (decryption, line breaks taken out of ASCII85 text, a first filter
  // that is not decoded); a stream without filters is shown where it lies in
  // the file. Either counts against the document's budget.
  CPDFEncrypt* encrypt = CPDFEncrypt::Active();
  const bool inPlace = encrypt == nullptr && ReadsInPlace(filters.CodeAt(0));
  const uint8_t* input = bytes;
  size_t inputSize = rawSize;
  if (!inPlace) {
    parser.ChargeDecoded(rawSize);
    if (encrypt == nullptr && filters.Count() == 0) {
      buffer.View(bytes, rawSize);
      return true;
    }
    // ASCII85 text may be broken into lines; only a first stage sees the file's.
    const bool lines = filters.CodeAt(0) == PDFFilterASCII85;
    if (encrypt == nullptr && lines) {
      buffer.Assign(WithoutLineBreaks(bytes, rawSize));
    } else {
      buffer.Assign(std::vector<uint8_t>(bytes, bytes + rawSize));
      // The stream belongs to the object whose header was sought last.
      if (encrypt != nullptr && !encrypt->DecryptStream(buffer, parser.CurrentObject())) {
        buffer.Release();  // keeps the status
        return buffer.FailFrom(*encrypt);
      }
      if (lines) buffer.Assign(WithoutLineBreaks(buffer.Data(), buffer.Size()));
    }
    input = buffer.Data();
    inputSize = buffer.Size();
  }
  // The stream limit holds for all stages together, and no stage may pass
  // what is left of the document's budget.
  uint64_t streamLeft = PDFDecodeLimit();
  for (size_t i = 0; i < filters.Count(); ++i) {
    const PDFFilterCode code = filters.CodeAt(i);
    if (code == PDFFilterDCT) {
      if (input != buffer.Data()) buffer.Assign(std::vector<uint8_t>(input, input + inputSize));
    } else {
      const uint64_t allowance = std::min(streamLeft, parser.DecodeBudgetRemaining());
      if (allowance == 0) {
        buffer.Release();
        return buffer.Fail(PDFStatusOutOfMemory, streamLeft == 0 ? "stream-decode-limit" : "document-decode-budget");
      }
      // A lone Flate stage over the file's own bytes may have been decoded
      // ahead; the bytes are taken only when they fit this allowance, which
      // is when the decoder here would have made the same.
      bool decoded = ahead != nullptr && filters.Count() == 1 && code == PDFFilterFlate && input == bytes &&
                     ahead->Take(parser.CurrentObject(), offset, length, allowance, buffer.Bytes());
      if (!decoded) {
        CPDFDecodeLimitScope stage(allowance);
        decoded = Decode(buffer, code, parms, input, inputSize);
      }
      if (!decoded) {
        // A decoder's status 3 is the allowance it was given running out.
        const bool limited = buffer.Status() == PDFStatusOutOfMemory;
        buffer.Release();  // keeps the status
        if (!limited) return false;
        return buffer.Fail(PDFStatusOutOfMemory,
                           allowance == streamLeft ? "stream-decode-limit" : "document-decode-budget");
      }
      streamLeft -= std::min<uint64_t>(streamLeft, buffer.Size());
      parser.ChargeDecoded(buffer.Size());
    }
    input = buffer.Data();
    inputSize = buffer.Size();
  }
  return true;
}
