/*
 * Loads a form XObject: its matrix, bounding box, resources and content bytes. Parse hands the
 * stream keys to a local CPDFStreamDictionary and reads the form's own keys itself, then loads the
 * data once the dictionary has been scanned. ReadResources is static and reports into whichever
 * owner it is given, so the form font search uses it without building a form.
 */
#include <algorithm>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "filters/CPDFStreamDictionary.h"
#include "resources/CPDFPageResources.h"
#include "resources/CPDFXObject.h"
#include "resources/PDFRealArrays.h"

CPDFFormXObject::CPDFFormXObject() = default;
CPDFFormXObject::~CPDFFormXObject() = default;

bool CPDFFormXObject::ReadResources(CPDFParser& parser, CPDFObject& owner,
                                    std::unique_ptr<CPDFPageResources>& resources) {
  const bool isReference = parser.IsReferenceAhead();
  if (!isReference && !parser.Ok()) return owner.FailFrom(parser);
  resources = std::make_unique<CPDFPageResources>();
  if (!resources->Load(parser, LoadKind::Dictionary, isReference)) return owner.FailFrom(*resources);
  return true;
}

bool CPDFFormXObject::Parse(CPDFParser& parser) {
  // Strict reading never plays a form, so nothing of it is read.
  if (!parser.Tolerant()) return true;
  // The form's keys are numbered from kKeyCount so that they do not collide with the stream keys,
  // and IsStreamKey can split the two groups by number.
  enum { kMatrix = CPDFStreamDictionary::kKeyCount, kBBox, kResources };
  static constexpr auto kKeys = PDFJoinKeys(CPDFStreamDictionary::kStreamKeys,
                                            {{"/Matrix", kMatrix}, {"/BBox", kBBox}, {"/Resources", kResources}});
  CPDFStreamDictionary stream;
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    if (CPDFStreamDictionary::IsStreamKey(key)) {
      if (!stream.ReadKey(parser, key)) return FailFrom(stream);
      continue;
    }
    switch (key) {
      case kMatrix:
        if (!PDFReadMatrix(parser, *this, matrix_, "form-matrix")) return false;
        break;
      case kBBox: {
        std::vector<double> box;
        if (!PDFReadRealsExactly(parser, *this, box, 4, "form-bbox")) return false;
        // The box may name any two opposite corners. [100 200 0 50] is stored as 0, 50, 100, 200,
        // lower values first.
        bbox_[0] = std::min(box[0], box[2]);
        bbox_[1] = std::min(box[1], box[3]);
        bbox_[2] = std::max(box[0], box[2]);
        bbox_[3] = std::max(box[1], box[3]);
        hasBBox_ = true;
        break;
      }
      case kResources:
        if (!ReadResources(parser, *this, resources_)) return false;
        break;
      default:
        return Fail(PDFStatusInternal, "form-key-unhandled");
    }
  }
  if (scan.Failed()) return false;
  // Comes after the scan because the keys describing the data may stand anywhere in the
  // dictionary.
  if (!stream.LoadData(parser, stream.Data())) return FailFrom(stream);
  // Detached because stream is local and goes away when Parse returns.
  content_ = stream.Data().Detach();
  return true;
}
