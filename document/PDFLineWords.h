// Splits a line at spaces into its first few words, for the line-oriented
// readers of the header, the cross-reference sections and object headers.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

template <size_t N>
struct PDFLineWords {
  std::array<std::string_view, N> words{};
  size_t count = 0;

  explicit PDFLineWords(std::string_view line) {
    size_t i = 0;
    while (count < N) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\0')) ++i;
      if (i >= line.size()) break;
      size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\0') ++j;
      words[count++] = line.substr(i, j - i);
      i = j;
    }
  }
};
