// vexpdf check [--structure] FILE... [--json] [--jobs N] [--tolerant] [--one-thread]
//
// Without --structure each file is imported in full with a host that accepts
// and discards every call, so content streams and every resource are checked:
// a file is "ok" when the import succeeds. With --structure only the document
// check of ImportPDFFileToScrivo runs: a file that passes every check ends at
// the delivery step, which has no host to deliver to, with result 0, status 19
// and the reason "no-player" ("readable"); other failures with status 19 (a
// file that runs off the end of its data) have reasons of their own.
//
// Files are checked on worker threads (the library keeps no state shared
// between calls on different threads), or on the calling thread when one
// worker is all there would be; reports come out in the order the files were
// given. A failure is reported with the reason and place the library records
// for it (FailureReport.h).
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Commands.h"
#include "FailureReport.h"
#include "VexPDFImport.h"
#include "host/DiscardingTarget.h"
#include "host/PDFStatusNames.h"

namespace {

enum class CheckMode { Full, Structure };

struct CheckOutcome {
  int32_t result = 0;
  int32_t status = 0;
  PDFFailure failure;
  PDFRepairNotice repair;
  bool passed = false;
};

CheckOutcome CheckFile(const std::string& file, CheckMode mode, bool tolerant, uint32_t threads) {
  PDFImportParams params{};
  params.fileName = file.c_str();
  params.options = (tolerant ? PDFImportTolerant : 0) | threads;
  CheckOutcome outcome;
  if (mode == CheckMode::Structure) {
    outcome.result = ImportPDFFileToScrivo(&params);
    outcome.status = params.status;
    outcome.failure = PDFLastFailure();
    outcome.repair = PDFLastRepair();
    outcome.passed = outcome.result == 0 && outcome.status == PDFStatusInternal && outcome.failure.reason != nullptr &&
                     std::strcmp(outcome.failure.reason, "no-player") == 0;
  } else {
    DiscardingTarget target;
    params.target = static_cast<IPDFImportTarget*>(&target);
    outcome.result = ImportPDFFileToVektra(&params);
    outcome.status = params.status;
    outcome.failure = PDFLastFailure();
    outcome.repair = PDFLastRepair();
    outcome.passed = outcome.result == 1 && outcome.status == PDFStatusOK;
  }
  return outcome;
}

// A JSON string of arbitrary bytes: each byte outside printable ASCII becomes
// the code point of the same value.
std::string JsonString(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + "\"";
}

void Report(const std::string& file, const CheckOutcome& outcome, CheckMode mode, bool json) {
  const char* word = mode == CheckMode::Structure ? "readable" : "ok";
  if (json) {
    std::printf("{\"file\":%s,\"status\":%d,\"statusName\":\"%s\"%s,\"%s\":%s}\n", JsonString(file).c_str(),
                outcome.status, PDFStatusName(outcome.status), FailureJsonFields(outcome.failure).c_str(), word,
                outcome.passed ? "true" : "false");
  } else if (outcome.passed) {
    std::printf("%s: %s\n", file.c_str(), word);
  } else {
    std::printf("%s: status %d %s\n  reason: %s\n", file.c_str(), outcome.status, PDFStatusName(outcome.status),
                FailureText(outcome.failure).c_str());
  }
  std::fflush(stdout);
}

// Progress on a terminal only: one line on standard error, rewritten in place.
class Progress {
 public:
  explicit Progress(size_t total) : total_(total), shown_(total > 1 && isatty(STDERR_FILENO) != 0) {}
  void Clear() {
    if (shown_) std::fputs("\r\033[K", stderr);
  }
  void Show(size_t done) {
    if (!shown_) return;
    std::fprintf(stderr, "\rchecked %zu of %zu", done, total_);
    std::fflush(stderr);
  }

 private:
  size_t total_;
  bool shown_;
};

}  // namespace

int RunCheck(const CommandArgs& args) {
  CheckMode mode = CheckMode::Full;
  bool json = false;
  bool tolerant = false;
  bool oneThread = false;
  size_t jobs = 0;  // one a processor unless given
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--structure") {
      mode = CheckMode::Structure;
    } else if (arg == "--json") {
      json = true;
    } else if (arg == "--tolerant") {
      tolerant = true;
    } else if (arg == "--one-thread") {
      oneThread = true;
    } else if (arg == "--jobs") {
      if (i + 1 >= args.size()) return UsageError("--jobs takes a number");
      const std::string& value = args[++i];
      if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string::npos ||
          std::stoul(value) == 0) {
        return UsageError("--jobs takes a number from 1 to 9999");
      }
      jobs = std::stoul(value);
    } else if (!arg.empty() && arg[0] != '-') {
      files.push_back(arg);
    } else {
      return UsageError(("unexpected argument: " + arg).c_str());
    }
  }
  if (files.empty()) return UsageError("check needs at least one file");

  // Reports in the order the files were given, as soon as each is known.
  Progress progress(files.size());
  size_t passed = 0;
  auto report = [&](size_t i, const CheckOutcome& outcome) {
    progress.Clear();
    Report(files[i], outcome, mode, json);
    NoticeRepair(files[i].c_str(), outcome.repair);
    if (outcome.passed) ++passed;
    // A structure check passes with status 19 ("no-player"): no hint then.
    if (!outcome.passed) SuggestTolerant(tolerant, outcome.status, files[i].c_str());
    progress.Show(i + 1);
  };

  // The processor count is read from the system, so only where it matters.
  if (jobs == 0) jobs = files.size() == 1 ? 1 : std::max(1u, std::thread::hardware_concurrency());
  const size_t workerCount = std::min(jobs, files.size());
  if (workerCount == 1) {
    // A single worker thread would only add its own start-up (a stack and a
    // malloc arena, about a millisecond) to a one-file check.
    for (size_t i = 0; i < files.size(); ++i) report(i, CheckFile(files[i], mode, tolerant, ThreadOptions(oneThread)));
  } else {
    std::vector<CheckOutcome> outcomes(files.size());
    std::vector<char> finished(files.size(), 0);
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    auto work = [&] {
      for (size_t i; (i = next.fetch_add(1)) < files.size();) {
        CheckOutcome outcome = CheckFile(files[i], mode, tolerant, ThreadOptions(oneThread, true));
        std::lock_guard<std::mutex> lock(mutex);
        outcomes[i] = outcome;
        finished[i] = 1;
        changed.notify_one();
      }
    };
    std::vector<std::thread> workers;
    for (size_t w = 0; w < workerCount; ++w) workers.emplace_back(work);
    for (size_t i = 0; i < files.size(); ++i) {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return finished[i] != 0; });
      const CheckOutcome outcome = outcomes[i];
      lock.unlock();
      report(i, outcome);
    }
    for (std::thread& worker : workers) worker.join();
  }
  progress.Clear();
  if (!json) {
    std::printf("%zu of %zu files %s\n", passed, files.size(), mode == CheckMode::Structure ? "readable" : "ok");
  }
  return passed == files.size() ? 0 : 1;
}
