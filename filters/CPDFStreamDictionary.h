// What every stream-bearing object shares: /Length, /Filter and
// /DecodeParms in its dictionary, the "stream" keyword, and the decoded data.
//
// An owner with keys of its own puts the three stream rows first and hands
// them over:
//
//   static constexpr auto kKeys = PDFJoinKeys(CPDFStreamDictionary::kStreamKeys, {{"/Subtype", kSubtype}});
//   CPDFStreamDictionary stream;
//   CPDFDictionaryScanner scan(parser, *this, kKeys);
//   for (int key; (key = scan.Next()) >= 0;) {
//     if (CPDFStreamDictionary::IsStreamKey(key)) {
//       if (!stream.ReadKey(parser, key)) return FailFrom(stream);
//       continue;
//     }
//     ...  // the owner's keys
//   }
//   if (scan.Failed()) return false;
//   if (!stream.LoadData(parser, data_)) return FailFrom(stream);
//
// Used on its own (Load, LoadFrom) it is a plain stream whose decoded bytes
// are Data().
#pragma once

#include <cstdint>

#include "document/CPDFBuffer.h"
#include "document/CPDFDictionary.h"
#include "document/CPDFDictionaryScanner.h"
#include "filters/CPDFDecodeParms.h"
#include "filters/CPDFFilterList.h"

class CPDFDecodedSource;

class CPDFStreamDictionary final : public CPDFDictionary {
 public:
  enum Key { kLength = 0, kFilter = 1, kDecodeParms = 2, kKeyCount = 3 };
  static bool IsStreamKey(int key) { return key >= 0 && key < kKeyCount; }
  static constexpr CPDFDictionaryKey kStreamKeys[] = {
      {"/Length", kLength}, {"/Filter", kFilter}, {"/DecodeParms", kDecodeParms}};

  // A plain stream: the three keys, then the data into Data().
  bool Parse(CPDFParser& parser) override;

  // Reads the value of one of the three keys (at its first occurrence).
  bool ReadKey(CPDFParser& parser, int key);
  // After ">>": /Length must have been given, the next token must be
  // "stream", and the data starts on the line after it.
  bool LoadData(CPDFParser& parser, CPDFBuffer& data);
  // The first part of LoadData: the checks, and the offset of the data.
  bool LocateData(CPDFParser& parser, int64_t& offset);
  // A plain stream (Parse) without /DecodeParms may take its decoded bytes
  // from the worker that decodes the next page's content ahead.
  void SetDecodeAhead(CPDFDecodedSource* ahead) { ahead_ = ahead; }

  // /DecodeParms is a dictionary unless the owner accepts more (images take
  // an array too).
  void SetDecodeParmsKind(LoadKind kind) { parmsKind_ = kind; }

  int32_t Length() const { return length_; }
  // After Parse: where the raw bytes begin, and whether /DecodeParms was given.
  int64_t DataOffset() const { return dataOffset_; }
  bool ParmsSeen() const { return parmsSeen_; }
  const CPDFFilterList& Filters() const { return filters_; }
  const CPDFDecodeParms& DecodeParms() const { return parms_; }
  // For owners that complete the parameters before the data is loaded.
  CPDFDecodeParms& MutableDecodeParms() { return parms_; }
  CPDFBuffer& Data() { return data_; }

 private:
  int32_t length_ = 0;
  bool lengthSeen_ = false;
  LoadKind parmsKind_ = LoadKind::Dictionary;
  CPDFFilterList filters_;
  CPDFDecodeParms parms_;
  CPDFBuffer data_;
  CPDFDecodedSource* ahead_ = nullptr;
  int64_t dataOffset_ = 0;
  bool parmsSeen_ = false;
};
