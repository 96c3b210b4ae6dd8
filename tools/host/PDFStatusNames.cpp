/*
 * Maps a status number to a fixed name through one switch. The names are string literals, so a
 * caller may keep the pointer and must not free it. Numbers without a case, such as 11, 12, 14 or
 * a negative value, give the unknown name rather than null.
 */
#include "host/PDFStatusNames.h"

const char* PDFStatusName(int32_t status) {
  switch (status) {
    case 0:
      return "PDFStatusOK";
    case 1:
      return "PDFStatusCancelled";
    case 2:
      return "PDFStatusBadArgument";
    case 3:
      return "PDFStatusOutOfMemory";
    case 4:
      return "PDFStatusOpenFailed";
    case 5:
      return "PDFStatusBadFileSize";
    case 6:
      return "PDFStatusReadFailed";
    case 7:
      return "PDFStatusMapFailed";
    case 8:
      return "PDFStatusSyntax";
    case 9:
      return "PDFStatusNotPDF";
    case 10:
      return "PDFStatusUnsupportedEncryption";
    case 13:
      return "PDFStatusNoDecryption";
    case 15:
      return "PDFStatusHostRefused";
    case 16:
      return "PDFStatusBadData";
    case 17:
      return "PDFStatusBadASCII85";
    case 18:
      return "PDFStatusPostScript";
    case 19:
      return "PDFStatusInternal";
    default:
      return "PDFStatusUnknown";
  }
}
