/*
 * Parses the two kinds of pattern body and turns each into a paint record. Both loop over a key
 * scanner, store each value as its key comes up, and check for required keys only after the loop,
 * so keys may come in any order. The tiling kind then decodes its content stream, while the
 * gradient kind owns a shading and forwards paint requests to it. Both share the base class
 * matrix.
 */
#include "resources/CPDFPatternSubtype.h"

#include <cstring>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/PDFNumbers.h"
#include "filters/CPDFStreamDictionary.h"
#include "resources/CPDFShading.h"
#include "resources/PDFRealArrays.h"

CPDFPatternSubtype::CPDFPatternSubtype() {
  // Set here because /Matrix is optional in both kinds, and a missing one must leave coordinates
  // unchanged.
  static constexpr double kIdentity[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
  std::memcpy(matrix_.m, kIdentity, sizeof kIdentity);
}

CPDFPatternSubtype::~CPDFPatternSubtype() = default;

namespace {
// The tiling keys after the three stream keys.
enum TilingKey { kResources = 3, kPaintType, kTilingType, kBBox, kXStep, kYStep, kMatrix };
}  // namespace

bool CPDFTilingPattern::Parse(CPDFParser& parser) {
  CPDFStreamDictionary stream;
  static constexpr CPDFDictionaryKey kOwnKeys[] = {
      {"/Resources", kResources}, {"/PaintType", kPaintType}, {"/TilingType", kTilingType}, {"/BBox", kBBox},
      {"/XStep", kXStep},         {"/YStep", kYStep},         {"/Matrix", kMatrix},
  };
  static constexpr auto kKeys = PDFJoinKeys(CPDFStreamDictionary::kStreamKeys, kOwnKeys);
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  scan.ReportOthers();
  // Ends only on kEnd, since kOther tokens must reach the body for the second look below.
  for (int key; (key = scan.Next()) != CPDFDictionaryScanner::kEnd;) {
    if (key == CPDFDictionaryScanner::kFailed) return false;
    if (key == CPDFDictionaryScanner::kOther) {
      // A key glued behind other text (after a tab, which the tokenizer does
      // not cut at) is still found.
      const std::string_view token = scan.Token();
      const size_t slash = token.find('/');
      // A token that starts with a slash was already compared whole. For a token of "x", a tab and
      // "/BBox", slash is 2 and "/BBox" is examined as the key.
      if (token.empty() || token[0] == '/' || slash == std::string_view::npos) continue;
      key = scan.Examine(token.substr(slash));
      if (key == CPDFDictionaryScanner::kOther) continue;
    }
    bool ok = true;
    switch (key) {
      case kResources:
        if (!resources_.Load(parser, LoadKind::Dictionary, false)) ok = FailFrom(resources_);
        break;
      case kPaintType:
        if (!parser.ReadInteger(&paintType_))
          ok = FailFrom(parser);
        else if (paintType_ != 1 && paintType_ != 2)
          ok = Fail(PDFStatusSyntax, "pattern-paint-type");
        break;
      case kTilingType:
        if (!parser.ReadInteger(&tilingType_))
          ok = FailFrom(parser);
        else if (tilingType_ < 1 || tilingType_ > 3)
          ok = Fail(PDFStatusSyntax, "pattern-tiling-type");
        break;
      case kBBox:
        if (!bbox_.Parse(parser)) ok = FailFrom(bbox_);
        break;
      case kXStep:
      case kYStep: {
        const char* token = parser.NextToken();
        if (token == nullptr)
          ok = FailFrom(parser);
        else
          (key == kXStep ? xStep_ : yStep_) = PDFParseReal(token);
        break;
      }
      case kMatrix:
        ok = PDFReadMatrix(parser, *this, matrix_.m, "pattern-matrix");
        break;
      default:
        // Own keys are numbered from 3, so what arrives here is one of the three stream keys.
        if (!stream.ReadKey(parser, key)) ok = FailFrom(stream);
        break;
    }
    // The breaks above leave only the switch, so ok carries a failure out to this point.
    if (!ok) return false;
  }
  // /XStep, /YStep and /Matrix are not required: the steps stay 0 and the matrix stays the
  // identity.
  for (int key : {static_cast<int>(kResources), static_cast<int>(kPaintType), static_cast<int>(kTilingType),
                  static_cast<int>(kBBox), static_cast<int>(CPDFStreamDictionary::kLength)}) {
    if (!scan.Seen(key)) return Fail(PDFStatusSyntax, "pattern-missing-key");
  }
  // Runs after the loop because the length and filter entries must all have been read before the
  // data can be decoded.
  if (!stream.LoadData(parser, content_)) return FailFrom(stream);
  return true;
}

// Succeeds with an empty paint, so choosing a tiling pattern is no error. The pointer is not
// checked here; CPDFPattern::DescribePaint rejects null before calling.
bool CPDFTilingPattern::DescribePaint(PDFPaint* paint) {
  paint->kind = PDFPaintKindNone;
  paint->fillRule = 0;
  return true;
}

// Defined here, where CPDFShading is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CPDFGradientPattern::CPDFGradientPattern() = default;
CPDFGradientPattern::~CPDFGradientPattern() = default;

bool CPDFGradientPattern::Parse(CPDFParser& parser) {
  // Named apart from the tiling keys, which a kMatrix here would shadow.
  enum { kShading, kPatternMatrix };
  static constexpr CPDFDictionaryKey kKeys[] = {{"/Shading", kShading}, {"/Matrix", kPatternMatrix}};
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  // Other keys are not asked for, so a negative value ends the loop, and Failed() below tells an
  // error from the end.
  for (int key; (key = scan.Next()) >= 0;) {
    if (key == kShading) {
      shading_ = std::make_unique<CPDFShading>();
      if (!shading_->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*shading_);
    } else if (!PDFReadMatrix(parser, *this, matrix_.m, "pattern-matrix")) {
      return false;
    }
  }
  if (scan.Failed()) return false;
  if (!scan.Seen(kShading)) return Fail(PDFStatusSyntax, "pattern-missing-shading");
  return true;
}

bool CPDFGradientPattern::DescribePaint(PDFPaint* paint) {
  if (shading_ == nullptr) return Fail(PDFStatusSyntax, "pattern-missing-shading");
  if (!shading_->DescribePaint(paint)) return FailFrom(*shading_);
  // The record borrows the address of this object's matrix, so the pattern must outlive it. For
  // other paint kinds no matrix is attached.
  if (paint->kind == PDFPaintKindAxial || paint->kind == PDFPaintKindRadial) paint->gradient.matrix = &matrix_;
  return true;
}
