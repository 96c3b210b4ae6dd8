/* A program outside the project that uses the installed library: it reads
 * the file information of a PDF file and validates the whole document.
 * usage: consumer FILE.pdf; exit code 0 when the file information was read. */
#include <VexPDFImport.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: consumer FILE.pdf\n");
    return 2;
  }
  PDFFileInfoParams info;
  memset(&info, 0, sizeof info);
  info.fileName = argv[1];
  const int32_t ok = GetPDFFileInfo(&info);
  PDFImportParams params;
  memset(&params, 0, sizeof params);
  params.fileName = argv[1];
  ImportPDFFileToScrivo(&params);
  printf("consumer: %s: version %d.%d, %u pages, status %d; validation status %d\n", argv[1], (int)info.major,
         (int)info.minor, (unsigned)info.pageCount, (int)info.status, (int)params.status);
  return ok == 1 && info.status == PDFStatusOK ? 0 : 1;
}
