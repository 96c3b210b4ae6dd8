// A small classic PDF file around fuzzed object bodies: objects numbered from
// 1 in order, a cross-reference table computed from the bytes written, and a
// trailer with /Size and the given further keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::string PDFFuzzDocument(const std::vector<std::string>& bodies, const std::string& trailerKeys) {
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3 fuzzed document, padded past the minimum file size\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const size_t xref = out.size();
  out += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " " + trailerKeys + " >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

// Object bodies cut from fuzzed bytes at NUL bytes: `count` bodies, the
// missing ones "<< >>" (NUL bytes past the last body stay in it).
inline std::vector<std::string> PDFFuzzBodies(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> bodies(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && bodies.size() < count)
      bodies.emplace_back();
    else
      bodies.back().push_back(static_cast<char>(data[i]));
  }
  while (bodies.size() < count) bodies.emplace_back("<< >>");
  return bodies;
}
