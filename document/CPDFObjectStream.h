// Object streams (/Type /ObjStm), read in the tolerant mode: objects stored
// one after the other in the decoded data of a stream, found through the
// "number offset" pairs of its first /First bytes. The parser reads such an
// object from the decoded bytes as it reads one from the file, so every
// loader takes it through the same protocol.
//
// Each object stream is decoded once and shared: the parser keeps the
// streams it has read in a small cache, bounded in count and bytes; a saved
// parser position holds on to the stream it reads, so a stream dropped from
// the cache lives on while anything still reads it. The decoded bytes count
// against the document's decode budget like any stream's.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "document/CPDFDictionary.h"

class CPDFObjectStream final : public CPDFDictionary {
 public:
  // The stream dictionary after "<<" and the data: /Type /ObjStm, /N, /First,
  // /Extends and the stream keys, then the header pairs, all checked.
  bool Parse(CPDFParser& parser) override;

  // The bytes of object `number`, listed at pair `index`: from its offset to
  // the next object's, followed by line ends, so that the tokenizer (which
  // never takes a view's last byte into a line) reads the object whole and
  // no further. On failure the reason goes to `failure` (the stream itself
  // is shared).
  bool Locate(uint32_t number, uint32_t index, const uint8_t*& bytes, uint64_t& size, CPDFObject& failure) const;

  // The objects' bytes, each followed by its line ends.
  uint64_t HeldBytes() const { return bytes_.size(); }
  uint32_t Count() const { return static_cast<uint32_t>(objects_.size()); }
  // The number of the object listed at pair `index` (below Count).
  uint32_t NumberAt(uint32_t index) const { return objects_[index].number; }
  // The object stream this one extends, 0 when none.
  uint32_t Extends() const { return extends_.Number(); }
  // Where the stream's "N G obj" stands in the file: the place of a failure
  // in one of its objects.
  int64_t FileOffset() const { return fileOffset_; }
  void SetFileOffset(int64_t offset) { fileOffset_ = offset; }

  // The shortest "number offset" pair with its separator ("1 0 "), so /N pairs
  // need at least 4 /N - 1 bytes.
  static constexpr int64_t kMinPairBytes = 4;

 private:
  bool ReadPairs(const std::vector<uint8_t>& data, int64_t count, int64_t first);
  // Lays the objects out one after the other, each cut at the next offset.
  bool TakeObjects(const std::vector<uint8_t>& data, uint64_t first);

  struct Listed {
    uint32_t number;
    uint64_t offset;  // from /First; after TakeObjects, in bytes_
    uint64_t size;    // after TakeObjects: with the line ends
  };
  std::vector<uint8_t> bytes_;
  std::vector<Listed> objects_;
  CPDFReference extends_;
  int64_t fileOffset_ = -1;
};

// The object streams of one document that the parser has read.
class CPDFObjectStreamCache {
 public:
  // Object stream `number`, read on first use. /Extends chains are followed
  // as far as kMaxExtendsDepth, so each stream of a chain is checked to be an
  // object stream; a stream met again while it is being read (one that names
  // itself, an /Extends cycle, a /Length stored in the stream itself) fails.
  // Null on failure, with the reason in `failure`.
  std::shared_ptr<const CPDFObjectStream> Get(CPDFParser& parser, uint32_t number, CPDFObject& failure);
  void Clear();

  static constexpr int kMaxExtendsDepth = 32;
  // Streams kept for reuse: at most this many, with at most this many
  // decoded bytes together; the least recently used is dropped first.
  static constexpr size_t kMaxStreams = 256;
  static constexpr uint64_t kMaxBytes = uint64_t{64} << 20;

 private:
  std::shared_ptr<const CPDFObjectStream> Read(CPDFParser& parser, uint32_t number, int depth, CPDFObject& failure);
  void Keep(uint32_t number, const std::shared_ptr<const CPDFObjectStream>& stream);

  struct Slot {
    std::shared_ptr<const CPDFObjectStream> stream;
    uint64_t lastUse = 0;
  };
  std::unordered_map<uint32_t, Slot> slots_;
  std::vector<uint32_t> reading_;
  uint64_t bytes_ = 0;
  uint64_t clock_ = 0;
};
