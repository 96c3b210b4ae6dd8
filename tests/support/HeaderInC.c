/* The public header compiles as C11; its layout checks run in C as well. */
#include "VexPDFImport.h"

int32_t VexPDFHeaderInCProbe(const PDFImageInfo* image) { return image->colorSpace.family; }
