// The three exported entry points. Each runs one whole job; nothing escapes as
// an exception and every resource is released before returning.
#include <new>
#include <optional>
#include <stdexcept>

#include "VexPDFImport.h"
#include "import/CPDFDocument.h"
#include "import/CVektraPlayer.h"
#include "import/PDFLastFailure.h"

namespace {

// Runs the body; an allocation failure anywhere below becomes status 3 (a
// length beyond what a container can hold, as a 32-bit build meets, is one
// too) and any other escaped exception status 19. The failure is kept for
// PDFLastFailure (and a rebuilt table for PDFLastRepair).
template <class Body>
int32_t Guarded(int32_t& status, Body&& body) {
  try {
    PDFSetLastFailure({});
    PDFSetLastRepair({});
    return body();
  } catch (const std::bad_alloc&) {
    status = PDFStatusOutOfMemory;
    PDFSetLastFailure({PDFStatusOutOfMemory, "allocation-failed", {}});
  } catch (const std::length_error&) {
    status = PDFStatusOutOfMemory;
    PDFSetLastFailure({PDFStatusOutOfMemory, "length-beyond-container", {}});
  } catch (...) {
    status = PDFStatusInternal;
    PDFSetLastFailure({PDFStatusInternal, "exception", {}});
  }
  return 0;
}

// A missing record or file name; a call without a record has no status word.
int32_t BadArgument(int32_t* status) {
  if (status != nullptr) *status = PDFStatusBadArgument;
  PDFSetLastFailure({PDFStatusBadArgument, "argument-missing", {}});
  PDFSetLastRepair({});
  return 0;
}

// The Vektra import plays the pages through a CVektraPlayer around the host's
// target; the Scrivo import runs without a player.
int32_t RunImport(PDFImportParams* params, bool withPlayer) {
  return Guarded(params->status, [&]() -> int32_t {
    PDFOpenRequest request;
    request.fileName = params->fileName;
    request.options = params->options;
    request.security1 = params->security1;
    request.security2 = params->security2;
    request.pageCount = params->pageCount;
    request.pages = params->pages;
    std::optional<CVektraPlayer> player;
    if (withPlayer) {
      player.emplace(static_cast<IPDFImportTarget*>(params->target));
      request.player = &*player;
    }
    CPDFDocument document(&request);
    int32_t result = 0;
    if (document.Ok()) result = document.Import() ? 1 : 0;
    params->status = document.Status();
    PDFSetLastFailure(document.Failure());
    PDFSetLastRepair(document.Parser().RepairNotice());
    return result;
  });
}

}  // namespace

extern "C" VEXPDF_API int32_t VEXPDF_CALL ImportPDFFileToVektra(PDFImportParams* params) {
  if (params == nullptr) return BadArgument(nullptr);
  if (params->fileName == nullptr || params->target == nullptr) return BadArgument(&params->status);
  return RunImport(params, true);
}

extern "C" VEXPDF_API int32_t VEXPDF_CALL ImportPDFFileToScrivo(PDFImportParams* params) {
  if (params == nullptr) return BadArgument(nullptr);
  if (params->fileName == nullptr) return BadArgument(&params->status);
  return RunImport(params, false);
}

extern "C" VEXPDF_API int32_t VEXPDF_CALL GetPDFFileInfo(PDFFileInfoParams* params) {
  if (params == nullptr) return BadArgument(nullptr);
  if (params->fileName == nullptr) return BadArgument(&params->status);
  return Guarded(params->status, [&]() -> int32_t {
    PDFOpenRequest request;
    request.fileName = params->fileName;
    // Only the tolerant bit is read: the file is always mapped.
    request.options = params->unused & PDFImportTolerant;
    CPDFDocument document(&request);
    int32_t result = 0;
    if (document.Ok()) {
      // Once the document is open the five fields are written whatever
      // happens next, zeros included when the job fails (even by running out
      // of memory).
      auto publish = [params](const PDFFileInfo& info) {
        params->major = info.major;
        params->minor = info.minor;
        params->pageCount = info.pageCount;
        params->encrypted = info.encrypted;
        params->reserved2 = info.reserved;
      };
      publish(PDFFileInfo{});
      PDFFileInfo info;
      result = document.GetFileInfo(&info) ? 1 : 0;
      publish(info);
    }
    params->status = document.Status();
    PDFSetLastFailure(document.Failure());
    PDFSetLastRepair(document.Parser().RepairNotice());
    return result;
  });
}
