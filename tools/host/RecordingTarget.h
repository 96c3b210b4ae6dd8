// A host target that records every call with all its arguments and the full
// content of every record, one line per call (docs/trace-format.md). It accepts
// every call unless told to refuse some; tests and the vexpdf tool use it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "VexPDFImport.h"
#include "host/PDFTraceRecords.h"
#include "host/PDFTraceWriter.h"
#include "import/PDFHostOperations.h"

class RecordingTarget final : public IPDFImportTarget {
 public:
  // Which calls to refuse (answer 0).
  struct Refusal {
    std::string operation;   // operation name; empty matches every operation
    int64_t occurrence = 1;  // the n-th matching call, from 1; 0 refuses every matching call
    int32_t cancel = 0;      // written to the cancel flag when a DeclareFonts call is refused
  };

  // Lines are kept in memory, or written to stream (each followed by a line
  // break) and not kept when a stream is given. Lines for a stream are
  // gathered in large blocks: Flush (or the destructor) writes what is left.
  explicit RecordingTarget(PDFTraceFormat format = PDFTraceFormat::Text, std::FILE* stream = nullptr);
  ~RecordingTarget() { Flush(); }
  RecordingTarget(const RecordingTarget&) = delete;
  RecordingTarget& operator=(const RecordingTarget&) = delete;

  void Refuse(Refusal refusal);
  // Writes the lines gathered for the stream.
  void Flush();

  const std::vector<std::string>& Lines() const { return lines_; }
  // All kept lines, each followed by a line break.
  std::string Text() const;
  int64_t CallCount() const { return calls_; }
  // How many calls were refused so far.
  int64_t RefusedCount() const { return refused_; }

#define VEXPDF_RECORDED(slot, name, parameters, arguments) int32_t name parameters override;
  VEXPDF_HOST_OPERATIONS(VEXPDF_RECORDED)
#undef VEXPDF_RECORDED

 private:
  // Slots of the operations are the indices of their per-operation counts.
  static constexpr size_t kSlots = kPDFHostOperationCount + 1;
  struct Rule {
    Refusal refusal;
    int32_t slot;  // the operation's slot; 0 matches every operation, -1 none
  };
  // The answer to a call: whether it is refused and the cancel flag to set.
  struct Verdict {
    bool refuse = false;
    int32_t cancelWith = 0;
  };
  // The text of a line before each of its values, as BeginLine and Key write
  // it: the operation and the first key, then a separator and each further
  // key. Copied whole (kPrefixBytes) so that the copy has a constant size.
  static constexpr size_t kPrefixBytes = 64;
  struct Prefix {
    char text[kPrefixBytes];
    size_t size;
  };
  static constexpr size_t kMaxArguments = 3;
  using Prefixes = std::array<Prefix, kMaxArguments>;

  // Counts the call and decides its answer.
  Verdict Judge(int32_t slot);
  // Ends the line: marks a refusal, sets the cancel flag, and stores or writes it.
  int32_t End(Verdict verdict, int32_t* cancel = nullptr);
  // One line: the operation, then each argument under its parameter's name.
  template <class... Arguments>
  int32_t Write(int32_t slot, std::string_view operation,
                const std::array<std::string_view, sizeof...(Arguments)>& keys, Arguments... arguments);
  // DeclareFonts and SetDash pass an array with its count, DeclareFonts also
  // the cancel flag: their own lines, chosen by those argument types.
  int32_t Write(int32_t slot, std::string_view operation, const std::array<std::string_view, 3>& keys, int32_t count,
                const PDFFontInfo* fonts, int32_t* cancel);
  int32_t Write(int32_t slot, std::string_view operation, const std::array<std::string_view, 3>& keys, int32_t count,
                const double* lengths, int32_t phase);

  PDFTraceWriter out_;
  std::FILE* stream_;
  std::array<Prefixes, kSlots> prefixes_;
  std::vector<std::string> lines_;
  std::vector<Rule> rules_;
  std::array<int64_t, kSlots> seen_{};
  int64_t calls_ = 0;
  int64_t refused_ = 0;
};
