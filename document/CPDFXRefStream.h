// One cross-reference stream (/Type /XRef), read in the tolerant mode into the
// parser's table: its dictionary is also the section's trailer.
#pragma once

#include <cstdint>

#include "document/CPDFObject.h"

class CPDFParser;

class CPDFXRefStream final : public CPDFObject {
 public:
  // Reads the stream whose "N G obj" header is at offset. The newest section
  // (first) sizes the table from /Size and becomes the document's trailer.
  // prev receives /Prev, 0 when there is none. Entries already defined by a
  // newer section stay as they are.
  bool Read(CPDFParser& parser, int64_t offset, bool first, int64_t& prev);

  // The widest field the reader takes: eight bytes hold any offset.
  static constexpr int64_t kMaxFieldWidth = 8;
  // /Index pairs beyond this many are not a table a real file writes.
  static constexpr int64_t kMaxSubsections = 65536;
};
