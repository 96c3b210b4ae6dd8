// An XObject named in a page's /XObject resources: an image, a form or a
// PostScript fragment, chosen by its /Subtype.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/CPDFDictionary.h"

class CPDFImageXObject;
class CPDFPostScriptXObject;

enum class PDFXObjectKind : int32_t { Image = 0, Form = 1, PostScript = 2 };

// What the three subtypes share: each reads the whole stream dictionary from
// the position where the XObject's dictionary began.
class CPDFXObjectSubtype : public CPDFObject {
 public:
  virtual ~CPDFXObjectSubtype() = default;
  virtual bool Parse(CPDFParser& parser) = 0;
  virtual PDFXObjectKind GetKind() const = 0;
};

// Forms are recognised but never played: nothing of them is read.
class CPDFFormXObject final : public CPDFXObjectSubtype {
 public:
  bool Parse(CPDFParser&) override { return true; }
  PDFXObjectKind GetKind() const override { return PDFXObjectKind::Form; }
};

// The decoded stream, handed to the host unchanged.
class CPDFPostScriptXObject final : public CPDFXObjectSubtype {
 public:
  bool Parse(CPDFParser& parser) override;
  PDFXObjectKind GetKind() const override { return PDFXObjectKind::PostScript; }
  // Points into this object's own bytes.
  bool GetPostScriptData(PDFPostScriptData* data);

 private:
  std::vector<uint8_t> data_;
};

class CPDFXObject final : public CPDFDictionary {
 public:
  CPDFXObject() = default;
  explicit CPDFXObject(std::string name, const CPDFReference& reference = CPDFReference())
      : name_(std::move(name)), reference_(reference) {}
  ~CPDFXObject();

  // Finds /Subtype, then lets the subtype read the dictionary from its start.
  bool Parse(CPDFParser& parser) override;

  const std::string& Name() const { return name_; }
  const CPDFReference& Reference() const { return reference_; }

  // The subtype of the wanted kind; another kind fails with 8, no subtype with 19.
  bool GetImage(CPDFImageXObject*& image);
  bool GetPostScript(CPDFPostScriptXObject*& postScript);
  bool GetKind(PDFXObjectKind& kind);

 private:
  bool HasKind(PDFXObjectKind wanted, const char* reason);

  std::string name_;
  CPDFReference reference_;
  std::unique_ptr<CPDFXObjectSubtype> subtype_;
};
