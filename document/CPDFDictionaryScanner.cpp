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
  if (valueAhead_) {
    valueAhead_ = false;
    // The caller took nothing after the key it was given: the key's value is
    // still ahead and goes with it.
    if (source_.Progress() == progressAtKey_ && !PassOverValue()) return failed_ ? kFailed : kEnd;
  }
  for (;;) {
    if (!ReadToken()) return kFailed;
    if (token_ == end_) {
      ended_ = true;
      return kEnd;
    }
    const bool first = !started_;
    started_ = true;
    // In the tolerant mode a first "<<" is the dictionary's own opening,
    // left to the scan by its reader (a CIE space inside its array), not a
    // nested value to pass over: a key comes before any value.
    if (first && token_ == "<<" && source_.Tolerant()) continue;
    const int key = Examine(token_);
    if (!source_.Tolerant()) {
      if (key != kOther || reportOthers_) return key;
      continue;
    }
    // Tolerant: keys and values alternate, so a value is never taken for a
    // key, even when it is a name that is one (/Type /Page).
    if (key != kOther) return ValueAhead(key);
    if (token_ == "<<" || token_ == "[") {
      // A stray value (behind a value read short), passed over whole: a
      // nested dictionary must not end this one at its ">>".
      if (!PassOverNested()) return kFailed;
      continue;
    }
    if (token_.starts_with('/')) {
      // A key nobody reads (or one read already): its value goes with it.
      if (reportOthers_) return ValueAhead(kOther);
      if (!PassOverValue()) return failed_ ? kFailed : kEnd;
      continue;
    }
    if (reportOthers_) return kOther;
  }
}

bool CPDFDictionaryScanner::ReadToken() {
  const char* token = source_.NextToken();
  if (token == nullptr) {
    failed_ = true;
    owner_.FailFrom(source_);
    return false;
  }
  token_ = token;
  return true;
}

int CPDFDictionaryScanner::ValueAhead(int key) {
  valueAhead_ = true;
  progressAtKey_ = source_.Progress();
  return key;
}

bool CPDFDictionaryScanner::PassOverValue() {
  if (!ReadToken()) return false;
  // A key without a value at the end of the dictionary.
  if (token_ == end_) {
    ended_ = true;
    return false;
  }
  // A reference's generation and "R" are passed over as stray tokens.
  if (token_ == "<<" || token_ == "[") return PassOverNested();
  return true;
}

bool CPDFDictionaryScanner::PassOverNested() {
  // A counter, not recursion: nesting costs no stack.
  uint64_t depth = 1;
  while (depth > 0) {
    if (!ReadToken()) return false;
    if (token_ == "<<" || token_ == "[") {
      ++depth;
    } else if (token_ == ">>" || token_ == "]") {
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
