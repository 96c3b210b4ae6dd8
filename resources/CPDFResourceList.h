// A document-wide list of resource objects of one kind. It owns the objects
// and finds each by the reference it was loaded from in constant time, so a
// resource named by many pages is parsed once.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "document/CPDFDictionary.h"

class CPDFParser;

template <class T>
class CPDFResourceList : public CPDFObject {
 public:
  size_t Count() const { return objects_.size(); }
  // The object at index, or null past the count.
  T* At(size_t index) const { return index < objects_.size() ? objects_[index].get() : nullptr; }

  // The index of the object loaded from reference, or -1.
  int64_t IndexOf(const CPDFReference& reference) const {
    auto it = byReference_.find(Key(reference));
    return it == byReference_.end() ? -1 : it->second;
  }

  // Takes the object into the list; a non-empty reference makes it findable.
  // Objects written in place arrive shared with the page entries that held them.
  bool Append(std::shared_ptr<T> object, const CPDFReference& reference, int32_t& index) {
    if (object == nullptr) return Fail(PDFStatusInternal, "null-argument");
    if (objects_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
      return Fail(PDFStatusOutOfMemory, "resource-list-full");
    }
    index = static_cast<int32_t>(objects_.size());
    objects_.push_back(std::move(object));
    if (!reference.IsNull()) byReference_.emplace(Key(reference), index);
    return true;
  }

  // The index of the object loaded from reference, loading it as the given
  // kind on first use.
  bool FindOrLoad(CPDFParser& parser, LoadKind kind, const CPDFReference& reference, int32_t& index) {
    if (reference.IsNull()) return Fail(PDFStatusInternal, "resource-no-reference");
    const int64_t found = IndexOf(reference);
    if (found >= 0) {
      index = static_cast<int32_t>(found);
      return true;
    }
    auto object = std::make_shared<T>();
    if (!object->LoadFrom(parser, kind, reference)) return FailFrom(*object);
    return Append(std::move(object), reference, index);
  }

 private:
  // The object number goes in the low bits: a 32-bit std::hash keeps only
  // those, and generations are nearly always 0.
  static uint64_t Key(const CPDFReference& reference) {
    return (uint64_t{reference.Generation()} << 32) | reference.Number();
  }

  std::vector<std::shared_ptr<T>> objects_;
  std::unordered_map<uint64_t, int32_t> byReference_;
};
