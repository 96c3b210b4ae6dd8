// Writes the sample document to the path given on the command line.
#include <cstdio>

#include "SampleDocument.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-sample OUTPUT.pdf\n");
    return 2;
  }
  const std::string bytes = BuildSampleDocument();
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
