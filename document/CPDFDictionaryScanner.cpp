#include "document/CPDFDictionaryScanner.h"

#include "document/CPDFParser.h"

CPDFDictionaryScanner::CPDFDictionaryScanner(CPDFParser& parser, CPDFObject& owner,
                                             std::initializer_list<std::string_view> keys)
    : source_(parser), owner_(owner), keys_(keys) {}

CPDFDictionaryScanner::CPDFDictionaryScanner(CPDFTokenSource& source, CPDFObject& owner,
                                             std::initializer_list<std::string_view> keys)
    : source_(source), owner_(owner), keys_(keys) {}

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
    if (key != kOther || reportOthers_) return key;
  }
}

int CPDFDictionaryScanner::Examine(std::string_view text) {
  for (size_t i = 0; i < keys_.size() && i < 64; ++i) {
    const bool match = i < prefixCount_ ? text.starts_with(keys_[i]) : text == keys_[i];
    if (match && !((seen_ >> i) & 1u)) {
      seen_ |= uint64_t{1} << i;
      return static_cast<int>(i);
    }
  }
  return kOther;
}
