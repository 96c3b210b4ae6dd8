/*
 * Reads a mesh shading's dictionary, checks its bit widths and the count of /Decode, then decodes
 * the stream just to learn its length. Parse drives the work: the scan hands the mesh keys to
 * ReadOwnKey, CheckDictionary judges the whole set, and the data are loaded last. The lattice form
 * shares this path and differs through its virtual methods, which swap one key and skip the data
 * check.
 */
#include "resources/CPDFMeshShading.h"

#include <initializer_list>

#include "document/CPDFBuffer.h"
#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "filters/CPDFStreamDictionary.h"
#include "resources/PDFRealArrays.h"

namespace {

bool OneOf(int32_t value, std::initializer_list<int32_t> allowed) {
  for (int32_t a : allowed) {
    if (value == a) return true;
  }
  return false;
}

}  // namespace

bool CPDFMeshShading::Parse(CPDFParser& parser) {
  CPDFStreamDictionary stream;
  stream_ = &stream;
  // The lattice form finds /VerticesPerRow where the others find /BitsPerFlag.
  const bool lattice = !ChecksData();
  static constexpr auto kMeshKeys = PDFJoinKeys(kCommonKeys, {{"/BitsPerCoordinate", kBitsPerCoordinate},
                                                              {"/BitsPerComponent", kBitsPerComponent},
                                                              {"/BitsPerFlag", kBitsPerFlagOrRow},
                                                              {"/Decode", kDecode},
                                                              {"/Length", kLength},
                                                              {"/Filter", kFilter},
                                                              {"/DecodeParms", kDecodeParms}});
  // Both tables give their differing key the same number, so ReadOwnKey and CheckDictionary need
  // no case for the lattice form.
  static constexpr auto kLatticeKeys = PDFJoinKeys(kCommonKeys, {{"/BitsPerCoordinate", kBitsPerCoordinate},
                                                                 {"/BitsPerComponent", kBitsPerComponent},
                                                                 {"/VerticesPerRow", kBitsPerFlagOrRow},
                                                                 {"/Decode", kDecode},
                                                                 {"/Length", kLength},
                                                                 {"/Filter", kFilter},
                                                                 {"/DecodeParms", kDecodeParms}});
  CPDFDictionaryScanner scan(parser, *this, lattice ? std::span<const CPDFDictionaryKey>(kLatticeKeys) : kMeshKeys);
  const bool scanned = ScanKeys(parser, scan);
  // The stream object is local to this call and lent to ReadOwnKey for the scan alone. Clearing
  // the pointer before the first return keeps it from outliving the object.
  stream_ = nullptr;
  // These checks wait for the end of the scan because keys may come in any order, and the /Decode
  // count depends on the colour space and on whether /Function was seen.
  if (!scanned || !CheckDictionary(scan)) return false;
  CPDFBuffer data;
  if (!stream.LoadData(parser, data)) return FailFrom(stream);
  dataLength_ = data.Size();
  // A lattice mesh must skip this check: its bitsPerFlag_ stays 0, which CheckMeshData would
  // reject.
  if (ChecksData() && !CheckMeshData(data.Size(), data.Data())) return false;
  // Nothing of the mesh is kept.
  data.Release();
  return true;
}

bool CPDFMeshShading::ReadOwnKey(CPDFParser& parser, int key) {
  switch (key) {
    case kBitsPerCoordinate:
      if (!parser.ReadInteger(&bitsPerCoordinate_)) return FailFrom(parser);
      if (!OneOf(bitsPerCoordinate_, {1, 2, 4, 8, 12, 16, 24, 32})) {
        return Fail(PDFStatusSyntax, "shading-bits-per-coordinate");
      }
      return true;
    case kBitsPerComponent:
      if (!parser.ReadInteger(&bitsPerComponent_)) return FailFrom(parser);
      if (!OneOf(bitsPerComponent_, {1, 2, 4, 8, 12, 16})) return Fail(PDFStatusSyntax, "shading-bits-per-component");
      return true;
    case kBitsPerFlagOrRow:
      return ReadFlagOrRow(parser);
    case kDecode:
      if (!PDFReadReals(parser, *this, decode_)) return false;
      if (decode_.empty()) return Fail(PDFStatusSyntax, "shading-decode-empty");
      return true;
    case kLength:
    case kFilter:
    case kDecodeParms:
      // The subtraction maps kLength, kFilter and kDecodeParms (9, 10, 11) to the stream
      // dictionary's keys 0, 1 and 2, so the three enumerators must stay adjacent and in this
      // order.
      if (!stream_->ReadKey(parser, key - kLength)) return FailFrom(*stream_);
      return true;
  }
  return true;
}

bool CPDFMeshShading::ReadFlagOrRow(CPDFParser& parser) {
  if (!parser.ReadInteger(&bitsPerFlag_)) return FailFrom(parser);
  if (!OneOf(bitsPerFlag_, {2, 4, 8})) return Fail(PDFStatusSyntax, "shading-bits-per-flag");
  return true;
}

bool CPDFMeshShading::CheckDictionary(const CPDFDictionaryScanner& scan) {
  for (int key :
       {static_cast<int>(kColorSpace), static_cast<int>(kBitsPerCoordinate), static_cast<int>(kBitsPerComponent),
        static_cast<int>(kBitsPerFlagOrRow), static_cast<int>(kDecode), static_cast<int>(kLength)}) {
    // /Filter, /DecodeParms and /Function are not in the list, so a mesh without them is accepted.
    if (!scan.Seen(key)) return Fail(PDFStatusSyntax, "shading-missing-key");
  }
  // x and y ranges, then one range for the parametric value of a function or
  // one per colour component.
  const uint64_t expected = ReadsFunction() && scan.Seen(kFunction) ? 6 : 4 + uint64_t{2} * ComponentCount();
  // A space of three components needs 4 + 2 * 3 = 10 numbers; with a function it is 6, two each
  // for x, y and the parametric value.
  if (decode_.size() != expected) return Fail(PDFStatusSyntax, "shading-decode-count");
  return true;
}

bool CPDFMeshShading::CheckMeshData(uint64_t length, const uint8_t* data) {
  if (length == 0 || data == nullptr || bitsPerCoordinate_ == 0 || bitsPerComponent_ == 0 || bitsPerFlag_ == 0) {
    return Fail(PDFStatusSyntax, "shading-mesh-data");
  }
  return true;
}

bool CPDFMeshShading::DescribePaint(PDFPaint* paint) {
  // Success here means an empty description, not something to paint. The caller must pass a valid
  // structure.
  paint->kind = PDFPaintKindNone;
  paint->fillRule = 0;
  return true;
}

// Reached from ReadOwnKey in place of the base version. It fills verticesPerRow_ and leaves
// bitsPerFlag_ untouched.
bool CPDFLatticeFormShading::ReadFlagOrRow(CPDFParser& parser) {
  if (!parser.ReadInteger(&verticesPerRow_)) return FailFrom(parser);
  // A row needs two vertices at least.
  if (verticesPerRow_ == 0 || verticesPerRow_ == 1) return Fail(PDFStatusSyntax, "shading-vertices-per-row");
  return true;
}
