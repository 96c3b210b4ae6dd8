// Objects of a document parsed once and shared by everything that names
// them: a font encoding or /Differences array referred to by thousands of
// fonts is read and held once, so memory follows the distinct objects, not
// the references. Each is found by its kind and reference. An object parsed
// at one nesting depth is handed out only at that depth or less, so a reader
// deeper down fails exactly as if it had parsed the object itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "document/CPDFReference.h"

enum class PDFSharedKind : int { FontEncoding, EncodingDifferences };

class CPDFSharedObjects {
 public:
  template <class T>
  std::shared_ptr<const T> Find(PDFSharedKind kind, const CPDFReference& reference, int nesting) const {
    auto it = objects_.find(Key(kind, reference));
    if (it == objects_.end() || nesting > it->second.nesting) return nullptr;
    return std::static_pointer_cast<const T>(it->second.object);
  }
  // The kind fixes the type: T must be the type every caller of that kind uses.
  template <class T>
  void Keep(PDFSharedKind kind, const CPDFReference& reference, int nesting, std::shared_ptr<const T> object) {
    Entry& entry = objects_[Key(kind, reference)];
    if (entry.object == nullptr || nesting > entry.nesting) entry = Entry{nesting, std::move(object)};
  }
  void Clear() { objects_.clear(); }

 private:
  struct Entry {
    int nesting = 0;
    std::shared_ptr<const void> object;
  };
  static std::pair<int, uint64_t> Key(PDFSharedKind kind, const CPDFReference& reference) {
    return {static_cast<int>(kind), (uint64_t{reference.Generation()} << 32) | reference.Number()};
  }
  std::map<std::pair<int, uint64_t>, Entry> objects_;
};
