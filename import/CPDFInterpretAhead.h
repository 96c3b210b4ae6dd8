// Interpreting the pages after the one being played on other threads.
//
// Each worker opens the same document again, over the same bytes, on its
// own: its own parser, page list, font table and resources, so that nothing
// it reads or writes is shared with the calling thread or with another
// worker. It walks the page list as the calling thread did, then interprets
// pages ahead of the calling thread into a log of player calls
// (CPDFPageLog), each page once, in slot order across the workers.
//
// The calling thread still reads every page as it always does (its
// resources, its content streams, every check and budget) and only takes
// the player calls from a log instead of interpreting: when the worker
// interpreted the whole page without a failure, and every stream loaded
// here holds the bytes the worker interpreted. Anything else (a failure, a
// call the log does not keep, a worker that could not open the document or
// has not reached the page) leaves the page to the calling thread. In the
// strict reading nothing a page's interpretation does reaches the document
// (it reads no object and decodes no stream), which is what makes the calls
// the same wherever they were made; the tolerant reading plays forms from
// the file while interpreting, and is not interpreted ahead.
//
// The workers start when this object is made and are stopped and joined by
// its destructor. They keep at most kPagesAhead pages after the one being
// played, each of at most kLargestPage bytes of calls and content.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "document/CPDFPageLog.h"

class CPDFInterpretAhead {
 public:
  static constexpr unsigned kMostWorkers = 5;
  // None for fewer than kFewestPages pages, then a worker for every
  // kPagesPerWorker: on the machines measured a worker starts a few tenths
  // of a millisecond after the delivery and reads the file again, which a
  // shorter document does not repay.
  static constexpr uint32_t kFewestPages = 32;
  static constexpr uint32_t kPagesPerWorker = 6;
  // The first pages are the calling thread's own while the workers start.
  static constexpr uint64_t kCallerFirst = 2;
  static constexpr uint64_t kPagesAhead = 8;
  static constexpr uint64_t kLargestPage = uint64_t{8} << 20;
  // A log kept for reuse holds at most this much room: a few large pages
  // must not leave every spare log holding their size.
  static constexpr uint64_t kLargestSpare = uint64_t{1} << 20;

  // How the calling thread opened its document, to open it again.
  struct Source {
    const uint8_t* data = nullptr;  // the file's bytes, which outlive this object
    uint64_t size = 0;
    uint32_t options = 0;
    uint32_t pageCount = 0;
    const uint32_t* pages = nullptr;
    // The calling thread's limit on a stream's decoded bytes; a worker
    // decodes at most kLargestPage of a stream.
    uint64_t decodeLimit = 0;
    // Tests and fuzzing: the workers may take the first pages too, and the
    // calling thread waits for every page a worker is on.
    bool everyPage = false;
  };

  // Starts up to `workers` workers (none when a failure here leaves it off).
  CPDFInterpretAhead(const Source& source, unsigned workers) noexcept;
  ~CPDFInterpretAhead();
  CPDFInterpretAhead(const CPDFInterpretAhead&) = delete;
  CPDFInterpretAhead& operator=(const CPDFInterpretAhead&) = delete;

  // The calling thread, about to play the page in slot (slots are asked for
  // in increasing order): the log of a worker that interpreted the page in
  // full, waiting for one that is on it; null to interpret it here. A page a
  // worker began less than half the time of the last page played here ago
  // is played here rather than waited for: a worker, which also logs every
  // call, takes longer than the calling thread alone.
  std::unique_ptr<CPDFPageLog> Take(uint64_t slot) noexcept;
  // The calling thread's page list and font table are ready, and the
  // delivery begins: a worker whose document has the same slots and fonts
  // starts on the pages.
  void Begin(uint32_t slots, size_t fonts) noexcept;
  // A log the calling thread is done with, for a worker to fill again: its
  // buffers keep their room, which spares a worker the growing of them.
  void Recycle(std::unique_ptr<CPDFPageLog> log) noexcept;

  // Pages taken from the workers so far.
  uint64_t Taken() const { return taken_; }
  // The number of workers for a document of `slots` pages: one fewer than
  // the processors, one for every kPagesPerWorker pages, at most
  // kMostWorkers, and none for fewer than kFewestPages pages or where that
  // is fewer than two.
  static unsigned WorkersFor(uint32_t slots) noexcept;

 private:
  enum class State : uint8_t { Free, Working, Done };
  using Clock = std::chrono::steady_clock;
  struct Entry {
    uint64_t slot = 0;
    State state = State::Free;
    Clock::time_point started;  // when its worker began it
    std::unique_ptr<CPDFPageLog> log;
  };
  static constexpr size_t kEntries = kPagesAhead + 2;

  // The first worker starts the others, so that the calling thread pays
  // for one thread's start alone.
  void Run(unsigned others) noexcept;
  void Work() noexcept;

  Source source_;
  uint64_t taken_ = 0;  // the calling thread's
  // The calling thread's: how long the last page it played itself took, and
  // when the page it plays itself now began (none: epoch).
  Clock::duration ownPage_{0};
  Clock::time_point ownStart_{};

  std::mutex mutex_;
  std::condition_variable wake_;  // workers wait for room ahead or stop
  std::condition_variable done_;  // the caller waits for a page
  Entry entries_[kEntries];       // by slot modulo kEntries
  uint64_t next_ = 0;             // the next slot nobody has claimed
  uint64_t current_ = 0;          // the slot the caller plays
  std::vector<std::unique_ptr<CPDFPageLog>> spare_;
  unsigned waiting_ = 0;        // workers waiting for room ahead
  unsigned expected_ = 0;       // workers meant to run
  unsigned exited_ = 0;         // workers that left, or never started
  bool callerWaiting_ = false;  // the caller waits for a page
  bool stop_ = false;
  bool begun_ = false;
  uint32_t slots_ = 0;  // of the calling thread's page list
  size_t fonts_ = 0;    // entries of its font table
  // The same as stop_, read by the workers' logs at every call, so that a
  // worker on a long page leaves it when the delivery ends.
  std::atomic<bool> stopping_{false};

  std::vector<std::thread> threads_;  // the calling thread's: the first worker
  std::vector<std::thread> others_;   // the first worker's
};
