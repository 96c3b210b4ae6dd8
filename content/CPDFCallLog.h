// A page's player calls, kept to be played to the real player later: a
// player that records instead of delivering. The interpreter running ahead
// on another thread writes its calls here, and the calling thread plays
// them to the host in the same order with the same values.
//
// What a record points to is copied with it (a string's bytes, a dash
// array), except what lives in the storage of a colour space or of the font
// list (ICC profiles, colorant names, indexed tables, font names), which
// outlives the log. Calls the interpreter running ahead does not keep
// (images, PostScript, gradients, DeviceN colours, whose values the colour
// space carries from page to page, and the document's and page's own calls)
// are refused: the page is then played on the calling thread as it always
// is, and a page that sets a DeviceN colour sends it, so every such page is
// played there and the values stay the calling thread's own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "import/CPDFPlayer.h"

class CPDFCallLog final : public CPDFPlayer {
 public:
  CPDFCallLog() = default;
  ~CPDFCallLog();
  CPDFCallLog(const CPDFCallLog&) = delete;
  CPDFCallLog& operator=(const CPDFCallLog&) = delete;

#define VEXPDF_CALL_LOG_OPERATION(slot, name, parameters, arguments) int32_t name parameters override;
  VEXPDF_HOST_OPERATIONS(VEXPDF_CALL_LOG_OPERATION)
#undef VEXPDF_CALL_LOG_OPERATION

  // A log of more than bytes, or a call made once stop is set, refuses the
  // call.
  void SetLimits(uint64_t bytes, const std::atomic<bool>* stop) {
    mostWords_ = static_cast<size_t>(bytes / 8);
    stop_ = stop;
  }
  // Bytes held, and bytes of room kept.
  uint64_t Bytes() const { return (uint64_t{size_} + chunk_.size()) * 8; }
  uint64_t Room() const { return uint64_t{capacity_} * 8; }

  // Ends the calls of one part (the opening burst, then each content stream).
  bool EndPart() noexcept;
  size_t PartCount() const { return partEnds_.size(); }
  // Plays the calls of part to player, in order; false at the first refusal.
  bool Play(size_t part, CPDFPlayer& player) noexcept;
  // Calls recorded so far (for tests).
  size_t CallCount() const { return calls_; }
  void Clear() noexcept;

  // Reads one entry's payload back (the playing side's).
  class Reader;

 private:
  template <class... Args>
  int32_t Record(int32_t slot, Args... args) noexcept;
  // The calls kept with a shape of their own, or not kept.
  int32_t Record(int32_t slot, int32_t count, const double* lengths, int32_t phase) noexcept;
  int32_t Record(int32_t, const PDFImageInfo*) noexcept { return 0; }
  int32_t Record(int32_t, const PDFPostScriptData*) noexcept { return 0; }
  int32_t Record(int32_t, int32_t, const PDFFontInfo*, int32_t*) noexcept { return 0; }
  int32_t Record(int32_t, const PDFRect*, const PDFRect*, int32_t) noexcept { return 0; }

  // An entry, a header word and the payload in 8-byte words, is made in
  // chunk_ (Begin, the Puts, End); a full chunk goes to the log at once.
  void Begin(int32_t slot);
  void End();
  void Flush();
  bool Put(int32_t value);
  bool Put(double value);
  bool Put(const PDFMatrix* value);
  bool Put(const PDFPoint* value);
  bool Put(const PDFFontInfo* value);
  bool Put(const PDFTextRun* value);
  bool Put(const PDFColor* value);
  bool Put(const PDFPaint* value);
  void PutBytes(const void* data, size_t size);
  // A large record is kept as the words that changed since the last record
  // of its type: the interpreter sends the same paint, colour or matrix
  // record again and again with a few words changed.
  template <class T>
  void PutChanges(const T& value, T& last);

  // The last record of each kept type, on the writing and on the playing
  // side.
  struct Records {
    PDFMatrix matrix{};
    PDFColor color{};
    PDFPaint paint{};
  };
  Records written_;
  Records played_;
  size_t nextPart_ = 0;  // parts are played in order

  // The log's words are written by one thread and read by another, in a
  // buffer that goes back and forth between them: they are written past the
  // writer's caches (which spares it fetching each line from the reader's
  // first), a chunk of entries made in a small buffer of its own at a time.
  static constexpr size_t kChunkWords = 512;
  std::vector<uint64_t> chunk_;
  size_t entryStart_ = 0;
  std::unique_ptr<uint64_t[]> words_;
  size_t size_ = 0;
  size_t capacity_ = 0;
  std::vector<size_t> partEnds_;  // word index after each part
  size_t calls_ = 0;
  size_t mostWords_ = SIZE_MAX;
  const std::atomic<bool>* stop_ = nullptr;
};
