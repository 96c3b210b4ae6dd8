// One page record: the page's own or inherited attributes, read by the page
// tree walk and delivered from the page list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/CPDFPieceInfo.h"
#include "document/CPDFRectangle.h"
#include "document/CPDFReference.h"
#include "resources/CPDFPageResources.h"
#include "resources/CPDFXObjectList.h"

class CPDFDecodeAhead;
class CPDFInterpretAhead;
class CPDFPageContent;
class CPDFPageLog;
class CPDFDocumentStore;
class CPDFParser;
class CPDFPageList;
class CPDFPlayer;

class CPDFPage : public CPDFObject {
 public:
  // BeginPage, the page's resources, its content streams, EndPage. With
  // ahead, the content streams of the pages after it in list are decoded on
  // the worker while this page's are interpreted.
  // With interpret, the calls of a page a worker interpreted come from its
  // log.
  bool Play(CPDFPlayer* player, CPDFDocumentStore& store, CPDFParser& parser, CPDFDecodeAhead* ahead = nullptr,
            const CPDFPageList* list = nullptr, CPDFInterpretAhead* interpret = nullptr);
  // A worker's side of interpreting ahead: the page's resources and content
  // streams, with the calls and the decoded bytes kept in log, at most
  // largest bytes of them. False: the page is left to the calling thread.
  bool Record(CPDFPageLog& log, CPDFDocumentStore& store, CPDFParser& parser, uint64_t largest);

  uint32_t position = 0;  // 1-based slot in the page list, once added
  uint32_t number = 0;    // 1-based page number in document order
  std::unique_ptr<CPDFRectangle> mediaBox;
  // Shared by every page that names the same /Resources object or inherits
  // the same node's dictionary: it is parsed, registered and loaded once.
  std::shared_ptr<CPDFPageResources> resources;
  std::vector<CPDFReference> contents;
  std::unique_ptr<CPDFRectangle> cropBox;  // may be absent
  int32_t rotate = 0;                      // a multiple of 90
  std::unique_ptr<CPDFReference> thumb;
  std::unique_ptr<CPDFPieceInfo> pieceInfo;
  std::unique_ptr<CPDFRectangle> artBox;
  std::unique_ptr<CPDFRectangle> trimBox;
  std::unique_ptr<CPDFRectangle> bleedBox;
  // The page's loaded XObjects while it is played. The host sees their
  // samples only during its calls, so the decoded images are released when
  // the page ends instead of living as long as the page list.
  std::unique_ptr<CPDFXObjectList> xObjects;

 private:
  bool LoadResources(CPDFDocumentStore& store);
  // Loads the resources, runs the content streams and ends the page.
  bool PlayContents(CPDFPlayer* player, CPDFDocumentStore& store, CPDFParser& parser, CPDFDecodeAhead* ahead,
                    const CPDFPageList* list, CPDFInterpretAhead* interpret);
  // The content streams with a worker's log: each loaded here, then the
  // log's calls where every stream holds what the worker interpreted, and
  // the streams interpreted here otherwise.
  bool ReplayContents(CPDFPlayer* player, CPDFDocumentStore& store, CPDFParser& parser, CPDFPageLog& log);
  bool RecordContents(CPDFPageLog& log, CPDFDocumentStore& store, CPDFParser& parser, uint64_t largest);
  // One interpreter over every content stream of the page.
  bool RunContents(CPDFPlayer* player, CPDFDocumentStore& store, CPDFParser& parser, CPDFDecodeAhead* ahead,
                   const CPDFPageList* list);
};
