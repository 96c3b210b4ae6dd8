// Imports a file through the export with the recording host and keeps the
// calls each page sends after its opening burst of default values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TracedImport {
  int32_t result = 0;
  int32_t status = 0;
  const char* reason = nullptr;     // the check that fired, or null
  std::vector<std::string> lines;   // every call
  std::vector<std::string> played;  // the calls between each page's opening burst and EndPage

  // Imports the bytes (written to a temporary file) or the file at path.
  // Calls named in refuse are answered 0 (every occurrence).
  static TracedImport OfBytes(const std::string& bytes, const std::vector<std::string>& refuse = {});
  static TracedImport OfFile(const std::string& path, const std::vector<std::string>& refuse = {});
  // The played calls whose line begins with prefix.
  std::vector<std::string> Matching(const std::string& prefix) const;
};
