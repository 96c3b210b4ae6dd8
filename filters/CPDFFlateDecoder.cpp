#include "filters/CPDFFlateDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "filters/CPDFDecodeOutput.h"
#include "filters/PDFAdler32.h"

namespace {

// Ends the inflate stream on every path out of Decode. The Adler-32 sum is
// checked here rather than by zlib, whose sum takes a byte at a step; zlib
// still reads the sum's four bytes, so they are the last four it consumed,
// and a call that ends the data with a wrong sum fails as zlib's own check
// would fail it.
class InflateStream {
 public:
  InflateStream() = default;
  ~InflateStream() {
    if (open_) inflateEnd(&stream_);
  }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  bool Open(const uint8_t* input, size_t length) {
    input_ = input;
    stream_.next_in = const_cast<Bytef*>(input);
    stream_.avail_in = static_cast<uInt>(length);
    open_ = inflateInit(&stream_) == Z_OK;
    ownSum_ = open_ && inflateValidate(&stream_, 0) == Z_OK;
    return open_;
  }
  // One call of inflate into `room`; it produced size - RoomLeft() bytes.
  int Inflate(uint8_t* room, uInt size) {
    stream_.next_out = room;
    stream_.avail_out = size;
    int code = inflate(&stream_, Z_NO_FLUSH);
    if (ownSum_) {
      sum_ = PDFAdler32(sum_, room, size - stream_.avail_out);
      if (code == Z_STREAM_END && !SumMatches()) code = Z_DATA_ERROR;
    }
    return code;
  }
  uInt RoomLeft() const { return stream_.avail_out; }
  bool Close() {
    open_ = false;
    return inflateEnd(&stream_) == Z_OK;
  }

 private:
  bool SumMatches() const {
    const uint8_t* end = stream_.next_in;
    if (end - input_ < 4) return false;
    const uint32_t stored = uint32_t{end[-4]} << 24 | uint32_t{end[-3]} << 16 | uint32_t{end[-2]} << 8 | end[-1];
    return stored == sum_;
  }

  z_stream stream_{};
  const uint8_t* input_ = nullptr;
  uint32_t sum_ = 1;  // of the bytes produced so far
  bool ownSum_ = false;
  bool open_ = false;
};

// Output first goes into a list of pieces that grow geometrically and are
// joined once at the end: no piece is copied or zero-filled while decoding,
// and pieces are small enough for the allocator to recycle. A stream that
// outgrows the piece budget moves into one buffer with address space
// reserved ahead and continues there, so most of a large result is written
// only once.
constexpr size_t kFirstPiece = 64 * 1024;
constexpr size_t kLargestPiece = 4 * 1024 * 1024;
constexpr uint64_t kPieceBudget = 32 * 1024 * 1024;
constexpr uint64_t kExpectedRatio = 4;  // typical expansion of content and images

struct Piece {
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
  size_t used = 0;
};

}  // namespace

bool CPDFFlateDecoder::Decode(const uint8_t* input, size_t length, std::vector<uint8_t>& output) {
  if (input == nullptr || length == 0 || !output.empty() || length > UINT_MAX)
    return Fail(PDFStatusInternal, "decoder-arguments");
  InflateStream inflater;
  if (!inflater.Open(input, length)) return Fail(PDFStatusBadData, "flate-open");

  CPDFDecodeOutput large;  // used once the pieces are spent
  const uint64_t limit = large.Limit();
  std::vector<Piece> pieces;
  uint64_t total = 0;
  bool inPieces = true;
  for (;;) {
    uint8_t* room = nullptr;
    size_t roomSize = 0;
    if (inPieces && !pieces.empty() && pieces.back().used < pieces.back().size) {
      room = pieces.back().bytes.get() + pieces.back().used;
      roomSize = pieces.back().size - pieces.back().used;
    } else if (total == limit) {
      // Full to the limit: any further byte is one too many.
      uint8_t probe = 0;
      const int code = inflater.Inflate(&probe, 1);
      if (code == Z_STREAM_END && inflater.RoomLeft() == 1) break;
      if (code == Z_NEED_DICT || code < 0) return Fail(PDFStatusBadData, "flate-data");
      return Fail(PDFStatusOutOfMemory, "decode-limit");
    } else if (inPieces && total < kPieceBudget) {
      const uint64_t wanted = pieces.empty()
                                  ? std::clamp<uint64_t>(uint64_t{length} * kExpectedRatio, kFirstPiece, kLargestPiece)
                                  : std::min<uint64_t>(kLargestPiece, uint64_t{pieces.back().size} * 2);
      Piece piece;
      piece.size = static_cast<size_t>(std::min<uint64_t>(wanted, limit - total));
      piece.bytes.reset(new uint8_t[piece.size]);
      room = piece.bytes.get();
      roomSize = piece.size;
      pieces.push_back(std::move(piece));
    } else {
      if (inPieces) {
        inPieces = false;
        large.Expect(std::max(total * 2, uint64_t{length} * kExpectedRatio));
        for (const Piece& piece : pieces) {
          if (!large.Append(piece.bytes.get(), piece.used)) return FailFrom(large);
        }
        pieces.clear();
      }
      if (large.Room() == 0 && !large.Reserve(1)) return FailFrom(large);
      room = large.End();
      roomSize = large.Room();
    }
    const uInt avail = static_cast<uInt>(std::min<size_t>(roomSize, UINT_MAX));
    const int code = inflater.Inflate(room, avail);
    const size_t produced = avail - inflater.RoomLeft();
    total += produced;
    if (inPieces)
      pieces.back().used += produced;
    else
      large.Advance(produced);
    if (code == Z_STREAM_END) break;
    // Input used up before the end of the deflate data is Z_BUF_ERROR here.
    if (code == Z_NEED_DICT || code < 0) return Fail(PDFStatusBadData, "flate-data");
  }
  if (!inflater.Close()) return Fail(PDFStatusBadData, "flate-data");
  if (!inPieces) {
    output = large.Take();
    return true;
  }
  output.reserve(static_cast<size_t>(total));
  for (const Piece& piece : pieces) output.insert(output.end(), piece.bytes.get(), piece.bytes.get() + piece.used);
  return true;
}
