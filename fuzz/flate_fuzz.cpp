// Raw bytes into the Flate decoder. What it accepts, zlib with its own sum
// check accepts too, with the same bytes.
#include <zlib.h>

#include <vector>

#include "filters/CPDFFlateDecoder.h"
#include "fuzz/DecoderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDecoder<CPDFFlateDecoder>(data, size);
  CPDFFlateDecoder decoder;
  std::vector<uint8_t> output;
  if (!decoder.Decode(data, size, output)) return 0;
  std::vector<uint8_t> expected(output.size() + 1);
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return 0;
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = static_cast<uInt>(size);
  zs.next_out = expected.data();
  zs.avail_out = static_cast<uInt>(expected.size());
  const int code = inflate(&zs, Z_FINISH);
  const size_t produced = expected.size() - zs.avail_out;
  inflateEnd(&zs);
  expected.resize(produced);
  if (code != Z_STREAM_END || expected != output) __builtin_trap();
  return 0;
}
