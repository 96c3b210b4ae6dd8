/*
 * Clears the buffer and filter flags before parsing, so a failed load keeps neither from the
 * previous stream, then takes over the decoded bytes and records where the raw ones lie.
 */
#include "content/CPDFPageContent.h"

#include "filters/CPDFStreamDictionary.h"

bool CPDFPageContent::Parse(CPDFParser& parser) {
  data_.Release();
  flate_ = false;
  loneFlate_ = false;
  CPDFStreamDictionary stream;
  stream.SetDecodeAhead(ahead_);
  if (!stream.Parse(parser)) return FailFrom(stream);
  flate_ = stream.Filters().Count() == 1 && stream.Filters().CodeAt(0) == PDFFilterFlate;
  loneFlate_ = flate_ && !stream.ParmsSeen();
  rawOffset_ = stream.DataOffset();
  rawLength_ = stream.Length();
  data_.TakeFrom(stream.Data());
  return true;
}
