#include "document/CPDFPageTreeNode.h"

#include <cstring>
#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFPageList.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFStringArray.h"
#include "document/PDFLimits.h"
#include "document/PDFNumbers.h"
#include "import/CPDFPlatform.h"

namespace {

enum Key {
  kType,
  kKids,
  kCount,
  kParent,
  kMediaBox,
  kResources,
  kContents,
  kCropBox,
  kRotate,
  kThumb,
  kPieceInfo,
  kArtBox,
  kTrimBox,
  kBleedBox,
  kSeparationInfo,
};

constexpr CPDFDictionaryKey kKeys[] = {
    {"/Type", kType},         {"/Kids", kKids},           {"/Count", kCount},
    {"/Parent", kParent},     {"/MediaBox", kMediaBox},   {"/Resources", kResources},
    {"/Contents", kContents}, {"/CropBox", kCropBox},     {"/Rotate", kRotate},
    {"/Thumb", kThumb},       {"/PieceInfo", kPieceInfo}, {"/ArtBox", kArtBox},
    {"/TrimBox", kTrimBox},   {"/BleedBox", kBleedBox},   {"/SeparationInfo", kSeparationInfo},
};

bool ReadBox(CPDFParser& parser, CPDFObject& owner, std::unique_ptr<CPDFRectangle>& box) {
  box = std::make_unique<CPDFRectangle>();
  if (!box->Parse(parser)) return owner.FailFrom(*box);
  return true;
}

}  // namespace

bool CPDFPageTreeNode::Release() {
  count_ = 0;
  kids_.clear();
  page_.reset();
  reference_.Clear();
  return true;
}

bool CPDFPageTreeNode::ReadReferenceTriples(CPDFParser& parser, std::vector<CPDFReference>& out, bool allowEmpty) {
  CPDFStringArray items;
  if (!items.ReadTokenArray(parser, "[", "]")) return FailFrom(items);
  if (items.Count() % 3 != 0 || (!allowEmpty && items.Count() == 0))
    return Fail(PDFStatusSyntax, "references-not-triples");
  out.resize(items.Count() / 3);
  for (size_t i = 0; i < out.size(); ++i) {
    if (!out[i].SetFromText(items.Item(3 * i), items.Item(3 * i + 1), items.Item(3 * i + 2))) {
      return Fail(PDFStatusSyntax, "reference-malformed");
    }
  }
  return true;
}

bool CPDFPageTreeNode::ReadContents(CPDFParser& parser) {
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  if (!rest.empty() && rest[0] == '[') return ReadReferenceTriples(parser, page_->contents, false);
  CPDFReference reference;
  if (!reference.ReadReference(parser)) return FailFrom(reference);
  CPDFParserState state;
  if (!parser.Save(state)) return FailFrom(parser);
  if (!parser.SeekToObject(reference)) return FailFrom(parser);
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  if (!rest.empty() && rest[0] == '[') {
    if (!ReadReferenceTriples(parser, page_->contents, false)) return false;
  } else {
    page_->contents.assign(1, reference);
  }
  if (!parser.Restore(state)) return FailFrom(parser);
  return true;
}

bool CPDFPageTreeNode::ReadResources(CPDFParser& parser, CPDFPageList* pageList) {
  const bool isReference = parser.IsReferenceAhead();
  if (!isReference && !parser.Ok()) return FailFrom(parser);
  if (!isReference || pageList == nullptr) {
    page_->resources = std::make_shared<CPDFPageResources>();
    if (!page_->resources->Load(parser, LoadKind::Dictionary, isReference)) return FailFrom(*page_->resources);
    return true;
  }
  // Pages that name the same object share what was parsed from it.
  CPDFReference reference;
  if (!reference.ReadReference(parser)) return FailFrom(reference);
  page_->resources = pageList->SharedResources(reference, parser.Nesting());
  if (page_->resources != nullptr) return true;
  auto resources = std::make_shared<CPDFPageResources>();
  if (!resources->LoadFrom(parser, LoadKind::Dictionary, reference)) return FailFrom(*resources);
  pageList->ShareResources(reference, parser.Nesting(), resources);
  page_->resources = std::move(resources);
  return true;
}

bool CPDFPageTreeNode::Inherit(const CPDFPageTreeNode& parent, bool leaf) {
  const CPDFPage& from = *parent.page_;
  CPDFPage& page = *page_;
  if (page.mediaBox == nullptr) {
    if (from.mediaBox == nullptr) {
      if (leaf) return Fail(PDFStatusSyntax, "page-no-mediabox");
    } else {
      page.mediaBox = std::make_unique<CPDFRectangle>(*from.mediaBox);
    }
  }
  if (page.resources == nullptr) {
    if (from.resources == nullptr) {
      if (leaf) return Fail(PDFStatusSyntax, "page-no-resources");
    } else {
      page.resources = from.resources;
    }
  }
  if (page.cropBox == nullptr && from.cropBox != nullptr) page.cropBox = std::make_unique<CPDFRectangle>(*from.cropBox);
  return true;
}

bool CPDFPageTreeNode::WalkPageTree(const CPDFReference& reference, CPDFParser& parser, bool isRoot,
                                    CPDFPageTreeNode* parent, CPDFPageList* pageList, bool recurse) {
  Release();
  if (isRoot ? (parent != nullptr || pageList != nullptr) : (parent == nullptr || pageList == nullptr)) {
    return Fail(PDFStatusInternal, "page-tree-arguments");
  }
  if (!isRoot && parent->page_ == nullptr) return Fail(PDFStatusInternal, "page-tree-parent-without-page");
  page_ = std::make_unique<CPDFPage>();
  reference_ = reference;
  // Every level of the tree holds one level of nesting while its kids are walked.
  CPDFNestingGuard nesting(parser);
  if (!nesting.Entered()) return FailFrom(parser);
  CPDFParserState state;
  if (!parser.Save(state)) return FailFrom(parser);
  const uint64_t readBefore = parser.BytesRead();
  if (!parser.SeekToObject(reference)) return FailFrom(parser);
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (std::strcmp(token, "<<") != 0) return Fail(PDFStatusSyntax, "page-tree-node-not-dictionary");

  bool leaf = false;
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    switch (key) {
      case kType: {
        token = parser.NextToken();
        if (token == nullptr) return FailFrom(parser);
        if (std::strcmp(token, "/Page") == 0)
          leaf = true;
        else if (std::strcmp(token, "/Pages") != 0)
          return Fail(PDFStatusSyntax, "page-tree-node-type");
        break;
      }
      case kKids:
        if (!ReadReferenceTriples(parser, kids_, true)) return false;
        break;
      case kCount: {
        token = parser.NextToken();
        if (token == nullptr) return FailFrom(parser);
        count_ = PDFParseInt32(token);
        if (isRoot && count_ == 0) return Fail(PDFStatusSyntax, "root-count-zero");
        break;
      }
      case kParent: {
        if (isRoot) return Fail(PDFStatusSyntax, "root-has-parent");
        CPDFReference named;
        if (!named.ReadReference(parser)) return FailFrom(named);
        if (named.NotEquals(parent->reference_)) return Fail(PDFStatusSyntax, "parent-mismatch");
        break;
      }
      case kMediaBox:
        if (!ReadBox(parser, *this, page_->mediaBox)) return false;
        break;
      case kResources:
        if (!ReadResources(parser, pageList)) return false;
        break;
      case kContents:
        if (!ReadContents(parser)) return false;
        break;
      case kCropBox:
        if (!ReadBox(parser, *this, page_->cropBox)) return false;
        break;
      case kRotate: {
        token = parser.NextToken();
        if (token == nullptr) return FailFrom(parser);
        page_->rotate = PDFParseInt32(token);
        if (page_->rotate % 90 != 0) return Fail(PDFStatusSyntax, "rotate-not-multiple-of-90");
        break;
      }
      case kThumb:
        page_->thumb = std::make_unique<CPDFReference>();
        if (!page_->thumb->ReadReference(parser)) return Fail(PDFStatusSyntax, "thumb-not-reference");
        break;
      case kPieceInfo:
        page_->pieceInfo = std::make_unique<CPDFPieceInfo>();
        if (!page_->pieceInfo->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*page_->pieceInfo);
        break;
      case kArtBox:
      case kTrimBox:
      case kBleedBox:
        // Older files may carry anything under these keys; their values are passed over.
        if (parser.VersionAtLeast(1, 3)) {
          auto& box = key == kArtBox ? page_->artBox : key == kTrimBox ? page_->trimBox : page_->bleedBox;
          if (!ReadBox(parser, *this, box)) return false;
        }
        break;
      case kSeparationInfo:
        if (parser.VersionAtLeast(1, 3)) PDFDebugOutput("This page has SeparationInfo dictionary");
        break;
    }
  }
  if (scan.Failed()) return false;

  if (!scan.Seen(kType) || (!isRoot && !scan.Seen(kParent)))
    return Fail(PDFStatusSyntax, "page-tree-node-keys-missing");
  if (leaf ? scan.Seen(kKids) : !(scan.Seen(kKids) && scan.Seen(kCount)))
    return Fail(PDFStatusSyntax, "page-tree-kids-count");
  // The root must be a /Pages node: a leaf root would belong to no page list.
  if (isRoot && leaf) return Fail(PDFStatusSyntax, "page-as-root");
  if (!isRoot) {
    // Reading this node's dictionary, its kids and its contents is work the
    // file asks for each time a parent names the node. The bytes read include
    // objects the node refers to the first time they are read, such as a
    // /Resources dictionary that every page names.
    const uint64_t work =
        1 + (parser.BytesRead() - readBefore) + kids_.size() + page_->contents.size() + (leaf ? kPDFPageRecordWork : 0);
    if (!pageList->ChargeWork(work, parser.BudgetBytes())) return FailFrom(*pageList);
    if (!Inherit(*parent, leaf)) return false;
    if (!scan.Seen(kRotate) && parent->page_->rotate != 0) page_->rotate = parent->page_->rotate;
  }
  if (leaf) {
    if (page_->mediaBox == nullptr || page_->resources == nullptr)
      return Fail(PDFStatusSyntax, "page-no-mediabox-or-resources");
    if (!pageList->AddPage(std::move(page_))) return FailFrom(*pageList);
  } else if (recurse) {
    for (const CPDFReference& kidReference : kids_) {
      CPDFPageTreeNode kid;
      if (!kid.WalkPageTree(kidReference, parser, false, this, pageList, true)) return FailFrom(kid);
    }
  }
  if (!parser.Restore(state)) return FailFrom(parser);
  return true;
}
