#include "filters/PDFLoadStream.h"

#include <algorithm>
#include <vector>

#include "document/CPDFBuffer.h"
#include "document/CPDFParser.h"
#include "filters/CPDFCCITTDecoder.h"
#include "filters/CPDFDecodeParms.h"
#include "filters/CPDFEncrypt.h"
#include "filters/CPDFFilterList.h"
#include "filters/CPDFFlateDecoder.h"
#include "filters/CPDFLZWDecoder.h"
#include "filters/CPDFRunLengthDecoder.h"
#include "filters/PDFASCII85.h"

namespace {

// Runs one decoder over the buffer and puts its output in the buffer's place.
template <typename Decoder, typename... Parms>
bool RunDecoder(CPDFBuffer& buffer, const Parms&... parms) {
  Decoder decoder;
  std::vector<uint8_t> output;
  if (!decoder.Decode(parms..., buffer.Data(), buffer.Size(), output)) return buffer.FailFrom(decoder);
  buffer.Assign(std::move(output));
  return true;
}

bool Decode(CPDFBuffer& buffer, PDFFilterCode code, const CPDFDecodeParms& parms) {
  switch (code) {
    case PDFFilterFlate:
      return RunDecoder<CPDFFlateDecoder>(buffer);
    case PDFFilterASCII85:
      return PDFDecodeASCII85(buffer);
    case PDFFilterLZW:
      return RunDecoder<CPDFLZWDecoder>(buffer);
    case PDFFilterDCT:
      return true;
    case PDFFilterCCITTFax:
      return RunDecoder<CPDFCCITTDecoder>(buffer, parms);
    case PDFFilterRunLength:
      return RunDecoder<CPDFRunLengthDecoder>(buffer);
    case PDFFilterNone:
      return buffer.Fail(PDFStatusInternal, "filter-none");
  }
  return buffer.Fail(PDFStatusSyntax, "filter-unknown");
}

}  // namespace

bool LoadStream(CPDFBuffer& buffer, int64_t offset, int64_t length, CPDFParser& parser, const CPDFFilterList& filters,
                const CPDFDecodeParms& parms) {
  buffer.Release();
  if (offset <= 0 || length <= 0) return buffer.Fail(PDFStatusInternal, "stream-arguments");
  if (!parser.DecodeBudgetLeft()) return buffer.Fail(PDFStatusOutOfMemory, "document-decode-budget");
  const uint8_t* bytes = nullptr;
  if (!parser.ViewBytes(offset, length, bytes)) return buffer.FailFrom(parser);
  buffer.Assign(std::vector<uint8_t>(bytes, bytes + length));

  // The stream belongs to the object whose header was sought last.
  if (CPDFEncrypt* encrypt = CPDFEncrypt::Active()) {
    if (!encrypt->DecryptStream(buffer, parser.CurrentObject())) {
      buffer.Release();  // keeps the status
      return buffer.FailFrom(*encrypt);
    }
  }
  // ASCII85 text may be broken into lines; only a first stage sees the file's.
  if (filters.CodeAt(0) == PDFFilterASCII85) {
    std::vector<uint8_t>& data = buffer.Bytes();
    data.erase(std::remove_if(data.begin(), data.end(), [](uint8_t c) { return c == '\r' || c == '\n'; }), data.end());
  }
  for (size_t i = 0; i < filters.Count(); ++i) {
    if (!Decode(buffer, filters.CodeAt(i), parms)) {
      buffer.Release();  // keeps the status
      return false;
    }
  }
  parser.ChargeDecoded(buffer.Size());
  return true;
}
