/*
 * Turns player calls into 8-byte words and back again. On the writing side Record builds an entry
 * in chunk_ with Begin, the Puts and End; Flush appends the chunk to words_, and EndPart marks
 * where a part stops. On the playing side Play walks the entries of one part, and Reader rebuilds
 * the arguments from their payload. The two sides hold a last matrix, colour and paint (written_
 * and played_) that must pass through the same changes, so parts are played in order, once, until
 * Clear resets both.
 */
#include "content/CPDFCallLog.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <tuple>

#if defined(__x86_64__) || defined(_M_X64)
#  include <immintrin.h>
#endif

namespace {

constexpr size_t Words(size_t bytes) { return (bytes + 7) / 8; }

// Streaming stores where the processor has them; a plain copy elsewhere.
void WritePastCaches(uint64_t* to, const uint64_t* from, size_t words) {
#if defined(__x86_64__) || defined(_M_X64)
  for (size_t i = 0; i < words; ++i)
    _mm_stream_si64(reinterpret_cast<long long*>(to + i), static_cast<long long>(from[i]));
#else
  std::memcpy(to, from, words * sizeof(uint64_t));
#endif
}

// Orders the streaming stores before whatever follows.
void WrittenPastCaches() {
#if defined(__x86_64__) || defined(_M_X64)
  _mm_sfence();
#endif
}

// A DeviceN colour's values live in its colour space, which every page that
// names the space shares: what a page sends depends on what the pages before
// it set, which a worker that skipped them cannot know.
bool DeviceN(const PDFColor& color) { return color.family == PDFColorFamilyDeviceN; }

}  // namespace

// Reads one entry's payload in the order it was written, pointing the copied
// records at the copies of what they point to.
class CPDFCallLog::Reader {
 public:
  Reader(uint64_t* word, Records& played) : word_(word), played_(played) {}

  // Picks the Get overload by argument type, since functions cannot be overloaded on their return
  // type alone.
  template <class T>
  struct Tag {};
  int32_t Get(Tag<int32_t>) {
    int32_t value;
    std::memcpy(&value, word_++, sizeof value);
    return value;
  }
  double Get(Tag<double>) {
    double value;
    std::memcpy(&value, word_++, sizeof value);
    return value;
  }
  template <class T>
  T* Record() {
    // The copy becomes a record of its type where it lies.
    T value;
    std::memcpy(&value, word_, sizeof value);
    T* record = new (word_) T(value);
    word_ += Words(sizeof(T));
    return record;
  }
  // The last record of its type with the words that changed.
  template <class T>
  T* Changes(T& last) {
    // The first word is a mask of changed words, and their new values follow from the lowest index
    // up. A mask of 5 replaces words 0 and 2 with the next two log words. The result points at the
    // shared record, so it holds only until the next change of that type.
    uint64_t words[Words(sizeof(T))] = {};
    std::memcpy(words, &last, sizeof(T));
    for (uint64_t changed = *word_++; changed != 0; changed &= changed - 1) {
      words[__builtin_ctzll(changed)] = *word_++;
    }
    std::memcpy(&last, words, sizeof(T));
    return &last;
  }
  const PDFMatrix* Get(Tag<const PDFMatrix*>) { return Changes(played_.matrix); }
  const PDFPoint* Get(Tag<const PDFPoint*>) { return Record<PDFPoint>(); }
  const PDFFontInfo* Get(Tag<const PDFFontInfo*>) { return Record<PDFFontInfo>(); }
  const PDFTextRun* Get(Tag<const PDFTextRun*>) {
    PDFTextRun* run = Record<PDFTextRun>();
    // The recorded pointer is the writer's; the text itself lies right after the record, padded to
    // whole words.
    run->bytes = reinterpret_cast<const uint8_t*>(word_);
    word_ += Words(TextBytes(*run));
    return run;
  }
  const PDFColor* Get(Tag<const PDFColor*>) { return Changes(played_.color); }
  const PDFPaint* Get(Tag<const PDFPaint*>) { return Changes(played_.paint); }
  const double* Lengths(int32_t count) {
    const double* lengths = reinterpret_cast<const double*>(word_);
    word_ += static_cast<size_t>(count);
    return count > 0 ? lengths : nullptr;
  }

  static size_t TextBytes(const PDFTextRun& run) {
    // The string's bytes and the NULs after them.
    return static_cast<size_t>(run.length) + (run.encoding == PDFTextEncodingUTF16BE ? 2 : 1);
  }

 private:
  uint64_t* word_;
  Records& played_;
};

namespace {

template <class... Args>
int32_t Call(CPDFPlayer& player, int32_t (CPDFPlayer::*operation)(Args...), CPDFCallLog::Reader& reader) {
  // A braced list reads the arguments from left to right.
  std::tuple<Args...> arguments{reader.Get(CPDFCallLog::Reader::Tag<Args>{})...};
  return std::apply([&](Args... values) { return (player.*operation)(values...); }, arguments);
}
// The array is recorded last, after count and phase, although the player takes it in the middle;
// reading both into locals first keeps the reader in step.
int32_t Call(CPDFPlayer& player, int32_t (CPDFPlayer::*operation)(int32_t, const double*, int32_t),
             CPDFCallLog::Reader& reader) {
  const int32_t count = reader.Get(CPDFCallLog::Reader::Tag<int32_t>{});
  const int32_t phase = reader.Get(CPDFCallLog::Reader::Tag<int32_t>{});
  return (player.*operation)(count, reader.Lengths(count), phase);
}
// Never recorded.
int32_t Call(CPDFPlayer&, int32_t (CPDFPlayer::*)(const PDFImageInfo*), CPDFCallLog::Reader&) { return 0; }
// These overloads let the switch in Play compile for operations whose argument types have no Get.
int32_t Call(CPDFPlayer&, int32_t (CPDFPlayer::*)(const PDFPostScriptData*), CPDFCallLog::Reader&) { return 0; }
int32_t Call(CPDFPlayer&, int32_t (CPDFPlayer::*)(int32_t, const PDFFontInfo*, int32_t*), CPDFCallLog::Reader&) {
  return 0;
}
int32_t Call(CPDFPlayer&, int32_t (CPDFPlayer::*)(const PDFRect*, const PDFRect*, int32_t), CPDFCallLog::Reader&) {
  return 0;
}

}  // namespace

void CPDFCallLog::Begin(int32_t slot) {
  // Throwing the same exception as a failed allocation sends a stop through the one refusal path
  // in Record.
  if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (chunk_.capacity() < kChunkWords) chunk_.reserve(kChunkWords * 2);
  entryStart_ = chunk_.size();
  chunk_.push_back(static_cast<uint64_t>(slot));
}

void CPDFCallLog::End() {
  const size_t words = chunk_.size() - entryStart_;
  if (size_ + chunk_.size() > mostWords_) throw std::bad_alloc();
  // The slot sits in the low 8 bits and the payload's word count above them. Slot 7 with one
  // int32_t makes two words in all, so the header is 7 + (1 << 8) = 263.
  chunk_[entryStart_] |= static_cast<uint64_t>(words - 1) << 8;
  ++calls_;
  if (chunk_.size() >= kChunkWords) Flush();
}

void CPDFCallLog::Flush() {
  const size_t words = chunk_.size();
  if (words == 0) return;
  if (capacity_ - size_ < words) {
    const size_t capacity = std::max({capacity_ * 2, size_ + words, size_t{4096}});
    auto grown = std::make_unique_for_overwrite<uint64_t[]>(capacity);
    // The old buffer is freed when words_ takes the new one, so its streaming stores must be
    // finished first.
    WrittenPastCaches();
    if (size_ > 0) std::memcpy(grown.get(), words_.get(), size_ * sizeof(uint64_t));
    words_ = std::move(grown);
    capacity_ = capacity;
  }
  WritePastCaches(words_.get() + size_, chunk_.data(), words);
  size_ += words;
  chunk_.clear();
}

// Pads with zeros to a whole word: 12 bytes take two words, the last 4 bytes zero. With size 0
// nothing is added, and data may then be null.
void CPDFCallLog::PutBytes(const void* data, size_t size) {
  const size_t at = chunk_.size();
  chunk_.resize(at + Words(size), 0);
  if (size > 0) std::memcpy(&chunk_[at], data, size);
}

bool CPDFCallLog::Put(int32_t value) {
  PutBytes(&value, sizeof value);
  return true;
}
bool CPDFCallLog::Put(double value) {
  PutBytes(&value, sizeof value);
  return true;
}
template <class T>
void CPDFCallLog::PutChanges(const T& value, T& last) {
  constexpr size_t kWords = Words(sizeof(T));
  static_assert(kWords <= 64, "a changed-word mask of one word");
  // Zeroed because T may not fill its last word. The comparison is of raw bits, so 0.0 and -0.0
  // count as different.
  uint64_t now[kWords] = {};
  uint64_t was[kWords] = {};
  std::memcpy(now, &value, sizeof(T));
  std::memcpy(was, &last, sizeof(T));
  const size_t mask = chunk_.size();
  chunk_.push_back(0);
  uint64_t changed = 0;
  for (size_t i = 0; i < kWords; ++i) {
    if (now[i] == was[i]) continue;
    changed |= uint64_t{1} << i;
    chunk_.push_back(now[i]);
  }
  // Filled in by index, as the push_backs may have moved the chunk. An unchanged record costs just
  // this one word, 0.
  chunk_[mask] = changed;
  last = value;
}

bool CPDFCallLog::Put(const PDFMatrix* value) {
  if (value == nullptr) return false;
  PutChanges(*value, written_.matrix);
  return true;
}
bool CPDFCallLog::Put(const PDFPoint* value) {
  if (value == nullptr) return false;
  PutBytes(value, sizeof *value);
  return true;
}
bool CPDFCallLog::Put(const PDFFontInfo* value) {
  if (value == nullptr) return false;
  PutBytes(value, sizeof *value);
  return true;
}
bool CPDFCallLog::Put(const PDFTextRun* value) {
  if (value == nullptr || value->length < 0 || value->bytes == nullptr) return false;
  PutBytes(value, sizeof *value);
  // Copies the terminator too, so the source must be readable one byte past length, or two for
  // UTF-16BE.
  PutBytes(value->bytes, Reader::TextBytes(*value));
  return true;
}
bool CPDFCallLog::Put(const PDFColor* value) {
  if (value == nullptr || DeviceN(*value)) return false;
  PutChanges(*value, written_.color);
  return true;
}
bool CPDFCallLog::Put(const PDFPaint* value) {
  // A gradient points into its shading; it is not kept. Nor is a DeviceN
  // colour, even in a paint of no kind.
  if (value == nullptr || (value->kind != PDFPaintKindNone && value->kind != PDFPaintKindSolid) ||
      DeviceN(value->color)) {
    return false;
  }
  PutChanges(*value, written_.paint);
  return true;
}

template <class... Args>
int32_t CPDFCallLog::Record(int32_t slot, Args... args) noexcept {
  try {
    Begin(slot);
    // The fold runs left to right and stops at the first refused argument, which gives the order
    // in which Call reads them back.
    if ((Put(args) && ...)) {
      End();
      return 1;
    }
  } catch (const std::bad_alloc&) {
  }
  // Drops the unfinished entry. The minimum keeps resize from growing the chunk when Begin throws
  // just after a Flush emptied it.
  chunk_.resize(std::min(entryStart_, chunk_.size()));
  return 0;
}

int32_t CPDFCallLog::Record(int32_t slot, int32_t count, const double* lengths, int32_t phase) noexcept {
  // An empty array may come with a null pointer; Lengths gives null back for it.
  if (count < 0 || (count > 0 && lengths == nullptr)) return 0;
  try {
    Begin(slot);
    Put(count);
    Put(phase);
    PutBytes(lengths, static_cast<size_t>(count) * sizeof(double));
    End();
    return 1;
  } catch (const std::bad_alloc&) {
  }
  chunk_.resize(std::min(entryStart_, chunk_.size()));
  return 0;
}

#define VEXPDF_CALL_LOG_RECORD(slot, name, parameters, arguments) \
  int32_t CPDFCallLog::name parameters { return Record(slot VEXPDF_HOST_THEN arguments); }
// Defines a member for each operation in the list; overload resolution on the arguments then picks
// the Record that keeps or refuses it.
VEXPDF_HOST_OPERATIONS(VEXPDF_CALL_LOG_RECORD)
#undef VEXPDF_CALL_LOG_RECORD

bool CPDFCallLog::EndPart() noexcept {
  // What was written past the caches is in memory before the log is handed
  // over.
  try {
    // Even a partly filled chunk goes out here, so the part's end is an index into words_. A part
    // without calls ends where the one before it did, and Play accepts it at once.
    Flush();
    WrittenPastCaches();
    partEnds_.push_back(size_);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CPDFCallLog::Play(size_t part, CPDFPlayer& player) noexcept {
  if (part >= partEnds_.size() || part != nextPart_) return false;
  // Counted before playing, so a part that is refused midway cannot be tried again: played_ has
  // already taken some of its changes.
  ++nextPart_;
  size_t at = part == 0 ? 0 : partEnds_[part - 1];
  const size_t end = partEnds_[part];
  while (at < end) {
    const uint64_t header = words_[at];
    Reader reader(&words_[at + 1], played_);
    int32_t accepted = 0;
    switch (static_cast<int32_t>(header & 0xFF)) {
#define VEXPDF_CALL_LOG_PLAY(slot, name, parameters, arguments) \
  case slot:                                                    \
    accepted = Call(player, &CPDFPlayer::name, reader);         \
    break;
      VEXPDF_HOST_OPERATIONS(VEXPDF_CALL_LOG_PLAY)
#undef VEXPDF_CALL_LOG_PLAY
      default:
        break;
    }
    // An unknown slot leaves accepted at 0 and ends the part like a refusal by the player.
    if (accepted == 0) return false;
    // Steps by the header's count, not by what the reader consumed: 263 moves on by 2 words.
    at += 1 + static_cast<size_t>(header >> 8);
  }
  return true;
}

CPDFCallLog::~CPDFCallLog() {
  // No store past the caches may land in the memory once it is freed.
  WrittenPastCaches();
}

// Keeps the buffers and the limits for the next use. Both sets of records go back to zero
// together, or the first changed-word masks would be applied to the wrong base.
void CPDFCallLog::Clear() noexcept {
  WrittenPastCaches();
  size_ = 0;
  chunk_.clear();
  written_ = Records{};
  played_ = Records{};
  nextPart_ = 0;
  partEnds_.clear();
  calls_ = 0;
}
