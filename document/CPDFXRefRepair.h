// Rebuilding a cross-reference table that is missing or wrong, as the
// established readers do: one pass over the whole file for "N G obj" object
// headers, the last trailer dictionary and the catalog.
//
// Objects stored in object streams (/Type /ObjStm) are listed by the streams
// themselves, which the table's owner reads once the table is in place.
//
// Stream data is passed over when its /Length is a direct number that ends on
// "endstream"; otherwise the scan reads on through the data, so that no object
// after a stream of unknown length is lost (a header inside such data may then
// be taken for an object; the load checks every header it is sent to).
#pragma once

#include <cstdint>
#include <vector>

#include "document/CPDFObject.h"
#include "document/CPDFReference.h"
#include "document/CPDFXRefTable.h"

// That the cross-reference data of the last import was rebuilt, and why: the
// check that found it wrong and where. Null cause: nothing was rebuilt.
struct PDFRepairNotice {
  const char* cause = nullptr;
  PDFFailurePlace place;
  uint32_t objects = 0;  // object numbers found, in the file and in object streams
};

class CPDFXRefRepair final : public CPDFObject {
 public:
  // Scans the bytes once: time linear in their count, memory in proportion
  // to the highest object number found, which is bounded by the objects
  // found (PDFLimits.h) and the file size. Fails with status 8 when
  // the file holds no object header, or neither a trailer nor a catalog nor
  // an object stream that may hold the catalog.
  bool Scan(const uint8_t* bytes, uint64_t size);

  // By object number: the last header of each number, type 'n'.
  std::vector<CPDFXRefEntry>& Entries() { return entries_; }
  uint32_t ObjectsFound() const { return found_; }
  // The last "trailer" keyword followed by "<<", or the header of the last
  // object of /Type /XRef, whichever comes later; -1 when there is neither.
  int64_t TrailerOffset() const { return trailer_; }
  bool TrailerIsStream() const { return trailerIsStream_; }
  // The last object whose dictionary says /Type /Catalog; null when none.
  const CPDFReference& Catalog() const { return catalog_; }
  // Every object whose dictionary says /Type /ObjStm, in the order of the file.
  struct ObjectStream {
    uint32_t number;
    int64_t offset;  // of its header
  };
  const std::vector<ObjectStream>& ObjectStreams() const { return objectStreams_; }

  // Whether the bytes of an object say /Type /Catalog.
  static bool SaysCatalog(const uint8_t* bytes, uint64_t size);
  // Whether the header "number generation obj" begins at offset, after any
  // white space and comments.
  static bool IsHeaderAt(const uint8_t* bytes, uint64_t size, int64_t offset, uint32_t number, uint32_t generation);

 private:
  std::vector<CPDFXRefEntry> entries_;
  uint32_t found_ = 0;
  int64_t trailer_ = -1;
  bool trailerIsStream_ = false;
  CPDFReference catalog_;
  std::vector<ObjectStream> objectStreams_;
};
