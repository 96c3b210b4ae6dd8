/*
 * Reads a node of the page tree and then its kids depth first, so leaves reach the page list in
 * document order. WalkPageTree reads the node's dictionary into a page record, checks the keys
 * once all are known, charges the work and fills gaps from the parent's record; then it hands the
 * record to the list or walks the kids. A parent has inherited before its kids are walked, so
 * looking one level up is enough. All levels share one parser, and a successful walk puts it back
 * where it stood.
 */
#include "document/CPDFPageTreeNode.h"

#include <cstring>
#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFPageList.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFStringArray.h"
#include "document/CPDFUnreadValue.h"
#include "document/PDFLimits.h"
#include "document/PDFNumbers.h"
#include "import/CPDFPlatform.h"

namespace {

// The values start at 0 because the scan loop takes a negative result as its end. A new key needs
// a value here, a row in kKeys and a case in WalkPageTree.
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

// The failure is copied to the owner, since callers return false without looking at the box again.
bool ReadBox(CPDFParser& parser, CPDFObject& owner, std::unique_ptr<CPDFRectangle>& box) {
  box = std::make_unique<CPDFRectangle>();
  if (!box->Parse(parser)) return owner.FailFrom(*box);
  return true;
}

}  // namespace

// Leaves page_ null, which WalkPageTree tests to refuse a parent that holds no record.
bool CPDFPageTreeNode::Release() {
  count_ = 0;
  kids_.clear();
  kidsInPlace_.clear();
  page_.reset();
  reference_.Clear();
  return true;
}

// Collects tokens in threes: "[3 0 R 7 0 R]" counts six tokens and appends two references. The
// callback cannot stop the visit, so it sets a flag and the result is judged afterwards.
template <class Id>
bool CPDFPageTreeNode::ReadReferenceTriples(CPDFParser& parser, std::vector<Id>& out, bool allowEmpty) {
  // Each triple is turned into a reference as it is read, so a long array is
  // held as its references, never as its token texts. The array is read to
  // its end before a count or a malformed triple is reported.
  out.clear();
  CPDFStringArray items;
  std::string number;
  std::string generation;
  std::string keyword;
  size_t count = 0;
  bool malformed = false;
  const bool read = items.VisitTokenArray(parser, "[", "]", [&](std::string_view item) {
    switch (count++ % 3) {
      case 0:
        number.assign(item);
        return;
      case 1:
        generation.assign(item);
        return;
    }
    keyword.assign(item);
    CPDFReference reference;
    // Once one triple is malformed, later ones are neither parsed nor appended, though their
    // tokens still count.
    if (malformed || !reference.SetFromText(number.c_str(), generation.c_str(), keyword.c_str())) {
      malformed = true;
      return;
    }
    out.push_back(Id{reference.Number(), reference.Generation()});
  });
  if (!read) return FailFrom(items);
  // An empty array passes the remainder test, so allowEmpty alone decides it: /Kids may be empty,
  // a /Contents array may not. A bad count is reported ahead of a malformed triple.
  if (count % 3 != 0 || (!allowEmpty && count == 0)) return Fail(PDFStatusSyntax, "references-not-triples");
  if (malformed) return Fail(PDFStatusSyntax, "reference-malformed");
  return true;
}

// Accepts references and dictionaries mixed in one array. kids_ and kidsInPlace_ run in parallel
// by index, and a dictionary leaves a saved parser position in the second.
bool CPDFPageTreeNode::ReadTolerantKids(CPDFParser& parser) {
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  // An array given by reference holds references only.
  if (rest.empty() || rest[0] != '[') return ReadReferenceTriples(parser, kids_, true);
  if (parser.NextToken() == nullptr) return FailFrom(parser);
  for (;;) {
    if (!parser.PeekToken(rest)) return FailFrom(parser);
    if (!rest.empty() && rest[0] == ']') {
      if (parser.NextToken() == nullptr) return FailFrom(parser);
      return true;
    }
    if (rest.substr(0, 2) == "<<") {
      // Read when the kids are walked; passed over now.
      auto at = std::make_unique<CPDFParserState>();
      // The position is saved before "<<" is consumed, because WalkPageTree expects to read that
      // token first after restoring it.
      if (!parser.Save(*at) || parser.NextToken() == nullptr) return FailFrom(parser);
      if (!CPDFUnreadValue::PassOverNested(parser, *this, false, 1)) return false;
      // Pads with nulls for the references met since the last dictionary. For two references and
      // then a dictionary, the size becomes 2 and the position lands at index 2, matching the
      // blank entry added to kids_ below.
      kidsInPlace_.resize(kids_.size());
      kidsInPlace_.push_back(std::move(at));
      kids_.emplace_back();
      continue;
    }
    CPDFReference kid;
    if (!kid.ReadReference(parser)) return FailFrom(kid);
    kids_.push_back({kid.Number(), kid.Generation()});
  }
}

// Takes an array of references, a reference to such an array, or a reference to a single stream.
// The last two look alike until the object itself is opened.
bool CPDFPageTreeNode::ReadContents(CPDFParser& parser) {
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  if (!rest.empty() && rest[0] == '[') return ReadReferenceTriples(parser, page_->contents, false);
  CPDFReference reference;
  if (!reference.ReadReference(parser)) return FailFrom(reference);
  CPDFParserState state;
  // Saved after the reference has been read, so that restoring resumes at the next key of the
  // node's dictionary.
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

// The root comes without a page list and parses its own dictionary; so does a node whose
// dictionary is written directly. Their descendants can still share the result through Inherit.
bool CPDFPageTreeNode::ReadResources(CPDFParser& parser, CPDFPageList* pageList) {
  const bool isReference = parser.IsReferenceAhead();
  // A false answer above can also mean the look ahead failed, which must not be taken for a direct
  // dictionary.
  if (!isReference && !parser.Ok()) return FailFrom(parser);
  if (!isReference || pageList == nullptr) {
    page_->resources = std::make_shared<CPDFPageResources>();
    if (!page_->resources->Load(parser, LoadKind::Dictionary, isReference)) return FailFrom(*page_->resources);
    return true;
  }
  // Pages that name the same object share what was parsed from it.
  CPDFReference reference;
  if (!reference.ReadReference(parser)) return FailFrom(reference);
  // The nesting includes the level this node holds, so lookup and storing use the depth at which
  // the object would be parsed.
  page_->resources = pageList->SharedResources(reference, parser.Nesting());
  if (page_->resources != nullptr) return true;
  auto resources = std::make_shared<CPDFPageResources>();
  if (!resources->LoadFrom(parser, LoadKind::Dictionary, reference)) return FailFrom(*resources);
  // Shared only after a successful parse, so a failed dictionary is never handed to another page.
  pageList->ShareResources(reference, parser.Nesting(), resources);
  page_->resources = std::move(resources);
  return true;
}

// Rectangles are copied, while resources stay one shared object. An intermediate node may lack
// either, since a kid can still supply it; a leaf may not. Rotation is left to the caller, because
// the record's 0 cannot tell an absent key from a written one.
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

// With inPlace set, the node is read from that saved position instead of being looked up by
// reference. With recurse false, an intermediate node is read and checked but its kids are left
// unwalked in kids_.
bool CPDFPageTreeNode::WalkPageTree(const CPDFReference& reference, CPDFParser& parser, bool isRoot,
                                    CPDFPageTreeNode* parent, CPDFPageList* pageList, bool recurse,
                                    const CPDFParserState* inPlace) {
  Release();
  // The root has neither parent nor list, and every other node needs both; the code below
  // dereferences them relying on this.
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
  // Taken before the seek, so whatever the seek itself reads is charged to this node too.
  const uint64_t readBefore = parser.BytesRead();
  if (inPlace != nullptr ? !parser.Restore(*inPlace) : !parser.SeekToObject(reference)) return FailFrom(parser);
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (std::strcmp(token, "<<") != 0) return Fail(PDFStatusSyntax, "page-tree-node-not-dictionary");

  // /Type may follow any other key, so every check that depends on the kind of node waits until
  // the scan has ended.
  bool leaf = false;
  // Tolerant: a node in place, or the kid of one, may leave /Parent out.
  const bool parentInPlace = !isRoot && parser.Tolerant() && parent->reference_.Number() == 0;
  const bool parentOptional = parser.Tolerant() && (inPlace != nullptr || parentInPlace);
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
        if (!(parser.Tolerant() ? ReadTolerantKids(parser) : ReadReferenceTriples(parser, kids_, true))) return false;
        break;
      case kCount: {
        token = parser.NextToken();
        if (token == nullptr) return FailFrom(parser);
        // Zero is refused for the root alone; an intermediate node may have it, as with an empty
        // /Kids.
        count_ = PDFParseInt32(token);
        if (isRoot && count_ == 0) return Fail(PDFStatusSyntax, "root-count-zero");
        break;
      }
      case kParent: {
        if (isRoot) return Fail(PDFStatusSyntax, "root-has-parent");
        CPDFReference named;
        if (!named.ReadReference(parser)) return FailFrom(named);
        // A parent written in place has no reference to name.
        if (!parentInPlace && named.NotEquals(parent->reference_)) return Fail(PDFStatusSyntax, "parent-mismatch");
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
        // Negative and large multiples pass and are kept as written: -90 and 450 are accepted, 45
        // is not.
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
  // Next ends the loop both at the end of the dictionary and on failure, so the two are told apart
  // here.
  if (scan.Failed()) return false;

  if (!scan.Seen(kType) || (!isRoot && !parentOptional && !scan.Seen(kParent)))
    return Fail(PDFStatusSyntax, "page-tree-node-keys-missing");
  // A leaf must not have /Kids, while an intermediate node needs both /Kids and /Count.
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
    // A leaf that read 200 bytes and has two content streams costs 203 units plus
    // kPDFPageRecordWork. The constant 1 makes a node cost something even when no new bytes are
    // read. Charging comes first, so a node over the budget is never delivered or walked.
    if (!pageList->ChargeWork(work, parser.BudgetBytes())) return FailFrom(*pageList);
    if (!Inherit(*parent, leaf)) return false;
    // An explicit /Rotate 0 under a parent turned by 90 stays 0, because the test is whether the
    // key was seen.
    if (!scan.Seen(kRotate) && parent->page_->rotate != 0) page_->rotate = parent->page_->rotate;
  }
  if (leaf) {
    if (page_->mediaBox == nullptr || page_->resources == nullptr)
      return Fail(PDFStatusSyntax, "page-no-mediabox-or-resources");
    // The list takes over the record, leaving page_ null; nothing after this may use it.
    if (!pageList->AddPage(std::move(page_))) return FailFrom(*pageList);
  } else if (recurse) {
    // Each kid reads this node's record and reference through the parent pointer, so both must
    // stay unchanged until the loop ends. The first failing kid stops the walk and its failure is
    // passed up.
    for (size_t i = 0; i < kids_.size(); ++i) {
      CPDFPageTreeNode kid;
      if (!kid.WalkPageTree(Kid(i), parser, false, this, pageList, true, KidInPlace(i))) return FailFrom(kid);
    }
  }
  // Returns to the position before the seek, so the caller can go on reading whatever it was in.
  if (!parser.Restore(state)) return FailFrom(parser);
  return true;
}
