/*
 * Turns each host operation into one trace line and an answer of 1 or 0. The operation list macro
 * expands twice here: into a table of names and keys, from which the constructor prepares the
 * fixed text of every line, and into the method bodies, which all forward to a Write overload.
 * Write asks Judge for the verdict, puts the arguments into out_ and finishes through End, except
 * that accepted lines for a stream can finish in Write itself. out_ is shared by all calls: with a
 * stream it gathers many lines until a flush, otherwise it is emptied after each line.
 */
#include "host/RecordingTarget.h"

#include <cstring>
#include <type_traits>

#include "host/PDFTraceRecords.h"

namespace {

// Stream lines are written in blocks of about this size.
constexpr size_t kBlockBytes = size_t{1} << 16;

// The keys of an operation's arguments: its parameter names.
#define VEXPDF_KEYS(...) \
  __VA_OPT__(VEXPDF_KEYS_PICK(__VA_ARGS__, VEXPDF_KEYS3, VEXPDF_KEYS2, VEXPDF_KEYS1)(__VA_ARGS__))
// Yields its fourth argument, so the number of keys put in front shifts the right macro into
// place: with one key the list is a, KEYS3, KEYS2, KEYS1 and KEYS1 is picked; with three keys it
// is KEYS3.
#define VEXPDF_KEYS_PICK(a, b, c, which, ...) which
#define VEXPDF_KEYS1(a) #a
#define VEXPDF_KEYS2(a, b) #a, #b
#define VEXPDF_KEYS3(a, b, c) #a, #b, #c

struct OperationText {
  const char* name;
  const char* keys[3];  // null past the last
};

// Rows follow the order of the operation list. The constructor and Refuse pair row i with
// kPDFHostOperationSlots[i], so both must keep the same order.
constexpr OperationText kOperations[] = {
#define VEXPDF_TEXT(slot, name, parameters, arguments) {#name, {VEXPDF_KEYS arguments}},
    VEXPDF_HOST_OPERATIONS(VEXPDF_TEXT)
#undef VEXPDF_TEXT
};

// The longest text before a value: a JSON line's opening with the first key,
// or a further key with its separator.
constexpr size_t LongestPrefix() {
  // Measures the JSON form, which is longer than the text form. ClosePath without keys gives 8 + 9
  // = 17; a further key of 5 letters gives 4 + 5 = 9.
  size_t longest = 0;
  for (const OperationText& operation : kOperations) {
    size_t size = std::string_view("{\"op\":\"\"").size() + std::string_view(operation.name).size();
    for (const char* key : operation.keys) {
      size += key == nullptr ? 0 : std::string_view(",\"\":").size() + std::string_view(key).size();
      longest = std::max(longest, size);
      // The opening counts only together with the first key; further keys are measured alone.
      size = 0;
    }
  }
  return longest;
}

// Arguments of these types are written straight into the line.
template <class T>
constexpr bool kDirect =
    std::is_same_v<T, int32_t> || std::is_same_v<T, double> || std::is_same_v<T, const PDFPoint*> ||
    std::is_same_v<T, const PDFMatrix*> || std::is_same_v<T, const PDFRect*>;

// The most bytes a value of each direct type may take, used to reserve the line. A type added to
// kDirect needs a size here too, since the fallback of 0 would reserve nothing for it.
template <class T>
constexpr size_t DirectBytes() {
  if constexpr (std::is_same_v<T, int32_t>) return PDFTraceWriter::kIntBytes;
  if constexpr (std::is_same_v<T, double>) return PDFTraceWriter::kDoubleBytes;
  if constexpr (std::is_same_v<T, const PDFPoint*>) return PDFTracePut::kPointBytes;
  if constexpr (std::is_same_v<T, const PDFMatrix*>) return PDFTracePut::kMatrixBytes;
  if constexpr (std::is_same_v<T, const PDFRect*>) return PDFTracePut::kRectBytes;
  return 0;
}

// The PutArgument overloads write at text and return the end of what they wrote, which is where
// the next prefix goes.
char* PutArgument(const PDFTraceWriter&, char* text, int32_t value) { return PDFTraceWriter::PutInt(text, value); }
char* PutArgument(const PDFTraceWriter& out, char* text, double value) { return out.PutDouble(text, value); }
char* PutArgument(const PDFTraceWriter& out, char* text, const PDFPoint* point) {
  return PDFTracePut::Point(out, text, point);
}
char* PutArgument(const PDFTraceWriter& out, char* text, const PDFMatrix* matrix) {
  return PDFTracePut::Matrix(out, text, matrix);
}
char* PutArgument(const PDFTraceWriter& out, char* text, const PDFRect* rect) {
  return PDFTracePut::Rect(out, text, rect);
}

// One argument of another type, written by its record's writer.
void Argument(PDFTraceWriter& out, const PDFFontInfo* font) { PDFTraceFont(out, font); }
void Argument(PDFTraceWriter& out, const PDFTextRun* run) { PDFTraceTextRun(out, run); }
void Argument(PDFTraceWriter& out, const PDFColor* color) { PDFTraceColor(out, color); }
void Argument(PDFTraceWriter& out, const PDFPaint* paint) { PDFTracePaint(out, paint); }
void Argument(PDFTraceWriter& out, const PDFImageInfo* image) { PDFTraceImage(out, image); }
void Argument(PDFTraceWriter& out, const PDFPostScriptData* data) { PDFTracePostScript(out, data); }

}  // namespace

RecordingTarget::RecordingTarget(PDFTraceFormat format, std::FILE* stream) : out_(format), stream_(stream) {
  static_assert(LongestPrefix() <= kPrefixBytes, "every text before a value fits a prefix");
  static_assert(std::size(kOperations) + 1 == kSlots);
  // A stream's text is flushed in blocks: the buffer holds one block and the
  // line that ends it.
  if (stream_ != nullptr) out_.ReserveTotal(kBlockBytes + kBlockBytes / 4);
  const bool json = out_.Json();
  for (size_t i = 0; i < kPDFHostOperationCount; ++i) {
    const OperationText& operation = kOperations[i];
    Prefixes& prefixes = prefixes_[static_cast<size_t>(kPDFHostOperationSlots[i])];
    for (size_t k = 0; k < kMaxArguments; ++k) {
      Prefix& prefix = prefixes[k];
      // Write copies all kPrefixBytes, not just size, so the tail needs defined contents as well.
      std::memset(prefix.text, 0, kPrefixBytes);
      prefix.size = 0;
      auto append = [&prefix](std::string_view text) {
        std::memcpy(prefix.text + prefix.size, text.data(), text.size());
        prefix.size += text.size();
      };
      // The name goes into the first prefix even when the operation has no arguments, as that
      // prefix is then the whole line up to its end.
      if (k == 0) {
        if (json) append("{\"op\":\"");
        append(operation.name);
        if (json) append("\"");
      }
      // For an operation Op with keys a and b, JSON gets {"op":"Op","a": and then ,"b": while text
      // gets Op a= and then b= after a space.
      if (const char* key = operation.keys[k]) {
        append(json ? ",\"" : " ");
        append(key);
        append(json ? "\":" : "=");
      }
    }
  }
}

// Resolves the name to a slot once, so that Judge compares only integers. An unknown name keeps -1
// and matches no call. Occurrences count from the target's first call, not from the moment the
// rule is added.
void RecordingTarget::Refuse(Refusal refusal) {
  int32_t slot = refusal.operation.empty() ? 0 : -1;
  for (size_t i = 0; i < kPDFHostOperationCount; ++i) {
    if (kOperations[i].name == refusal.operation) slot = kPDFHostOperationSlots[i];
  }
  rules_.push_back(Rule{std::move(refusal), slot});
}

void RecordingTarget::Flush() {
  if (stream_ == nullptr || out_.Text().empty()) return;
  const std::string_view text = out_.Text();
  std::fwrite(text.data(), 1, text.size(), stream_);
  out_.Clear();
}

std::string RecordingTarget::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

// Call it exactly once per operation, because it advances the counters. A rule for one operation
// with occurrence 2 hits that operation's second call; a rule with an empty name and occurrence 3
// hits the third call of any kind.
RecordingTarget::Verdict RecordingTarget::Judge(int32_t slot) {
  ++calls_;
  const int64_t occurrence = ++seen_[static_cast<size_t>(slot)];
  Verdict verdict;
  for (const Rule& rule : rules_) {
    const bool named = rule.slot != 0;
    if (named && rule.slot != slot) continue;
    const int64_t count = named ? occurrence : calls_;
    if (rule.refusal.occurrence != 0 && rule.refusal.occurrence != count) continue;
    verdict.refuse = true;
    // When several rules match, the last one with a nonzero cancel value decides; the call still
    // counts as one refusal.
    if (rule.refusal.cancel != 0) verdict.cancelWith = rule.refusal.cancel;
  }
  if (verdict.refuse) ++refused_;
  return verdict;
}

int32_t RecordingTarget::End(Verdict verdict, int32_t* cancel) {
  if (verdict.refuse) {
    out_.Key("refused").Int(1);
    if (cancel != nullptr && verdict.cancelWith != 0) {
      *cancel = verdict.cancelWith;
      out_.Key("setCancel").Int(verdict.cancelWith);
    }
  }
  if (stream_ != nullptr) {
    out_.EndLineBreak();
    if (out_.Text().size() >= kBlockBytes) Flush();
  } else {
    out_.EndLine();
    lines_.emplace_back(out_.Line());
    out_.Clear();
  }
  return verdict.refuse ? 0 : 1;
}

// The operation's name and keys are in its prepared prefixes.
template <class... Arguments>
int32_t RecordingTarget::Write(int32_t slot, std::string_view /*operation*/,
                               const std::array<std::string_view, sizeof...(Arguments)>& /*keys*/,
                               Arguments... arguments) {
  const Verdict verdict = Judge(slot);
  // An empty pack folds to true, so operations without arguments take this path too.
  if constexpr ((kDirect<Arguments> && ...)) {
    // Each prefix copy may write all kPrefixBytes; then the value; then "}\n".
    constexpr size_t kBytes =
        (sizeof...(Arguments) + 1) * kPrefixBytes + (size_t{0} + ... + DirectBytes<Arguments>()) + 2;
    const Prefixes& prefixes = prefixes_[static_cast<size_t>(slot)];
    auto put = [](char* text, const Prefix& prefix) {
      // Only size bytes count: after a prefix of size 10 the next value starts at byte 10 and
      // overwrites the surplus.
      std::memcpy(text, prefix.text, kPrefixBytes);
      return text + prefix.size;
    };
    // Everything below writes through a raw pointer, so kBytes must cover the worst case. Two
    // integers need 3 * 64 + 2 * kIntBytes + 2.
    char* text = out_.BeginDirectLine(kBytes);
    if constexpr (sizeof...(Arguments) == 0) {
      text = put(text, prefixes[0]);
    } else {
      // The comma fold runs left to right, which keeps each argument with its own prefix.
      size_t at = 0;
      ((text = PutArgument(out_, put(text, prefixes[at++]), arguments)), ...);
    }
    // Most lines are accepted and go to a stream: ended here.
    if (!verdict.refuse && stream_ != nullptr) {
      if (out_.Json()) *text++ = '}';
      *text++ = '\n';
      out_.EndDirectLine(text);
      if (out_.Text().size() >= kBlockBytes) Flush();
      return 1;
    }
    // The line stays open here, so that End can still add the refusal before closing it.
    out_.EndDirectLine(text);
  } else {
    // Records: one argument, written by its record's writer after the
    // line's prepared opening.
    static_assert(sizeof...(Arguments) == 1);
    const Prefix& prefix = prefixes_[static_cast<size_t>(slot)][0];
    char* text = out_.BeginDirectLine(kPrefixBytes);
    std::memcpy(text, prefix.text, kPrefixBytes);
    out_.EndDirectLine(text + prefix.size);
    out_.AfterDirectKey();
    (Argument(out_, arguments), ...);
  }
  return End(verdict);
}

int32_t RecordingTarget::Write(int32_t slot, std::string_view operation, const std::array<std::string_view, 3>& keys,
                               int32_t count, const PDFFontInfo* fonts, int32_t* cancel) {
  const Verdict verdict = Judge(slot);
  PDFTraceWriter& line = out_;
  line.BeginLine(operation);
  line.Key(keys[0]).Int(count);
  line.Key(keys[1]);
  if (fonts == nullptr) {
    line.Null();
  } else {
    line.BeginArray();
    for (int32_t i = 0; i < count; ++i) PDFTraceFont(line, &fonts[i]);
    line.EndArray();
  }
  line.Key(keys[2]);
  // Records the flag as the caller passed it; End may overwrite it afterwards.
  if (cancel == nullptr)
    line.Null();
  else
    line.Int(*cancel);
  return End(verdict, cancel);
}

int32_t RecordingTarget::Write(int32_t slot, std::string_view operation, const std::array<std::string_view, 3>& keys,
                               int32_t count, const double* lengths, int32_t phase) {
  const Verdict verdict = Judge(slot);
  PDFTraceWriter& line = out_;
  line.BeginLine(operation);
  line.Key(keys[0]).Int(count);
  line.Key(keys[1]);
  if (lengths == nullptr)
    line.Null();
  else
    line.Doubles(lengths, count);
  line.Key(keys[2]).Int(phase);
  return End(verdict);
}

// Keys and values come from the same argument list, so they cannot get out of step. The argument
// types select the Write overload.
#define VEXPDF_RECORD(slot, name, parameters, arguments)                           \
  int32_t RecordingTarget::name parameters {                                       \
    return Write(slot, #name, {VEXPDF_KEYS arguments} VEXPDF_HOST_THEN arguments); \
  }
VEXPDF_HOST_OPERATIONS(VEXPDF_RECORD)
#undef VEXPDF_RECORD
