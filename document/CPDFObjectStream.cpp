/*
 * Unpacks object streams and caches them for lookups by object number and index. Parse reads the
 * dictionary and data, ReadPairs turns the header in front of /First into a table of numbers and
 * offsets, and TakeObjects copies the objects into bytes_ and rewrites the table to match. Locate
 * depends on that rewritten table. On a miss the cache reads the stream and any uncached ones
 * along its /Extends chain, then evicts the least recently used streams when over its limits.
 */
#include "document/CPDFObjectStream.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "filters/CPDFStreamDictionary.h"

namespace {

bool IsHeaderSpace(uint8_t c) { return c == ' ' || c == '\0' || c == '\t' || c == '\f' || c == '\r' || c == '\n'; }

// Reads the next unsigned decimal of [at, end) into value, no larger than
// limit; false when there is none or it is larger.
bool NextNumber(const uint8_t*& at, const uint8_t* end, uint64_t limit, uint64_t& value) {
  while (at < end && IsHeaderSpace(*at)) ++at;
  if (at == end || *at < '0' || *at > '9') return false;
  value = 0;
  for (; at < end && *at >= '0' && *at <= '9'; ++at) {
    value = value * 10 + static_cast<uint64_t>(*at - '0');
    // Testing after each digit keeps value at or below limit before the next multiplication, so
    // limit * 10 + 9 must fit in 64 bits. The offset limit of UINT64_MAX / 10 - 9 does.
    if (value > limit) return false;
  }
  // A number must end at white space or at the end of the range: "12a" is refused.
  return at == end || IsHeaderSpace(*at);
}

}  // namespace

bool CPDFObjectStream::Parse(CPDFParser& parser) {
  // Numbering starts after the shared stream keys, so IsStreamKey can tell the two groups apart in
  // the joined table.
  enum { kType = CPDFStreamDictionary::kKeyCount, kN, kFirst, kExtends };
  CPDFStreamDictionary stream;
  static constexpr auto kKeys = PDFJoinKeys(CPDFStreamDictionary::kStreamKeys,
                                            {{"/Type", kType}, {"/N", kN}, {"/First", kFirst}, {"/Extends", kExtends}});
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  bool isObjectStream = false;
  int32_t count = 0;
  int32_t first = 0;
  for (int key; (key = scan.Next()) >= 0;) {
    if (CPDFStreamDictionary::IsStreamKey(key)) {
      if (!stream.ReadKey(parser, key)) return FailFrom(stream);
    } else if (key == kType) {
      const char* token = parser.NextToken();
      if (token == nullptr) return FailFrom(parser);
      // A missing /Type leaves the flag false just as a wrong one does, and both fail after the
      // loop.
      isObjectStream = std::strcmp(token, "/ObjStm") == 0;
    } else if (key == kExtends) {
      if (!extends_.ReadReference(parser)) return FailFrom(extends_);
    } else if (!parser.ReadInteger(key == kN ? &count : &first)) {
      return FailFrom(parser);
    }
  }
  if (scan.Failed()) return false;
  if (!isObjectStream) return Fail(PDFStatusSyntax, "object-stream-type");
  if (!scan.Seen(kN) || count < 0) return Fail(PDFStatusSyntax, "object-stream-count");
  if (!scan.Seen(kFirst) || first < 0) return Fail(PDFStatusSyntax, "object-stream-first");

  CPDFBuffer data;
  if (!stream.LoadData(parser, data)) return FailFrom(stream);
  // Equality passes here because a stream with no objects may end at /First; ReadPairs refuses it
  // once count is above zero.
  if (static_cast<uint64_t>(first) > data.Size()) return Fail(PDFStatusSyntax, "object-stream-first");
  // A million objects claimed in ten bytes are refused before anything is
  // sized by the claim.
  if (int64_t{count} > (int64_t{first} + 1) / kMinPairBytes) return Fail(PDFStatusSyntax, "object-stream-count");
  if (!ReadPairs(data.Bytes(), count, first)) return false;
  return TakeObjects(data.Bytes(), static_cast<uint64_t>(first));
}

// With 30 bytes of data, first 10 and offsets 8 and 0, the object at 0 takes 8 bytes and the one
// at 8 takes the remaining 12. With three closing bytes each, they land in bytes_ at 0 with size
// 11 and at 11 with size 15.
bool CPDFObjectStream::TakeObjects(const std::vector<uint8_t>& data, uint64_t first) {
  // An object ends where the next one in the data begins, whatever the
  // order of the pairs: reading it stays within its own bytes, even when a
  // producer wrote the whole stream as one line.
  std::vector<size_t> order(objects_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return objects_[a].offset < objects_[b].offset; });
  // White space behind each copy ends its last token before the next object's bytes begin.
  static constexpr uint8_t kEnd[] = {'\n', ' ', '\n'};
  // An upper bound: bytes in front of the lowest offset are not copied, and objects with equal
  // offsets share one copy and one ending.
  const uint64_t held = uint64_t{data.size()} - first + uint64_t{sizeof kEnd} * order.size();
  if (held > bytes_.max_size()) return Fail(PDFStatusOutOfMemory, "object-stream-too-large");
  bytes_.reserve(static_cast<size_t>(held));
  const uint64_t dataEnd = data.size() - first;
  for (size_t k = 0; k < order.size();) {
    const uint64_t offset = objects_[order[k]].offset;
    // Equal offsets are handled as one group. Taken singly, the first of two objects at offset 8
    // would end at 8 and come out empty.
    size_t next = k;
    while (next < order.size() && objects_[order[next]].offset == offset) ++next;
    const uint64_t end = next < order.size() ? objects_[order[next]].offset : dataEnd;
    const uint64_t at = bytes_.size();
    const auto from = data.begin() + static_cast<std::ptrdiff_t>(first + offset);
    bytes_.insert(bytes_.end(), from, from + static_cast<std::ptrdiff_t>(end - offset));
    bytes_.insert(bytes_.end(), std::begin(kEnd), std::end(kEnd));
    // Offsets change here from positions in the data to positions in bytes_. Later groups still
    // hold their data offsets, which the next round needs to find its end.
    for (; k < next; ++k) objects_[order[k]] = {objects_[order[k]].number, at, bytes_.size() - at};
  }
  return true;
}

// Parse has already checked that count is not negative and that first lies within the data; the
// pointer arithmetic relies on it.
bool CPDFObjectStream::ReadPairs(const std::vector<uint8_t>& data, int64_t count, int64_t first) {
  const uint8_t* at = data.data();
  const uint8_t* end = at + first;
  // An object starts on one of the data's bytes after the pairs.
  if (data.size() == static_cast<uint64_t>(first) && count > 0) return Fail(PDFStatusSyntax, "object-stream-offset");
  // With no bytes after the pairs this wraps around, but count is then zero and the loop never
  // uses it.
  const uint64_t maxOffset = data.size() - static_cast<uint64_t>(first) - 1;
  objects_.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    uint64_t number = 0;
    uint64_t offset = 0;
    if (!NextNumber(at, end, UINT32_MAX, number) || number == 0) return Fail(PDFStatusSyntax, "object-stream-pairs");
    if (!NextNumber(at, end, UINT64_MAX / 10 - 9, offset)) return Fail(PDFStatusSyntax, "object-stream-pairs");
    if (offset > maxOffset) return Fail(PDFStatusSyntax, "object-stream-offset");
    // The size stays zero until TakeObjects knows where the next object starts.
    objects_.push_back({static_cast<uint32_t>(number), offset, 0});
  }
  return true;
}

// The index selects the entry and the number must agree with it. The returned pointer refers into
// bytes_, so it lasts only as long as this stream, and the size includes the closing white space.
bool CPDFObjectStream::Locate(uint32_t number, uint32_t index, const uint8_t*& bytes, uint64_t& size,
                              CPDFObject& failure) const {
  if (index >= objects_.size()) return failure.Fail(PDFStatusSyntax, "object-stream-index");
  const Listed& listed = objects_[index];
  if (listed.number != number) return failure.Fail(PDFStatusSyntax, "object-stream-number-mismatch");
  bytes = bytes_.data() + listed.offset;
  size = listed.size;
  return true;
}

// The shared pointer keeps a stream alive for its holder even after eviction. Failed reads are not
// cached, so asking again reads again.
std::shared_ptr<const CPDFObjectStream> CPDFObjectStreamCache::Get(CPDFParser& parser, uint32_t number,
                                                                   CPDFObject& failure) {
  auto it = slots_.find(number);
  if (it != slots_.end()) {
    it->second.lastUse = ++clock_;
    return it->second.stream;
  }
  return Read(parser, number, 0, failure);
}

void CPDFObjectStreamCache::Clear() {
  slots_.clear();
  reading_.clear();
  bytes_ = 0;
  clock_ = 0;
}

std::shared_ptr<const CPDFObjectStream> CPDFObjectStreamCache::Read(CPDFParser& parser, uint32_t number, int depth,
                                                                    CPDFObject& failure) {
  if (depth > kMaxExtendsDepth) {
    failure.Fail(PDFStatusSyntax, "object-stream-extends-deep");
    return nullptr;
  }
  // If 5 extends 7 and 7 extends 5, neither is in slots_ yet, but the third call finds 5 in
  // reading_ and stops.
  if (std::find(reading_.begin(), reading_.end(), number) != reading_.end()) {
    failure.Fail(PDFStatusSyntax, "object-stream-loop");
    return nullptr;
  }
  CPDFXRefEntry* entry = parser.XRefTable().GetEntry(number);
  if (entry == nullptr || !entry->IsDefined() || entry->type == 'f') {
    failure.Fail(PDFStatusSyntax, "object-stream-missing");
    return nullptr;
  }
  if (entry->inObjectStream) {
    failure.Fail(PDFStatusSyntax, "object-stream-in-object-stream");
    return nullptr;
  }
  auto stream = std::make_shared<CPDFObjectStream>();
  stream->SetFileOffset(entry->offset);
  reading_.push_back(number);
  bool read = stream->LoadFrom(parser, LoadKind::Dictionary, CPDFReference(number, entry->generation));
  if (!read) {
    failure.FailFrom(*stream);
  } else if (stream->Extends() != 0 && slots_.count(stream->Extends()) == 0) {
    // Every stream of the chain is read, and so checked, once.
    read = Read(parser, stream->Extends(), depth + 1, failure) != nullptr;
  }
  // Removed on failure too, or a later attempt at the same stream would be reported as a loop.
  reading_.pop_back();
  if (!read) return nullptr;
  parser.CreditStoredBytes(stream->HeldBytes());
  Keep(number, stream);
  return stream;
}

// Expects a number that is not cached yet: replacing a slot would add the new size to bytes_
// without subtracting the old one.
void CPDFObjectStreamCache::Keep(uint32_t number, const std::shared_ptr<const CPDFObjectStream>& stream) {
  slots_[number] = Slot{stream, ++clock_};
  bytes_ += stream->HeldBytes();
  // The stream just added is never evicted, so one larger than kMaxBytes stays as the sole entry.
  // Requiring more than one slot guarantees that the search finds a victim.
  while (slots_.size() > 1 && (slots_.size() > kMaxStreams || bytes_ > kMaxBytes)) {
    auto oldest = slots_.end();
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if (it->first != number && (oldest == slots_.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
    }
    bytes_ -= oldest->second.stream->HeldBytes();
    slots_.erase(oldest);
  }
}
