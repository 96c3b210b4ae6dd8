// Decoding the content streams of the next pages on a second thread while
// the current page is interpreted.
//
// The calling thread stays the one that reads the document: it parses every
// stream dictionary, checks it and charges the budgets as it always does.
// The worker only inflates, with its own parser over the same bytes, the
// streams of the page asked for; the calling thread takes a result only for
// the same object, the same raw bytes (offset and length) and a single Flate
// stage without parameters on both sides, and only when the result fits the
// allowance the decoder would have been given, so that it holds exactly the
// bytes that decoding would have made. Anything else, including every
// failure of the worker, is decoded on the calling thread as before.
//
// The worker starts with the first request, off the calling thread's
// processor where it can, and is stopped and joined by the destructor. It
// holds the streams of the page being played that were not taken yet and
// those of the kPagesAhead pages after it: at most kMostRequests streams of
// at most kLargestAhead bytes together.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "document/CPDFReference.h"
#include "document/CPDFXRefTable.h"
#include "filters/CPDFDecodedSource.h"

class CPDFParser;

class CPDFDecodeAhead final : public CPDFDecodedSource {
 public:
  // Decoded bytes kept ahead, and the raw bytes of one stream
  // worth decoding ahead.
  static constexpr uint64_t kLargestAhead = 64 * 1024 * 1024;
  static constexpr int64_t kLargestRaw = 16 * 1024 * 1024;
  // The longest the calling thread waits for a stream the worker is on.
  static constexpr std::chrono::milliseconds kLongestWait{2};
  // Entries of a cross-reference table copied for the worker, which follows
  // an indirect /Length with it (strict reading only).
  static constexpr uint32_t kLargestTable = 1 << 17;
  // Streams asked for and not yet dropped. Each stream loaded looks through
  // them, so a page naming a stream some hundred thousand times must not
  // make them that many; streams beyond are decoded by the caller.
  static constexpr size_t kMostRequests = 256;

  // parser: the calling thread's, whose file bytes outlive this object.
  explicit CPDFDecodeAhead(const CPDFParser& parser);
  ~CPDFDecodeAhead();
  CPDFDecodeAhead(const CPDFDecodeAhead&) = delete;
  CPDFDecodeAhead& operator=(const CPDFDecodeAhead&) = delete;

  // The content streams of the page in slot, to decode while the caller works
  // on the page in slot current, after what was asked for before; the
  // streams of the pages before current are dropped. Only streams stored
  // directly in an unencrypted file are asked for; a failure here (no
  // thread, no memory) leaves decode-ahead off.
  void Submit(const std::vector<CPDFReference>& contents, CPDFParser& parser, uint64_t slot, uint64_t current) noexcept;
  // The same for the slot after the last one asked for, while the caller
  // works on that last one.
  void Submit(const std::vector<CPDFReference>& contents, CPDFParser& parser) noexcept;
  // The highest slot asked for so far (0: none).
  uint64_t LastSlot() const { return lastSlot_; }
  // How many pages after the one being played are decoded ahead. A worker
  // that has caught up sleeps until fewer than kWakeAhead pages after the
  // one being played are decoded (or on the way), then decodes the rest in
  // one go: waking a thread costs a few microseconds on the caller's side.
  static constexpr uint64_t kPagesAhead = 8;
  static constexpr uint64_t kWakeAhead = 4;

  // The bytes of object's stream at [offset, offset + length) inflated by a
  // single Flate stage, when the worker has them and they are no more than
  // allowance. It does not wait for a stream the worker has not begun, and
  // waits at most kLongestWait for one it is on. False: decode them here.
  bool Take(const CPDFReference& object, int64_t offset, int64_t length, uint64_t allowance,
            std::vector<uint8_t>& bytes) noexcept override;

  // Waits until the worker has finished every stream asked for (for tests:
  // Take does not wait for a stream the worker has not begun).
  void Settle() noexcept;

  // Streams taken from the worker so far (for tests).
  uint64_t Taken() const { return taken_; }
  // Whether the worker was started.
  bool Started() const { return worker_.joinable(); }

 private:
  enum class State : uint8_t { Waiting, Working, Done, Taken };
  struct Request {
    uint64_t id = 0;
    uint64_t page = 0;  // the slot of the page whose stream it is
    CPDFReference object;
    int64_t header = 0;  // the offset of its "N G obj" line
    State state = State::Waiting;
    bool decoded = false;
    int64_t offset = 0;  // of the raw bytes the result was made from
    int64_t length = 0;
    std::vector<uint8_t> bytes;
  };

  void Run() noexcept;
  // Whether the worker should be woken while the caller works on the page in
  // slot current: some stream is waiting and it belongs to one of the next
  // kWakeAhead pages (or an earlier one). Under mutex_.
  bool Behind(uint64_t current) const;
  // One request, on the worker's parser; false when it was not decoded.
  static bool Decode(CPDFParser& parser, Request& request, uint64_t limit) noexcept;

  const uint8_t* file_;
  // Written before the worker starts, then the worker's alone.
  std::vector<CPDFXRefEntry> table_;
  uint64_t fileSize_;
  bool tolerant_;
  bool off_ = false;       // the calling thread's: Submit failed once
  uint64_t lastSlot_ = 0;  // the calling thread's
  uint64_t taken_ = 0;

  // Shared with the worker under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;  // the worker waits for requests or stop
  std::condition_variable done_;  // the caller waits for a result
  // In the order asked for; only the calling thread adds or removes
  // requests, the worker changes their state and fills them.
  std::vector<Request> requests_;
  uint64_t ids_ = 0;    // of the requests made so far
  uint64_t limit_ = 0;  // the caller's stream limit at the last Submit
  uint64_t used_ = 0;   // decoded bytes held
  bool stop_ = false;
  bool dead_ = false;  // the worker left early

  std::thread worker_;
};
