#include "import/CPDFInterpretAhead.h"

#include <algorithm>
#include <utility>

#include "document/CPDFPage.h"
#include "filters/PDFDecodeLimit.h"
#include "filters/PDFWorkerPlacement.h"
#include "import/CPDFDocument.h"
#include "import/CPDFPlatform.h"

CPDFInterpretAhead::CPDFInterpretAhead(const Source& source, unsigned workers) noexcept : source_(source) {
  if (workers == 0) return;
  expected_ = workers;
  try {
    threads_.emplace_back([this, workers] { Run(workers - 1); });
    PDFKeepOffCallingProcessor(threads_.back());
  } catch (...) {
    // No workers: every page is played here.
    expected_ = 0;
  }
}

CPDFInterpretAhead::~CPDFInterpretAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  stopping_.store(true, std::memory_order_relaxed);
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

unsigned CPDFInterpretAhead::WorkersFor(uint32_t slots) noexcept {
  if (slots < kFewestPages) return 0;
  const unsigned processors = PDFUsableProcessors();
  const unsigned workers = std::min({kMostWorkers, processors > 0 ? processors - 1 : 0u, slots / kPagesPerWorker});
  // One worker beside the calling thread interprets more slowly than the
  // calling thread alone would, since it also keeps every call.
  return workers >= 2 ? workers : 0;
}

std::unique_ptr<CPDFPageLog> CPDFInterpretAhead::Take(uint64_t slot) noexcept {
  const Clock::time_point now = Clock::now();
  if (ownStart_ != Clock::time_point{}) ownPage_ = now - ownStart_;
  ownStart_ = Clock::time_point{};
  std::unique_ptr<CPDFPageLog> log;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    current_ = slot;
    if (source_.everyPage && slot >= next_ && exited_ < expected_) {
      // Tests and fuzzing: the page is a worker's, once one is ready.
      wake_.notify_all();
      callerWaiting_ = true;
      done_.wait(lock, [&] { return slot < next_ || exited_ >= expected_; });
      callerWaiting_ = false;
    }
    if (slot >= next_) {
      // No worker has reached it: it is played here, and the workers go on
      // after it.
      next_ = slot + 1;
      if (waiting_ > 0) wake_.notify_one();
      ownStart_ = now;
      return nullptr;
    }
    Entry& entry = entries_[slot % kEntries];
    if (entry.slot != slot || entry.state == State::Free) {
      ownStart_ = now;
      return nullptr;
    }
    if (entry.state == State::Working && !source_.everyPage && now - entry.started < ownPage_ / 2) {
      // Played here; the worker's log is dropped when it comes.
      entry.state = State::Free;
      if (waiting_ > 0) wake_.notify_one();
      ownStart_ = now;
      return nullptr;
    }
    callerWaiting_ = true;
    done_.wait(lock, [&] { return entry.state != State::Working; });
    callerWaiting_ = false;
    log = std::move(entry.log);
    entry.state = State::Free;
    // One more page of room ahead: one worker more may go on.
    if (waiting_ > 0) wake_.notify_one();
  }
  if (log != nullptr) ++taken_;
  return log;
}

void CPDFInterpretAhead::Begin(uint32_t slots, size_t fonts) noexcept {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    slots_ = slots;
    fonts_ = fonts;
    begun_ = true;
    if (!source_.everyPage) next_ = std::max(next_, kCallerFirst);
  }
  wake_.notify_all();
}

void CPDFInterpretAhead::Recycle(std::unique_ptr<CPDFPageLog> log) noexcept {
  if (log == nullptr || log->calls.Room() > kLargestSpare) return;
  log->calls.Clear();
  log->streams.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  if (spare_.size() >= kEntries) return;  // freed on leaving
  try {
    spare_.push_back(std::move(log));
  } catch (...) {
  }
}

void CPDFInterpretAhead::Run(unsigned others) noexcept {
  try {
    others_.reserve(others);
    for (unsigned i = 0; i < others; ++i) {
      others_.emplace_back([this] { Work(); });
      PDFKeepOffCallingProcessor(others_.back());
    }
  } catch (...) {
    // Fewer workers: the pages they do not reach are played by the others.
    std::lock_guard<std::mutex> lock(mutex_);
    exited_ += others - static_cast<unsigned>(others_.size());
  }
  Work();
  for (std::thread& thread : others_) thread.join();
}

void CPDFInterpretAhead::Work() noexcept {
  // However the worker leaves, a caller waiting for it learns of it.
  struct Leaving {
    CPDFInterpretAhead& ahead;
    ~Leaving() {
      {
        std::lock_guard<std::mutex> lock(ahead.mutex_);
        ++ahead.exited_;
      }
      ahead.done_.notify_all();
    }
  } leaving{*this};
  // The document is read again here: what the calling thread reported
  // about it (the page tree's diagnostic message) is not said twice.
  PDFDebugOutputMute mute;
  // A page whose streams decode to more than a page's log may hold is left
  // to the calling thread before the worker holds that much.
  PDFSetDecodeLimit(std::min(source_.decodeLimit, kLargestPage));
  std::unique_ptr<CPDFDocument> document;
  try {
    PDFOpenRequest request;
    request.memory = source_.data;
    request.memorySize = source_.size;
    request.options = source_.options;
    request.pageCount = source_.pageCount;
    request.pages = source_.pages;
    document = std::make_unique<CPDFDocument>(&request);
    size_t fonts = 0;
    if (!document->Ok() || !document->PrepareToRecord(fonts)) return;
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [&] { return stop_ || begun_; });
    if (stop_ || fonts != fonts_ || document->PageList()->SlotCount() != slots_) return;
  } catch (...) {
    return;
  }
  CPDFPageList& list = *document->PageList();
  for (;;) {
    uint64_t slot = 0;
    std::unique_ptr<CPDFPageLog> log;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ++waiting_;
      wake_.wait(lock, [&] { return stop_ || (next_ < slots_ && next_ <= current_ + kPagesAhead); });
      --waiting_;
      if (stop_) return;
      slot = next_++;
      Entry& entry = entries_[slot % kEntries];
      entry.slot = slot;
      entry.state = State::Working;
      entry.started = Clock::now();
      entry.log.reset();
      if (callerWaiting_) done_.notify_all();
      if (!spare_.empty()) {
        log = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    try {
      if (log == nullptr) log = std::make_unique<CPDFPageLog>();
      log->calls.SetLimits(kLargestPage, &stopping_);
      const CPDFPageList::LeanPage* lean = list.Lean(static_cast<size_t>(slot));
      CPDFPage page;
      if (lean != nullptr) {
        page.resources = lean->resources;
        page.contents.reserve(lean->contentCount);
        for (uint32_t i = 0; i < lean->contentCount; ++i) {
          page.contents.emplace_back(list.LeanContents()[size_t{lean->firstContent} + i]);
        }
      }
      if (lean == nullptr || !page.Record(*log, document->Store(), document->Parser(), kLargestPage)) log.reset();
    } catch (...) {
      log.reset();
    }
    bool callerWaiting = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Entry& entry = entries_[slot % kEntries];
      // Unless the calling thread played the page itself meanwhile (and the
      // entry may serve a later page by now).
      if (entry.slot == slot && entry.state == State::Working) {
        entry.log = std::move(log);
        entry.state = State::Done;
        callerWaiting = callerWaiting_;
      }
    }
    if (callerWaiting) done_.notify_one();
    if (log != nullptr) Recycle(std::move(log));
  }
}
