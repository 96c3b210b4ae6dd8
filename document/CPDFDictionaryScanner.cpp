#include "document/CPDFDictionaryScanner.h"

#include "document/CPDFParser.h"

CPDFDictionaryScanner::CPDFDictionaryScanner(CPDFParser& parser, CPDFObject& owner,
                                             std::span<const CPDFDictionaryKey> keys)
    : source_(parser), owner_(owner), keys_(keys) {}

CPDFDictionaryScanner::CPDFDictionaryScanner(CPDFTokenSource& source, CPDFObject& owner,
                                             std::span<const CPDFDictionaryKey> keys)
    : source_(source), owner_(owner), keys_(keys) {}

bool CPDFDictionaryScanner::Tolerant() const { return source_.Tolerant(); }

int CPDFDictionaryScanner::Next() {
  if (failed_) return kFailed;
  if (ended_) return kEnd;
  for (;;) {
    const char* token = source_.NextToken();
    if (token == nullptr) {
      failed_ = true;
      owner_.FailFrom(source_);
      return kFailed;
    }
    token_ = token;
    if (token_ == end_) {
      ended_ = true;
      return kEnd;
    }
    const int key = Examine(token_);
    if (key == kOther && source_.Tolerant() && (token_ == "<<" || token_ == "[")) {
      // The value of a key nobody reads, passed over whole: a nested
      // dictionary must not end this one at its ">>".
      if (!PassOverNested()) return kFailed;
      continue;
    }
    if (key != kOther || reportOthers_) return key;
  }
}

bool CPDFDictionaryScanner::PassOverNested() {
  // A counter, not recursion: nesting costs no stack.
  uint64_t depth = 1;
  while (depth > 0) {
    const char* token = source_.NextToken();
    if (token == nullptr) {
      failed_ = true;
      owner_.FailFrom(source_);
      return false;
    }
    const std::string_view text = token;
    if (text == "<<" || text == "[") {
      ++depth;
    } else if (text == ">>" || text == "]") {
      --depth;
    }
  }
  return true;
}

int CPDFDictionaryScanner::Examine(std::string_view text) {
  for (size_t i = 0; i < keys_.size() && i < 64; ++i) {
    // Tolerant tokens are never glued names: keys match whole tokens only.
    const bool prefix = i < prefixCount_ && !source_.Tolerant();
    const std::string_view name = keys_[i].name;
    const bool match = prefix ? text.starts_with(name) : text == name;
    if (match && !((seenRows_ >> i) & 1u)) {
      seenRows_ |= uint64_t{1} << i;
      const int key = keys_[i].key;
      if (key >= 0 && key < 64) seenKeys_ |= uint64_t{1} << key;
      return key;
    }
  }
  return kOther;
}
