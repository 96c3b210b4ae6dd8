#include "document/CPDFXRefRepair.h"

#include <array>
#include <string_view>

#include "document/PDFCharacterClasses.h"
#include "document/PDFLimits.h"

namespace {

bool IsRegular(char c) { return !PDFIsWhiteSpace(c) && !PDFIsDelimiter(c); }

// The words of the scan: runs of regular characters, names (the text after
// "/"), and single delimiters ("<<" and ">>" as one).
enum class Kind : uint8_t { None, Word, Name, Delimiter };

struct Token {
  Kind kind = Kind::None;
  int64_t offset = 0;
  std::string_view text;
  bool afterSpace = false;  // at the start of the file or after white space

  bool Is(Kind k, std::string_view t) const { return kind == k && text == t; }
  // A word of at most ten decimal digits within 32 bits.
  bool Integer(uint32_t& value) const {
    if (kind != Kind::Word || text.empty() || text.size() > 10) return false;
    uint64_t v = 0;
    for (const char c : text) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v > UINT32_MAX) return false;
    value = static_cast<uint32_t>(v);
    return true;
  }
};

// The view as the scan walks it.
class Bytes {
 public:
  Bytes(const uint8_t* bytes, uint64_t size)
      : p_(reinterpret_cast<const char*>(bytes)), n_(static_cast<int64_t>(size)) {}
  int64_t Size() const { return n_; }
  char At(int64_t i) const { return p_[i]; }
  // Past white space and comments from i.
  int64_t SkipSpace(int64_t i) const {
    while (i < n_) {
      if (PDFIsWhiteSpace(p_[i])) {
        ++i;
      } else if (p_[i] == '%') {
        while (i < n_ && p_[i] != '\r' && p_[i] != '\n') ++i;
      } else {
        break;
      }
    }
    return i;
  }
  bool StartsWith(int64_t i, std::string_view text) const {
    return i >= 0 && i <= n_ && static_cast<uint64_t>(n_ - i) >= text.size() &&
           std::string_view(p_ + i, text.size()) == text;
  }
  // The token that starts at i (not white space, not a comment); i moves past it.
  Token Next(int64_t& i) const {
    Token token;
    token.offset = i;
    token.afterSpace = i == 0 || PDFIsWhiteSpace(p_[i - 1]);
    int64_t j = i + 1;
    if (p_[i] == '/') {
      while (j < n_ && IsRegular(p_[j])) ++j;
      token.kind = Kind::Name;
      token.text = std::string_view(p_ + i + 1, static_cast<size_t>(j - i - 1));
    } else if (PDFIsDelimiter(p_[i])) {
      if ((p_[i] == '<' || p_[i] == '>') && j < n_ && p_[j] == p_[i]) ++j;
      token.kind = Kind::Delimiter;
      token.text = std::string_view(p_ + i, static_cast<size_t>(j - i));
    } else {
      while (j < n_ && IsRegular(p_[j])) ++j;
      token.kind = Kind::Word;
      token.text = std::string_view(p_ + i, static_cast<size_t>(j - i));
    }
    i = j;
    return token;
  }

 private:
  const char* p_;
  int64_t n_;
};

}  // namespace

bool CPDFXRefRepair::IsHeaderAt(const uint8_t* bytes, uint64_t size, int64_t offset, uint32_t number,
                                uint32_t generation) {
  const Bytes view(bytes, size);
  if (offset < 0 || offset >= view.Size()) return false;
  int64_t i = offset;
  Token words[3];
  for (Token& word : words) {
    i = view.SkipSpace(i);
    if (i >= view.Size()) return false;
    word = view.Next(i);
  }
  uint32_t n = 0;
  uint32_t g = 0;
  return words[0].Integer(n) && n == number && words[1].Integer(g) && g == generation && words[2].Is(Kind::Word, "obj");
}

bool CPDFXRefRepair::SaysCatalog(const uint8_t* bytes, uint64_t size) {
  const Bytes view(bytes, size);
  Token previous;
  for (int64_t i = view.SkipSpace(0); i < view.Size(); i = view.SkipSpace(i)) {
    const Token token = view.Next(i);
    if (token.Is(Kind::Name, "Catalog") && previous.Is(Kind::Name, "Type")) return true;
    previous = token;
  }
  return false;
}

bool CPDFXRefRepair::Scan(const uint8_t* bytes, uint64_t size) {
  const Bytes view(bytes, size);
  const int64_t n = view.Size();
  // The last four tokens, newest first: enough for "N G obj" and "/Length N G R".
  std::array<Token, 4> last{};
  bool inObject = false;
  CPDFReference object;      // the object whose header came last
  int64_t objectOffset = 0;  // and where its header began
  int64_t length = -1;       // its direct /Length, -1 when none or indirect
  int64_t xrefObject = -1;   // header of the last /Type /XRef object
  int64_t trailer = -1;
  for (int64_t i = view.SkipSpace(0); i < n; i = view.SkipSpace(i)) {
    for (size_t k = last.size() - 1; k > 0; --k) last[k] = last[k - 1];
    last[0] = view.Next(i);
    const Token& token = last[0];
    uint32_t number = 0;
    uint32_t generation = 0;
    if (token.kind == Kind::Word) {
      if (token.text == "obj" && last[2].afterSpace && last[2].Integer(number) && last[1].Integer(generation)) {
        // Object 0 is never an object, and a number past the file's size could
        // not be listed by any table a file of this size holds; nor, in a
        // table rebuilt here, one far past the objects found.
        const uint64_t limit = kPDFRepairEntriesBase + kPDFRepairEntriesPerObject * found_;
        if (number == 0 || number >= size || number >= limit) continue;
        if (number >= entries_.size()) entries_.resize(static_cast<size_t>(number) + 1);
        CPDFXRefEntry& entry = entries_[number];
        if (!entry.IsDefined()) ++found_;
        entry = {last[2].offset, generation, 'n'};
        inObject = true;
        object = CPDFReference(number, generation);
        objectOffset = last[2].offset;
        length = -1;
      } else if (token.text == "endobj") {
        inObject = false;
      } else if (token.text == "R" && last[3].Is(Kind::Name, "Length") && last[2].Integer(number) &&
                 last[1].Integer(generation)) {
        length = -1;
      } else if (token.text == "trailer" && token.afterSpace && view.StartsWith(view.SkipSpace(i), "<<")) {
        trailer = token.offset;
      } else if (token.text == "stream") {
        // The data begins after the end of line that follows the keyword.
        int64_t data = i;
        if (data < n && view.At(data) == '\r') ++data;
        if (data < n && view.At(data) == '\n') ++data;
        if (length >= 0 && length <= n - data && view.StartsWith(view.SkipSpace(data + length), "endstream")) {
          data += length;
        }
        i = data;
        length = -1;
        last = {};
      } else if (token.Integer(number) && last[1].Is(Kind::Name, "Length")) {
        length = number;
      }
    } else if (token.kind == Kind::Name && inObject && last[1].Is(Kind::Name, "Type")) {
      if (token.text == "Catalog") catalog_ = object;
      if (token.text == "XRef") xrefObject = objectOffset;
      if (token.text == "ObjStm") objectStreams_.push_back({object.Number(), objectOffset});
    }
  }
  if (found_ == 0) return Fail(PDFStatusSyntax, "repair-no-objects");
  if (xrefObject > trailer) {
    trailer_ = xrefObject;
    trailerIsStream_ = true;
  } else {
    trailer_ = trailer;
  }
  // A catalog stored in an object stream is found once the streams are read.
  if (trailer_ < 0 && catalog_.IsNull() && objectStreams_.empty()) return Fail(PDFStatusSyntax, "repair-no-catalog");
  return true;
}
