// An XObject named in a page's /XObject resources: an image, a form or a
// PostScript fragment, chosen by its /Subtype.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/CPDFDictionary.h"

class CPDFImageXObject;
class CPDFPageResources;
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

// A form. Strict reading recognises it and reads nothing more: it is never
// played. The tolerant mode plays it, so it reads /Matrix, /BBox, /Resources
// and the decoded content.
class CPDFFormXObject final : public CPDFXObjectSubtype {
 public:
  CPDFFormXObject();
  ~CPDFFormXObject();
  bool Parse(CPDFParser& parser) override;
  PDFXObjectKind GetKind() const override { return PDFXObjectKind::Form; }

  // The rows a b 0, c d 0, e f 1; the identity when /Matrix is absent.
  const double (&Matrix() const)[9] { return matrix_; }
  // llx lly urx ury, normalised; false when /BBox was not given.
  bool HasBBox() const { return hasBBox_; }
  const double (&BBox() const)[4] { return bbox_; }
  // The form's own /Resources, or null: the caller's then serve.
  CPDFPageResources* Resources() const { return resources_.get(); }
  const std::vector<uint8_t>& Content() const { return content_; }

  // Reads a form's /Resources value, in place or by reference; failures are
  // left in owner.
  static bool ReadResources(CPDFParser& parser, CPDFObject& owner, std::unique_ptr<CPDFPageResources>& resources);

 private:
  double matrix_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double bbox_[4] = {0, 0, 0, 0};
  bool hasBBox_ = false;
  std::unique_ptr<CPDFPageResources> resources_;
  std::vector<uint8_t> content_;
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
  bool GetForm(CPDFFormXObject*& form);
  bool GetKind(PDFXObjectKind& kind);

 private:
  bool HasKind(PDFXObjectKind wanted, const char* reason);

  std::string name_;
  CPDFReference reference_;
  std::unique_ptr<CPDFXObjectSubtype> subtype_;
};
