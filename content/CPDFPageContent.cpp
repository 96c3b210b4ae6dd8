#include "content/CPDFPageContent.h"

#include "filters/CPDFStreamDictionary.h"

bool CPDFPageContent::Parse(CPDFParser& parser) {
  data_.Release();
  CPDFStreamDictionary stream;
  if (!stream.Parse(parser)) return FailFrom(stream);
  data_.TakeFrom(stream.Data());
  return true;
}
