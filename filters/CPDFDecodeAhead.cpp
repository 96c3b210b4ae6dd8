#include "filters/CPDFDecodeAhead.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "filters/CPDFEncrypt.h"
#include "filters/CPDFFlateDecoder.h"
#include "filters/CPDFStreamDictionary.h"
#include "filters/PDFDecodeLimit.h"
#include "filters/PDFWorkerPlacement.h"

CPDFDecodeAhead::CPDFDecodeAhead(const CPDFParser& parser)
    : file_(parser.FileBytes()), fileSize_(parser.ViewSize()), tolerant_(parser.Tolerant()) {}

CPDFDecodeAhead::~CPDFDecodeAhead() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void CPDFDecodeAhead::Submit(const std::vector<CPDFReference>& contents, CPDFParser& parser) noexcept {
  Submit(contents, parser, lastSlot_ + 1, lastSlot_);
}

void CPDFDecodeAhead::Submit(const std::vector<CPDFReference>& contents, CPDFParser& parser, uint64_t slot,
                             uint64_t current) noexcept {
  lastSlot_ = std::max(lastSlot_, slot);
  if (off_ || file_ == nullptr) return;
  try {
    std::vector<Request> requests;
    // Decrypting is the calling thread's; streams in object streams do not
    // exist, and other entries lead nowhere a worker should go.
    if (CPDFEncrypt::Active() == nullptr) {
      CPDFXRefTable& table = parser.XRefTable();
      for (const CPDFReference& object : contents) {
        if (requests.size() == kMostRequests) break;
        if (object.Number() >= table.EntryCount()) continue;
        const CPDFXRefEntry* entry = table.GetEntry(object.Number());
        if (entry == nullptr || entry->type != 'n' || entry->inObjectStream || entry->offset <= 0 ||
            entry->generation != object.Generation()) {
          continue;
        }
        Request request;
        request.object = object;
        request.header = entry->offset;
        requests.push_back(std::move(request));
      }
    }
    if (requests.empty() && !worker_.joinable()) return;
    std::vector<Request> dropped;
    dropped.reserve(requests_.size());
    bool wake = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The streams not taken yet of the page being played and of the pages
      // after it stay, in their order; those of the pages before go.
      std::vector<Request> kept;
      kept.reserve(requests_.size() + requests.size());
      used_ = 0;
      for (Request& request : requests_) {
        if (request.page >= current && request.state != State::Taken) {
          used_ += request.bytes.size();
          kept.push_back(std::move(request));
        } else {
          dropped.push_back(std::move(request));
        }
      }
      for (Request& request : requests) {
        if (kept.size() >= kMostRequests) break;
        request.id = ++ids_;
        request.page = slot;
        kept.push_back(std::move(request));
      }
      requests_.swap(kept);
      limit_ = PDFDecodeLimit();
      // The worker starts for any waiting stream. Once it runs it is woken
      // only when it is behind; until then a new stream waits for it.
      wake = Behind(worker_.joinable() ? current : std::numeric_limits<uint64_t>::max());
    }
    dropped.clear();  // freed outside the lock
    if (!wake) return;
    if (!worker_.joinable()) {
      // A copy of the table as it is now: an entry changed later (a rebuilt
      // table) only leads the worker to bytes that are not taken.
      CPDFXRefTable& table = parser.XRefTable();
      if (!tolerant_ && table.EntryCount() <= kLargestTable) {
        table_.reserve(table.EntryCount());
        for (uint32_t number = 0; number < table.EntryCount(); ++number) table_.push_back(*table.GetEntry(number));
      }
      worker_ = std::thread([this] { Run(); });
      PDFKeepOffCallingProcessor(worker_);
    }
    wake_.notify_one();
  } catch (...) {
    off_ = true;
  }
}

bool CPDFDecodeAhead::Take(const CPDFReference& object, int64_t offset, int64_t length, uint64_t allowance,
                           std::vector<uint8_t>& bytes) noexcept {
  if (off_ || !worker_.joinable()) return false;
  try {
    std::unique_lock<std::mutex> lock(mutex_);
    for (Request& request : requests_) {
      if (request.state == State::Taken || !(request.object == object)) continue;
      // A stream the worker has not begun is decoded here at once, and one it
      // is on is waited for only a little: on a busy machine the worker may
      // get no processor for a while, and this thread never waits for it
      // longer than it would take to decode a page's stream itself. Only this
      // thread adds or removes requests: the element stays put.
      if (request.state == State::Waiting ||
          !done_.wait_for(lock, kLongestWait, [&] { return dead_ || request.state == State::Done; })) {
        request.state = State::Taken;  // the worker's result, if it comes, is dropped
        if (Behind(request.page)) wake_.notify_one();
        return false;
      }
      if (request.state != State::Done) return false;
      request.state = State::Taken;
      used_ -= std::min<uint64_t>(used_, request.bytes.size());
      if (Behind(request.page)) wake_.notify_one();
      if (!request.decoded || request.offset != offset || request.length != length ||
          request.bytes.size() > allowance) {
        std::vector<uint8_t>().swap(request.bytes);
        return false;
      }
      bytes = std::move(request.bytes);
      ++taken_;
      return true;
    }
  } catch (...) {
  }
  return false;
}

bool CPDFDecodeAhead::Behind(uint64_t current) const {
  // Requests are in the order of their pages: the first one waiting shows
  // how far the worker has got.
  for (const Request& request : requests_) {
    if (request.state == State::Waiting) return request.page <= current || request.page - current <= kWakeAhead;
  }
  return false;
}

void CPDFDecodeAhead::Settle() noexcept {
  if (!worker_.joinable()) return;
  try {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.notify_one();
    done_.wait(lock, [this] {
      return dead_ || std::none_of(requests_.begin(), requests_.end(), [](const Request& request) {
               return request.state == State::Waiting || request.state == State::Working;
             });
    });
  } catch (...) {
  }
}

void CPDFDecodeAhead::Run() noexcept {
  try {
    CPDFParser parser;
    parser.SetTolerant(tolerant_);
    parser.XRefTable().Replace(std::move(table_));
    std::unique_lock<std::mutex> lock(mutex_);
    auto next = [this] {
      return std::find_if(requests_.begin(), requests_.end(),
                          [](const Request& request) { return request.state == State::Waiting; });
    };
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || next() != requests_.end(); });
      if (stop_) break;
      Request& request = *next();
      request.state = State::Working;
      Request work;
      work.id = request.id;
      work.object = request.object;
      work.header = request.header;
      const uint64_t limit = std::min(limit_, kLargestAhead - std::min(used_, kLargestAhead));
      lock.unlock();
      work.decoded = parser.Open(file_, fileSize_) && Decode(parser, work, limit);
      lock.lock();
      // The request is gone when a later page's Submit dropped it, and taken
      // when the calling thread decoded it itself.
      auto done = std::find_if(requests_.begin(), requests_.end(),
                               [&](const Request& candidate) { return candidate.id == work.id; });
      if (done != requests_.end() && done->state == State::Working) {
        done->state = State::Done;
        if (work.decoded) {
          done->decoded = true;
          done->offset = work.offset;
          done->length = work.length;
          used_ += work.bytes.size();
          done->bytes = std::move(work.bytes);
        }
        done_.notify_all();
      }
    }
  } catch (...) {
  }
  // Whoever waits for a result gets none and decodes it itself.
  try {
    std::lock_guard<std::mutex> lock(mutex_);
    dead_ = true;
  } catch (...) {
  }
  done_.notify_all();
}

bool CPDFDecodeAhead::Decode(CPDFParser& parser, Request& request, uint64_t limit) noexcept {
  if (limit == 0) return false;
  try {
    if (!parser.SeekToObjectAt(request.object, request.header)) return false;
    const char* token = parser.NextToken();
    if (token == nullptr || std::strcmp(token, "<<") != 0) return false;
    CPDFStreamDictionary stream;
    CPDFDictionaryScanner scan(parser, stream, CPDFStreamDictionary::kStreamKeys);
    for (int key; (key = scan.Next()) >= 0;) {
      if (!stream.ReadKey(parser, key)) return false;
    }
    if (scan.Failed() || scan.Seen(CPDFStreamDictionary::kDecodeParms)) return false;
    const CPDFFilterList& filters = stream.Filters();
    if (filters.Count() != 1 || filters.CodeAt(0) != PDFFilterFlate || stream.Length() > kLargestRaw) return false;
    int64_t offset = 0;
    const uint8_t* raw = nullptr;
    if (!stream.LocateData(parser, offset) || !parser.ViewBytes(offset, stream.Length(), raw)) return false;
    CPDFFlateDecoder decoder;
    CPDFDecodeLimitScope scope(limit);
    if (!decoder.Decode(raw, static_cast<size_t>(stream.Length()), request.bytes)) return false;
    request.offset = offset;
    request.length = stream.Length();
    return true;
  } catch (...) {
    return false;
  }
}
