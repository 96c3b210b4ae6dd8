#include "host/RecordingTarget.h"

#include "host/PDFTraceRecords.h"

RecordingTarget::RecordingTarget(PDFTraceFormat format, std::FILE* stream) : format_(format), stream_(stream) {}

std::string RecordingTarget::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

int32_t RecordingTarget::End(const char* operation, PDFTraceWriter& line, int32_t* cancel) {
  ++calls_;
  int64_t occurrence = ++seen_[operation];
  bool refuse = false;
  int32_t cancelWith = 0;
  for (const Refusal& rule : refusals_) {
    bool named = !rule.operation.empty();
    if (named && rule.operation != operation) continue;
    int64_t count = named ? occurrence : calls_;
    if (rule.occurrence != 0 && rule.occurrence != count) continue;
    refuse = true;
    if (rule.cancel != 0) cancelWith = rule.cancel;
  }
  if (refuse) {
    ++refused_;
    line.Key("refused").Int(1);
    if (cancel != nullptr && cancelWith != 0) {
      *cancel = cancelWith;
      line.Key("setCancel").Int(cancelWith);
    }
  }
  std::string text = line.Finish();
  if (stream_ != nullptr) {
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stream_);
  } else {
    lines_.push_back(std::move(text));
  }
  return refuse ? 0 : 1;
}

namespace {

// One argument, written by its type.
void Argument(PDFTraceWriter& out, int32_t value) { out.Int(value); }
void Argument(PDFTraceWriter& out, double value) { out.Double(value); }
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
int32_t RecordingTarget::Write(const char* operation, const std::array<const char*, sizeof...(Arguments)>& keys,
                               Arguments... arguments) {
  PDFTraceWriter line = Begin(operation);
  size_t at = 0;
  (Argument(line.Key(keys[at++]), arguments), ...);
  return End(operation, line);
}

int32_t RecordingTarget::Write(const char* operation, const std::array<const char*, 3>& keys, int32_t count,
                               const PDFFontInfo* fonts, int32_t* cancel) {
  PDFTraceWriter line = Begin(operation);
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
  return End(operation, line, cancel);
}

int32_t RecordingTarget::Write(const char* operation, const std::array<const char*, 3>& keys, int32_t count,
                               const double* lengths, int32_t phase) {
  PDFTraceWriter line = Begin(operation);
  line.Key(keys[0]).Int(count);
  line.Key(keys[1]);
  if (lengths == nullptr)
    line.Null();
  else
    line.Doubles(lengths, count);
  line.Key(keys[2]).Int(phase);
  return End(operation, line);
}

// The keys of an operation's arguments: its parameter names.
#define VEXPDF_KEYS(...) \
  __VA_OPT__(VEXPDF_KEYS_PICK(__VA_ARGS__, VEXPDF_KEYS3, VEXPDF_KEYS2, VEXPDF_KEYS1)(__VA_ARGS__))
#define VEXPDF_KEYS_PICK(a, b, c, which, ...) which
#define VEXPDF_KEYS1(a) #a
#define VEXPDF_KEYS2(a, b) #a, #b
#define VEXPDF_KEYS3(a, b, c) #a, #b, #c

#define VEXPDF_RECORD(slot, name, parameters, arguments) \
  int32_t RecordingTarget::name parameters { return Write(#name, {VEXPDF_KEYS arguments} VEXPDF_HOST_THEN arguments); }
VEXPDF_HOST_OPERATIONS(VEXPDF_RECORD)
#undef VEXPDF_RECORD
