/*
 * Turns a stream's dictionary into its decoded bytes. Parse lets the scanner pick out the keys and
 * ReadKey store their values; LoadData then locates the raw data and hands it with those values to
 * LoadStream. An owner scanning its own dictionary calls ReadKey and LoadData itself, so all keys
 * must be read before the data.
 */
#include "filters/CPDFStreamDictionary.h"

#include <cstring>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "filters/PDFLoadStream.h"

bool CPDFStreamDictionary::Parse(CPDFParser& parser) {
  CPDFDictionaryScanner scan(parser, *this, kStreamKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    if (!ReadKey(parser, key)) return false;
  }
  // Next ends the loop with a negative key on failure too, so the two endings are told apart here.
  if (scan.Failed()) return false;
  // Only streams without parameters are decoded ahead.
  parmsSeen_ = scan.Seen(kDecodeParms);
  // Must precede LoadData, which passes ahead_ on.
  if (parmsSeen_) ahead_ = nullptr;
  return LoadData(parser, data_);
}

bool CPDFStreamDictionary::ReadKey(CPDFParser& parser, int key) {
  switch (key) {
    case kLength:
      if (!parser.ReadInteger(&length_)) return FailFrom(parser);
      // A stream holds at least one byte; a negative length is no length.
      if (length_ <= 0) return Fail(PDFStatusSyntax, "stream-length");
      lengthSeen_ = true;
      return true;
    case kFilter:
      if (!filters_.Parse(parser)) return FailFrom(filters_);
      return true;
    case kDecodeParms:
      if (!parms_.Load(parser, parmsKind_, false)) return FailFrom(parms_);
      return true;
  }
  return Fail(PDFStatusInternal, "stream-key-unknown");
}

bool CPDFStreamDictionary::LocateData(CPDFParser& parser, int64_t& offset) {
  if (!lengthSeen_) return Fail(PDFStatusSyntax, "stream-no-length");
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (std::strcmp(token, "stream") != 0) return Fail(PDFStatusSyntax, "stream-keyword-missing");
  if (!parser.StreamDataOffset(offset)) return FailFrom(parser);
  return true;
}

bool CPDFStreamDictionary::LoadData(CPDFParser& parser, CPDFBuffer& data) {
  int64_t offset = 0;
  if (!LocateData(parser, offset)) return false;
  // Stored before decoding, so the offset is kept even if LoadStream fails.
  dataOffset_ = offset;
  if (!LoadStream(data, offset, length_, parser, filters_, parms_, ahead_)) return FailFrom(data);
  return true;
}
