// Runs the content interpreter over raw content bytes. The bytes are split at
// the first 0xFF byte into two streams of one page, so state carried between
// streams is exercised too.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "content/CPDFContentInterpreter.h"
#include "host/DiscardingTarget.h"
#include "import/CVektraPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DiscardingTarget target;
  CVektraPlayer player(&target);
  CPDFContentInterpreter interpreter(&player, nullptr, nullptr, nullptr);
  if (!interpreter.Begin()) return 0;
  const void* cut = size == 0 ? nullptr : std::memchr(data, 0xFF, size);
  const size_t first = cut == nullptr ? size : static_cast<size_t>(static_cast<const uint8_t*>(cut) - data);
  if (interpreter.Run(data, first) && cut != nullptr) interpreter.Run(data + first + 1, size - first - 1);
  return 0;
}
