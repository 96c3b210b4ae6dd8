// Finding where a string token ends, for the tolerant readers of files and of
// content streams: a literal string closes at the ")" that balances its "(",
// a backslash escaping the byte after it; a hexadecimal string at its first
// ">". The bytes may arrive in pieces (the lines of a file): the state
// carries over from one piece to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class PDFStringEnd {
 public:
  // Starts after the opening "(" or "<".
  explicit PDFStringEnd(bool hex) : hex_(hex) {}

  // The number of bytes of `bytes` up to and including the closing byte, or
  // npos when the string goes on past them (all of them belong to it).
  size_t Scan(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (hex_) {
        if (c == '>') return i + 1;
      } else if (escaped_) {
        escaped_ = false;
      } else if (c == '\\') {
        escaped_ = true;
      } else if (c == '(') {
        ++depth_;
      } else if (c == ')' && --depth_ == 0) {
        return i + 1;
      }
    }
    return npos;
  }

  // A line end the caller keeps out of the pieces: a backslash before it
  // escapes the line end, not the next line's first byte.
  void LineEnd() { escaped_ = false; }

  static constexpr size_t npos = static_cast<size_t>(-1);

 private:
  bool hex_;
  bool escaped_ = false;
  uint64_t depth_ = 1;
};
