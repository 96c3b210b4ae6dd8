/* VexPDFImport100: PDF import library, public host interface.
 *
 * A host loads the module and calls one of three exports with a pointer to a
 * parameter record it owns. Each call is one complete job; the status of the
 * job is written back into the record. Records passed to the host during an
 * import belong to the library and are valid only for the duration of a call.
 *
 * On 32-bit x86 every record is laid out byte for byte as the host expects
 * (pointers 4 bytes, doubles at 8-byte offsets); on 64-bit builds the same
 * fields appear in the same order with natural alignment.
 */
#ifndef VEXPDF_IMPORT_H
#define VEXPDF_IMPORT_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(VEXPDF_BUILDING_LIBRARY)
#    define VEXPDF_API __declspec(dllexport)
#  else
#    define VEXPDF_API __declspec(dllimport)
#  endif
#else
#  define VEXPDF_API __attribute__((visibility("default")))
#endif

/* On 32-bit x86 a double inside a struct gets 4-byte alignment by default;
 * the host records place doubles at 8-byte offsets. */
#if defined(__cplusplus)
#  define VEXPDF_ALIGN8 alignas(8)
#elif defined(__GNUC__)
#  define VEXPDF_ALIGN8 __attribute__((aligned(8)))
#else
#  define VEXPDF_ALIGN8 _Alignas(8)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Status written into every host record. 0 means success. */
typedef enum PDFStatus {
  PDFStatusOK = 0,                    /* no error */
  PDFStatusCancelled = 1,             /* DeclareFonts refused with the cancel flag set */
  PDFStatusBadArgument = 2,           /* host record unusable */
  PDFStatusOutOfMemory = 3,           /* an allocation failed or a size limit was hit */
  PDFStatusOpenFailed = 4,            /* the file could not be opened for reading */
  PDFStatusBadFileSize = 5,           /* size query failed, or the file is shorter than 128 bytes */
  PDFStatusReadFailed = 6,            /* reading the whole file failed or came back short */
  PDFStatusMapFailed = 7,             /* mapping the file failed */
  PDFStatusSyntax = 8,                /* malformed PDF, missing required key, value out of range */
  PDFStatusNotPDF = 9,                /* the first line does not begin with "%PDF-" */
  PDFStatusUnsupportedEncryption = 10,/* encryption dictionary with /V other than 1 or /R above 2 */
  PDFStatusNoDecryption = 13,         /* decryption is not available */
  PDFStatusHostRefused = 15,          /* a host callback returned 0 */
  PDFStatusBadData = 16,              /* encoded stream data malformed or truncated */
  PDFStatusBadASCII85 = 17,           /* ASCII85 data malformed */
  PDFStatusPostScript = 18,           /* the file is PostScript, not PDF */
  PDFStatusInternal = 19              /* internal precondition failed, data ran out, no player */
} PDFStatus;

/* Option flag bit 0 of PDFImportParams: read the whole file instead of mapping it. */
#define PDFImportReadWholeFile 0x1u

/* Record passed to ImportPDFFileToVektra and ImportPDFFileToScrivo. */
typedef struct PDFImportParams {
  uint32_t reserved;           /* +0x00 not read by the library; belongs to the host */
  const char* fileName;        /* +0x04 NUL-terminated path of the file to import */
  uint32_t options;            /* +0x08 option flags; bit 0 = PDFImportReadWholeFile */
  int32_t status;              /* +0x0C out: PDFStatus of the call */
  uint32_t security1;          /* +0x10 first security value, passed to the security handler unread */
  uint32_t security2;          /* +0x14 second security value, likewise */
  uint32_t pageCount;          /* +0x18 number of selected pages; 0 selects every page */
  const uint32_t* pages;       /* +0x1C selected 1-based page numbers; non-null exactly when pageCount != 0 */
  void* target;                /* +0x20 host callback object (IPDFImportTarget*), required by ImportPDFFileToVektra */
} PDFImportParams;

/* Record passed to GetPDFFileInfo. */
typedef struct PDFFileInfoParams {
  uint32_t reserved;           /* +0x00 not read */
  const char* fileName;        /* +0x04 NUL-terminated path of the file */
  uint32_t unused;             /* +0x08 not read (the file is always mapped) */
  int32_t major;               /* +0x0C out: header major version */
  int32_t minor;               /* +0x10 out: header minor version */
  uint32_t pageCount;          /* +0x14 out: /Count of the root page tree node */
  int32_t encrypted;           /* +0x18 out: 1 if the trailer names an encryption dictionary */
  int32_t reserved2;           /* +0x1C out: always 0 */
  int32_t status;              /* +0x20 out: PDFStatus of the call */
} PDFFileInfoParams;

/* The three exports. Each returns 1 on success and 0 on failure; a null record
 * pointer returns 0 and writes nothing. */
VEXPDF_API int32_t ImportPDFFileToVektra(PDFImportParams* params);
VEXPDF_API int32_t ImportPDFFileToScrivo(PDFImportParams* params);
VEXPDF_API int32_t GetPDFFileInfo(PDFFileInfoParams* params);

#ifdef __cplusplus
}
#endif

#endif /* VEXPDF_IMPORT_H */
