#include "filters/PDFAdler32.h"

#if defined(__SSE2__)
#  include <emmintrin.h>
#else
#  include <zlib.h>

#  include <climits>
#endif

#if defined(__SSE2__)

namespace {

constexpr uint32_t kBase = 65521;
// The bytes one step of sums may take before the lane sums could overflow;
// zlib's own bound, rounded down to whole 16-byte blocks.
constexpr size_t kRun = 5552 / 16 * 16;

uint32_t LaneSum(__m128i v) {
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}

}  // namespace

uint32_t PDFAdler32(uint32_t adler, const uint8_t* data, size_t length) {
  uint32_t a = adler & 0xffff;
  uint32_t b = adler >> 16;
  const __m128i zero = _mm_setzero_si128();
  // Weights of the bytes of a block in b: the first byte is added 16 times.
  const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
  const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
  while (length >= 16) {
    const size_t run = length < kRun ? length / 16 * 16 : kRun;
    __m128i sums = zero;      // a's growth, by lane
    __m128i earlier = zero;   // the sums before each block, added up
    __m128i weighted = zero;  // each byte times its place in its block
    for (const uint8_t* end = data + run; data != end; data += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
      earlier = _mm_add_epi32(earlier, sums);
      sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), firstWeights));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), lastWeights));
    }
    const uint64_t grownB = b + uint64_t{a} * run + 16 * uint64_t{LaneSum(earlier)} + LaneSum(weighted);
    a = static_cast<uint32_t>((a + uint64_t{LaneSum(sums)}) % kBase);
    b = static_cast<uint32_t>(grownB % kBase);
    length -= run;
  }
  for (size_t i = 0; i < length; ++i) {
    a += data[i];
    b += a;
  }
  return (b % kBase) << 16 | a % kBase;
}

#else

uint32_t PDFAdler32(uint32_t adler, const uint8_t* data, size_t length) {
  uLong sum = adler;
  while (length > 0) {
    const uInt step = length > UINT_MAX ? UINT_MAX : static_cast<uInt>(length);
    sum = adler32(sum, data, step);
    data += step;
    length -= step;
  }
  return static_cast<uint32_t>(sum);
}

#endif
