// Runs the content interpreter over raw content bytes with a recording host, so
// every record the interpreter hands out is read in full. The bytes are split
// at the first 0xFF byte into two streams of one page, so state carried between
// streams is exercised too; the last byte before the cut picks the trace form.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "content/CPDFContentInterpreter.h"
#include "host/RecordingTarget.h"
#include "import/CVektraPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const void* cut = size == 0 ? nullptr : std::memchr(data, 0xFF, size);
  const size_t first = cut == nullptr ? size : static_cast<size_t>(static_cast<const uint8_t*>(cut) - data);
  const bool json = first > 0 && (data[first - 1] & 1) != 0;
  RecordingTarget target(json ? PDFTraceFormat::JsonLines : PDFTraceFormat::Text);
  CVektraPlayer player(&target);
  CPDFContentInterpreter interpreter(&player, nullptr, nullptr, nullptr);
  if (!interpreter.Begin()) return 0;
  if (interpreter.Run(data, first) && cut != nullptr) interpreter.Run(data + first + 1, size - first - 1);
  return 0;
}
