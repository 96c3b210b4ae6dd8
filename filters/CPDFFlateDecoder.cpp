#include "filters/CPDFFlateDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "filters/CPDFDecodeOutput.h"

namespace {

// Ends the inflate stream on every path out of Decode.
class InflateStream {
 public:
  InflateStream() = default;
  ~InflateStream() {
    if (open_) inflateEnd(&stream_);
  }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  bool Open(const uint8_t* input, size_t length) {
    stream_.next_in = const_cast<Bytef*>(input);
    stream_.avail_in = static_cast<uInt>(length);
    open_ = inflateInit(&stream_) == Z_OK;
    return open_;
  }
  bool Close() {
    open_ = false;
    return inflateEnd(&stream_) == Z_OK;
  }
  z_stream& Stream() { return stream_; }

 private:
  z_stream stream_{};
  bool open_ = false;
};

// Deflate rarely expands text or images by less than this; the guess only
// reserves address space, the pages are touched as output arrives.
constexpr uint64_t kExpectedRatio = 8;
constexpr uint64_t kMaximumGuess = uint64_t{256} << 20;

}  // namespace

bool CPDFFlateDecoder::Decode(const uint8_t* input, size_t length, std::vector<uint8_t>& output) {
  if (input == nullptr || length == 0 || !output.empty() || length > UINT_MAX) return Fail(PDFStatusInternal);
  InflateStream inflater;
  if (!inflater.Open(input, length)) return Fail(PDFStatusBadData);
  z_stream& zs = inflater.Stream();

  CPDFDecodeOutput result;
  result.Expect(std::min(kMaximumGuess, uint64_t{length} * kExpectedRatio));
  for (;;) {
    if (result.Room() == 0) {
      if (result.Length() == result.Limit()) {
        // Full to the limit: any further byte is one too many.
        uint8_t probe = 0;
        zs.next_out = &probe;
        zs.avail_out = 1;
        const int code = inflate(&zs, Z_NO_FLUSH);
        if (code == Z_STREAM_END && zs.avail_out == 1) break;
        if (code == Z_NEED_DICT || code < 0) return Fail(PDFStatusBadData);
        return Fail(PDFStatusOutOfMemory);
      }
      if (!result.Reserve(1)) return FailFrom(result);
    }
    const uInt room = static_cast<uInt>(std::min<size_t>(result.Room(), UINT_MAX));
    zs.next_out = result.End();
    zs.avail_out = room;
    const int code = inflate(&zs, Z_NO_FLUSH);
    result.Advance(room - zs.avail_out);
    if (code == Z_STREAM_END) break;
    // Input used up before the end of the deflate data is Z_BUF_ERROR here.
    if (code == Z_NEED_DICT || code < 0) return Fail(PDFStatusBadData);
  }
  if (!inflater.Close()) return Fail(PDFStatusBadData);
  output = result.Take();
  return true;
}
