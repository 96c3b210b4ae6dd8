/*
 * Implements each host operation by writing one trace line and answering 1, or 0 when a rule
 * refuses the call. The operation methods are generated from the shared operation list; each goes
 * through a Write overload, which puts the name and arguments in the writer, and then through End,
 * which counts the call, applies the rules and closes the line. Finished lines are either gathered
 * for the stream or copied into memory. Rules count calls from the start of recording, not from
 * when they were added.
 */
#include "host/RecordingTarget.h"

#include "host/PDFTraceRecords.h"

namespace {

// Stream lines are written in blocks of about this size.
constexpr size_t kBlockBytes = size_t{1} << 16;

// Built from the operation list, so a name's index here must pair with the same index in
// kPDFHostOperationSlots.
constexpr std::string_view kOperationNames[] = {
#define VEXPDF_NAME(slot, name, parameters, arguments) #name,
    VEXPDF_HOST_OPERATIONS(VEXPDF_NAME)
#undef VEXPDF_NAME
};

}  // namespace

RecordingTarget::RecordingTarget(PDFTraceFormat format, std::FILE* stream) : out_(format), stream_(stream) {}

void RecordingTarget::Refuse(Refusal refusal) {
  // An empty name gives slot 0, which matches every call. An unknown name stays at -1 and matches
  // none.
  int32_t slot = refusal.operation.empty() ? 0 : -1;
  for (size_t i = 0; i < kPDFHostOperationCount; ++i) {
    if (kOperationNames[i] == refusal.operation) slot = kPDFHostOperationSlots[i];
  }
  rules_.push_back(Rule{std::move(refusal), slot});
}

void RecordingTarget::Flush() {
  // Without a stream nothing is written, so the destructor can call this in either mode.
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

int32_t RecordingTarget::End(int32_t slot, int32_t* cancel) {
  ++calls_;
  // Named rules compare with this per-slot count, unnamed ones with the total. Occurrence 2 for
  // SetDash refuses the second SetDash whatever came between; with an empty name it refuses the
  // second call overall.
  const int64_t occurrence = ++seen_[static_cast<size_t>(slot)];
  bool refuse = false;
  int32_t cancelWith = 0;
  for (const Rule& rule : rules_) {
    const bool named = rule.slot != 0;
    if (named && rule.slot != slot) continue;
    const int64_t count = named ? occurrence : calls_;
    if (rule.refusal.occurrence != 0 && rule.refusal.occurrence != count) continue;
    refuse = true;
    // The loop goes through all rules, so among several matches the last one with a nonzero cancel
    // value wins.
    if (rule.refusal.cancel != 0) cancelWith = rule.refusal.cancel;
  }
  if (refuse) {
    ++refused_;
    // Added while the line is still open, so the mark follows the arguments as a key of the same
    // line.
    out_.Key("refused").Int(1);
    if (cancel != nullptr && cancelWith != 0) {
      *cancel = cancelWith;
      out_.Key("setCancel").Int(cancelWith);
    }
  }
  if (stream_ != nullptr) {
    out_.EndLineBreak();
    // Checked after the line break, so a block holds whole lines and may run past the limit by
    // part of the last one.
    if (out_.Text().size() >= kBlockBytes) Flush();
  } else {
    out_.EndLine();
    // Line is a view into the writer's buffer, so it is copied before Clear lets the next line
    // overwrite it.
    lines_.emplace_back(out_.Line());
    out_.Clear();
  }
  return refuse ? 0 : 1;
}

namespace {

// One argument, written by its type.
void Argument(PDFTraceWriter& out, int32_t value) { out.Int(value); }
void Argument(PDFTraceWriter& out, double value) { out.Double(value); }
// Record pointers go to their trace functions, which write null for a null pointer. A new argument
// type in the operation list needs an overload here.
void Argument(PDFTraceWriter& out, const PDFPoint* point) { PDFTracePoint(out, point); }
void Argument(PDFTraceWriter& out, const PDFMatrix* matrix) { PDFTraceMatrix(out, matrix); }
void Argument(PDFTraceWriter& out, const PDFRect* rect) { PDFTraceRect(out, rect); }
void Argument(PDFTraceWriter& out, const PDFFontInfo* font) { PDFTraceFont(out, font); }
void Argument(PDFTraceWriter& out, const PDFTextRun* run) { PDFTraceTextRun(out, run); }
void Argument(PDFTraceWriter& out, const PDFColor* color) { PDFTraceColor(out, color); }
void Argument(PDFTraceWriter& out, const PDFPaint* paint) { PDFTracePaint(out, paint); }
void Argument(PDFTraceWriter& out, const PDFImageInfo* image) { PDFTraceImage(out, image); }
void Argument(PDFTraceWriter& out, const PDFPostScriptData* data) { PDFTracePostScript(out, data); }

}  // namespace

template <class... Arguments>
int32_t RecordingTarget::Write(int32_t slot, std::string_view operation,
                               const std::array<std::string_view, sizeof...(Arguments)>& keys, Arguments... arguments) {
  PDFTraceWriter& line = out_;
  line.BeginLine(operation);
  // The comma fold below runs from left to right, so each key meets the argument at the same
  // position.
  size_t at = 0;
  (Argument(line.Key(keys[at++]), arguments), ...);
  return End(slot);
}

// The cancel flag is written before End runs, so the line shows the value on entry; a value set by
// a refusal appears later under setCancel.
int32_t RecordingTarget::Write(int32_t slot, std::string_view operation, const std::array<std::string_view, 3>& keys,
                               int32_t count, const PDFFontInfo* fonts, int32_t* cancel) {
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
  if (cancel == nullptr)
    line.Null();
  else
    line.Int(*cancel);
  return End(slot, cancel);
}

int32_t RecordingTarget::Write(int32_t slot, std::string_view operation, const std::array<std::string_view, 3>& keys,
                               int32_t count, const double* lengths, int32_t phase) {
  PDFTraceWriter& line = out_;
  line.BeginLine(operation);
  line.Key(keys[0]).Int(count);
  line.Key(keys[1]);
  // Tested here because Doubles would write an empty array for a null pointer with count 0.
  if (lengths == nullptr)
    line.Null();
  else
    line.Doubles(lengths, count);
  line.Key(keys[2]).Int(phase);
  return End(slot);
}

// The keys of an operation's arguments: its parameter names.
#define VEXPDF_KEYS(...) \
  __VA_OPT__(VEXPDF_KEYS_PICK(__VA_ARGS__, VEXPDF_KEYS3, VEXPDF_KEYS2, VEXPDF_KEYS1)(__VA_ARGS__))
// Yields its fourth argument. Two names push VEXPDF_KEYS2 into that place, one name VEXPDF_KEYS1,
// so three names are the most it can handle.
#define VEXPDF_KEYS_PICK(a, b, c, which, ...) which
#define VEXPDF_KEYS1(a) #a
#define VEXPDF_KEYS2(a, b) #a, #b
#define VEXPDF_KEYS3(a, b, c) #a, #b, #c

// For DeclareFonts and SetDash the argument types match a plain Write exactly, and overload
// resolution prefers that to the template.
#define VEXPDF_RECORD(slot, name, parameters, arguments)                           \
  int32_t RecordingTarget::name parameters {                                       \
    return Write(slot, #name, {VEXPDF_KEYS arguments} VEXPDF_HOST_THEN arguments); \
  }
VEXPDF_HOST_OPERATIONS(VEXPDF_RECORD)
#undef VEXPDF_RECORD
