// Expected image samples computed by the tests themselves, and their digests
// in the form the recording host writes them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// "{length=N fnv1a64=H}" of the bytes, as docs/trace-format.md defines it.
inline std::string ImageDigest(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return "{length=" + std::to_string(bytes.size()) + " fnv1a64=" + hex + "}";
}

// The rows of an image in the opposite order: the bottom row first.
inline std::string BottomRowFirst(const std::string& topFirst, size_t rowLength) {
  std::string out;
  for (size_t end = topFirst.size(); end >= rowLength && rowLength > 0; end -= rowLength) {
    out += topFirst.substr(end - rowLength, rowLength);
  }
  return out;
}

// PNG filtering of rows as an encoder applies it: each row gets its tag byte
// and the differences to the predictor of the unfiltered neighbours.
inline std::string PngFilter(const std::string& raw, size_t rowLength, size_t bytesPerPixel,
                             const std::vector<int>& tags) {
  std::string out;
  const auto at = [&](size_t row, size_t column) -> int {
    return static_cast<unsigned char>(raw[row * rowLength + column]);
  };
  for (size_t row = 0; row * rowLength < raw.size(); ++row) {
    const int tag = tags[row % tags.size()];
    out.push_back(static_cast<char>(tag));
    for (size_t j = 0; j < rowLength; ++j) {
      const int left = j >= bytesPerPixel ? at(row, j - bytesPerPixel) : 0;
      const int up = row > 0 ? at(row - 1, j) : 0;
      const int upperLeft = row > 0 && j >= bytesPerPixel ? at(row - 1, j - bytesPerPixel) : 0;
      int predictor = 0;
      if (tag == 1) predictor = left;
      if (tag == 2) predictor = up;
      if (tag == 3) predictor = (left + up) / 2;
      if (tag == 4) {
        const int p = left + up - upperLeft;
        const int pa = p > left ? p - left : left - p;
        const int pb = p > up ? p - up : up - p;
        const int pc = p > upperLeft ? p - upperLeft : upperLeft - p;
        predictor = pa <= pb && pa <= pc ? left : (pb <= pc ? up : upperLeft);
      }
      out.push_back(static_cast<char>((at(row, j) - predictor) & 0xFF));
    }
  }
  return out;
}
