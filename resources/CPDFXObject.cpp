/*
 * Works out which kind of XObject a dictionary describes and hands the reading to a matching
 * subtype object. Parse passes over the dictionary twice: once to find /Subtype, then again from
 * the saved start, when the subtype reads it. The typed getters depend on that first step, since
 * they check the kind before casting the one owned pointer.
 */
#include "resources/CPDFXObject.h"

#include <string_view>

#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "filters/CPDFStreamDictionary.h"
#include "resources/CPDFImageXObject.h"
#include "resources/PDFTypeKey.h"

CPDFXObject::~CPDFXObject() = default;

bool CPDFXObject::Parse(CPDFParser& parser) {
  CPDFParserState start;
  if (!parser.Save(start)) return FailFrom(parser);
  bool found = false;
  if (parser.Tolerant()) {
    if (!PDFFindOwnKey(parser, *this, "/Subtype", found)) return false;
    if (!found) return Fail(PDFStatusSyntax, "xobject-no-subtype");
  }
  // Only strict reading enters this loop, as the tolerant search has either set found or returned.
  // Both ways leave the parser just before the value of /Subtype.
  while (!found) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    const std::string_view text = token;
    if (text == "endobj") return Fail(PDFStatusSyntax, "xobject-no-subtype");
    if (text == "/Subtype") break;
  }
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  const std::string_view subtype = token;
  if (subtype == "/Image")
    subtype_ = std::make_unique<CPDFImageXObject>();
  else if (subtype == "/Form")
    subtype_ = std::make_unique<CPDFFormXObject>();
  else if (subtype == "/PS")
    subtype_ = std::make_unique<CPDFPostScriptXObject>();
  else
    return Fail(PDFStatusSyntax, "xobject-subtype");
  // The subtype expects the dictionary from its beginning, so the search must be undone before it
  // parses.
  if (!parser.Restore(start)) return FailFrom(parser);
  if (!subtype_->Parse(parser)) return FailFrom(*subtype_);
  return true;
}

bool CPDFXObject::GetKind(PDFXObjectKind& kind) {
  if (subtype_ == nullptr) return Fail(PDFStatusInternal, "xobject-unparsed");
  kind = subtype_->GetKind();
  return true;
}

bool CPDFXObject::HasKind(PDFXObjectKind wanted, const char* reason) {
  PDFXObjectKind kind{};
  if (!GetKind(kind)) return false;
  // A kind that differs is a syntax error with the caller's reason; a missing subtype keeps the
  // internal error set by GetKind.
  return kind == wanted || Fail(PDFStatusSyntax, reason);
}

bool CPDFXObject::GetImage(CPDFImageXObject*& image) {
  // Cleared first, so a failed call leaves null and not an old pointer. On success the pointer is
  // borrowed: this XObject still owns the image.
  image = nullptr;
  if (!HasKind(PDFXObjectKind::Image, "xobject-not-image")) return false;
  image = static_cast<CPDFImageXObject*>(subtype_.get());
  return true;
}

bool CPDFXObject::GetForm(CPDFFormXObject*& form) {
  form = nullptr;
  if (!HasKind(PDFXObjectKind::Form, "xobject-not-form")) return false;
  form = static_cast<CPDFFormXObject*>(subtype_.get());
  return true;
}

bool CPDFXObject::GetPostScript(CPDFPostScriptXObject*& postScript) {
  postScript = nullptr;
  if (!HasKind(PDFXObjectKind::PostScript, "xobject-not-postscript")) return false;
  postScript = static_cast<CPDFPostScriptXObject*>(subtype_.get());
  return true;
}

bool CPDFPostScriptXObject::Parse(CPDFParser& parser) {
  CPDFStreamDictionary stream;
  if (!stream.Parse(parser)) return FailFrom(stream);
  if (stream.Data().Size() == 0) return Fail(PDFStatusSyntax, "postscript-empty");
  // The bytes must outlive the local stream dictionary, because GetPostScriptData hands out a
  // pointer into data_.
  data_ = stream.Data().Detach();
  return true;
}

bool CPDFPostScriptXObject::GetPostScriptData(PDFPostScriptData* data) {
  if (data == nullptr) return Fail(PDFStatusInternal, "postscript-no-record");
  data->length = static_cast<int32_t>(data_.size());
  data->data = data_.data();
  return true;
}
