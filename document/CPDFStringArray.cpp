/*
 * Collects the token texts between an opening and a closing token, from the document parser or any
 * other token source. Both entry paths empty the list first and end in one collecting loop, which
 * passes each item to a sink: the object's own list or a visitor's callback. Only the document
 * parser's path follows a reference, saving the position and returning to it after a successful
 * collection.
 */
#include "document/CPDFStringArray.h"

#include <cstring>
#include <string_view>

#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"

CPDFStringArray::Sink CPDFStringArray::Keep() {
  return {this, [](void* array, std::string_view item) {
            std::vector<std::string>& items = static_cast<CPDFStringArray*>(array)->items_;
            // Skips the small reallocations while the first 32 items arrive.
            if (items.capacity() == 0) items.reserve(32);
            items.emplace_back(item);
          }};
}

bool CPDFStringArray::ReadTokenArray(CPDFParser& parser, const char* opening, const char* closing) {
  return Read(parser, opening, closing, Keep());
}

bool CPDFStringArray::Read(CPDFParser& parser, const char* opening, const char* closing, Sink sink) {
  Release();
  if (closing == nullptr || closing[0] == '%' || (opening != nullptr && opening[0] == '%')) {
    return Fail(PDFStatusInternal, "array-arguments");
  }
  CPDFParserState state;
  bool followed = false;
  if (parser.IsReferenceAhead()) {
    CPDFReference reference;
    if (!reference.ReadReference(parser)) return FailFrom(reference);
    // Saved once the reference is consumed, so restoring resumes just behind it.
    if (!parser.Save(state)) return FailFrom(parser);
    if (!parser.SeekToObject(reference)) return FailFrom(parser);
    followed = true;
  } else if (!parser.Ok()) {
    // No reference ahead can also mean that the look-ahead failed; the parser's status tells the
    // two apart.
    return FailFrom(parser);
  }
  // On failure the parser is not moved back, and items already handed to the sink stay there.
  if (!Collect(parser, opening, closing, sink)) return false;
  if (followed && !parser.Restore(state)) return FailFrom(parser);
  return true;
}

bool CPDFStringArray::ReadTokenArray(CPDFTokenSource& source, const char* opening, const char* closing) {
  Release();
  if (closing == nullptr || closing[0] == '%' || (opening != nullptr && opening[0] == '%')) {
    return Fail(PDFStatusInternal, "array-arguments");
  }
  return Collect(source, opening, closing, Keep());
}

bool CPDFStringArray::Collect(CPDFTokenSource& source, const char* opening, const char* closing, Sink sink) {
  // A content stream simply ends, where the document parser gives a reason:
  // an array the data end inside is malformed.
  auto ranOut = [&] { return source.Ok() ? Fail(PDFStatusSyntax, "array-unterminated") : FailFrom(source); };
  const char* token = source.NextToken();
  if (token == nullptr) return ranOut();
  std::string_view candidate = token;
  if (opening != nullptr) {
    const size_t openLength = std::strlen(opening);
    if (candidate.substr(0, openLength) != opening) return Fail(PDFStatusSyntax, "array-opening-missing");
    candidate.remove_prefix(openLength);
    // An opening may be glued to the first item: with "[", the token "[7" leaves "7", while "["
    // alone needs another token.
    if (candidate.empty()) {
      token = source.NextToken();
      if (token == nullptr) return ranOut();
      candidate = token;
    }
  }
  const std::string_view close = closing;
  for (;;) {
    if (candidate == close) return true;
    const size_t at = candidate.find(close);
    if (at != std::string_view::npos) {
      // The closing must end its token: "2]" gives 1 + 1 = 2, its size, and yields "2"; "2]3" has
      // size 3 and fails.
      if (at + close.size() != candidate.size()) return Fail(PDFStatusSyntax, "array-closing-glued");
      sink.take(sink.context, candidate.substr(0, at));
      return true;
    }
    // Handed over before the next read, which may invalidate the token's text.
    sink.take(sink.context, candidate);
    token = source.NextToken();
    if (token == nullptr) return ranOut();
    candidate = token;
  }
}
