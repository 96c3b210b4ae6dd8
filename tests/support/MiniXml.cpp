/*
 * Parses a whole text into a tree of XmlElement by recursive descent. ParseXml creates a Reader,
 * whose one position moves forward through the text: prolog, root element, then trailing blanks
 * and comments. Element calls itself for children and CharData for attribute values and text. An
 * error is recorded once and passed up as null or false, and Document turns it into a message with
 * the byte position.
 */
#include "MiniXml.h"

#include <cstdint>

namespace {

class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  std::unique_ptr<XmlElement> Document(std::string* error) {
    SkipProlog();
    auto root = Element();
    SkipMisc();
    if (root && pos_ != s_.size()) Fail("content after the root element");
    if (!error_.empty()) {
      if (error != nullptr) *error = error_ + " at byte " + std::to_string(pos_);
      return nullptr;
    }
    return root;
  }

 private:
  bool Fail(const std::string& message) {
    // The first message wins, so callers may call Fail again on the way out without hiding the
    // cause. The false result lets a caller fail and return in one statement.
    if (error_.empty()) error_ = message;
    return false;
  }
  // compare stops at the end of the text, so a word cut off there gives false.
  bool At(const char* word) const { return s_.compare(pos_, std::char_traits<char>::length(word), word) == 0; }
  void SkipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) ++pos_;
  }
  void SkipTo(const char* end) {
    // Without the end mark the position goes to the end of the text; an open comment inside an
    // element then fails as an element that never ends.
    const size_t at = s_.find(end, pos_);
    pos_ = at == std::string::npos ? s_.size() : at + std::char_traits<char>::length(end);
  }
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (At("<!--")) {
        SkipTo("-->");
      } else if (At("<?")) {
        SkipTo("?>");
      } else {
        return;
      }
    }
  }
  void SkipProlog() {
    SkipMisc();
    if (At("<!DOCTYPE")) SkipTo(">");
    SkipMisc();
  }
  std::string Name() {
    const size_t start = pos_;
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '/' || c == '>' || c == '=') break;
      if (c == '<' || c == '"' || c == '&') break;
      ++pos_;
    }
    return s_.substr(start, pos_ - start);
  }
  // Character data up to `stop`, entities decoded; false on a bare "<" or "&".
  bool CharData(char stop, std::string& out) {
    // True also comes back at the end of the text, so callers must check the position to tell that
    // from finding stop.
    while (pos_ < s_.size() && s_[pos_] != stop) {
      const auto c = static_cast<unsigned char>(s_[pos_]);
      if (c == '<') return stop == '<' || Fail("'<' in an attribute");
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return Fail("control character");
      if (c != '&') {
        out += static_cast<char>(c);
        ++pos_;
        continue;
      }
      const size_t end = s_.find(';', pos_);
      // The distance from the ampersand to the semicolon is 5 for the quot entity and may be at
      // most 10. A semicolon further on is taken as unrelated and the ampersand as bare.
      if (end == std::string::npos || end - pos_ > 10) return Fail("bare '&'");
      const std::string entity = s_.substr(pos_ + 1, end - pos_ - 1);
      if (entity == "amp") {
        out += '&';
      } else if (entity == "lt") {
        out += '<';
      } else if (entity == "gt") {
        out += '>';
      } else if (entity == "quot") {
        out += '"';
      } else if (entity == "apos") {
        out += '\'';
      } else if (entity.size() > 1 && entity[0] == '#') {
        out += '?';  // character references are kept as a marker
      } else {
        return Fail("unknown entity &" + entity + ";");
      }
      pos_ = end + 1;
    }
    return true;
  }
  std::unique_ptr<XmlElement> Element() {
    if (!At("<")) {
      Fail("expected '<'");
      return nullptr;
    }
    ++pos_;
    auto element = std::make_unique<XmlElement>();
    element->name = Name();
    if (element->name.empty()) {
      Fail("element without a name");
      return nullptr;
    }
    for (;;) {
      SkipSpace();
      if (At("/>")) {
        pos_ += 2;
        return element;
      }
      if (At(">")) {
        ++pos_;
        break;
      }
      const std::string key = Name();
      SkipSpace();
      if (key.empty() || !At("=")) {
        Fail("malformed attribute");
        return nullptr;
      }
      ++pos_;
      SkipSpace();
      if (!At("\"") && !At("'")) {
        Fail("unquoted attribute");
        return nullptr;
      }
      const char quote = s_[pos_++];
      std::string value;
      if (!CharData(quote, value) || pos_ >= s_.size()) {
        Fail("attribute never ends");
        return nullptr;
      }
      ++pos_;
      if (!element->attributes.emplace(key, value).second) {
        Fail("repeated attribute " + key);
        return nullptr;
      }
    }
    for (;;) {
      // Text before and after a child is joined: with a, then a child, then b, the element's text
      // is ab.
      if (!CharData('<', element->text)) return nullptr;
      if (pos_ >= s_.size()) {
        Fail("element " + element->name + " never ends");
        return nullptr;
      }
      if (At("<!--")) {
        SkipTo("-->");
      } else if (At("</")) {
        pos_ += 2;
        const std::string end = Name();
        SkipSpace();
        if (end != element->name || !At(">")) {
          Fail("</" + end + "> closes <" + element->name + ">");
          return nullptr;
        }
        ++pos_;
        return element;
      } else {
        // Element expects the position on the opening bracket itself, so nothing is consumed
        // before the call.
        auto child = Element();
        if (!child) return nullptr;
        element->children.push_back(std::move(child));
      }
    }
  }

  // Only a reference: the text must outlive the reader, which holds because ParseXml uses the
  // reader within one expression.
  const std::string& s_;
  size_t pos_ = 0;
  std::string error_;
};

void Collect(const XmlElement& element, const std::string& name, std::vector<const XmlElement*>& out) {
  for (const auto& child : element.children) {
    // A match goes in before its own descendants, and the search continues below it, so nested
    // elements of the same name are found too. The pointers stay owned by the tree.
    if (child->name == name) out.push_back(child.get());
    Collect(*child, name, out);
  }
}

}  // namespace

std::vector<const XmlElement*> XmlElement::All(const std::string& elementName) const {
  std::vector<const XmlElement*> out;
  Collect(*this, elementName, out);
  return out;
}

std::unique_ptr<XmlElement> ParseXml(const std::string& text, std::string* error) {
  return Reader(text).Document(error);
}
