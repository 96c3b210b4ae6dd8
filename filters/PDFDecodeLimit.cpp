#include "filters/PDFDecodeLimit.h"

namespace {
uint64_t gDecodeLimit = kPDFDefaultDecodeLimit;
}

uint64_t PDFDecodeLimit() { return gDecodeLimit; }

void PDFSetDecodeLimit(uint64_t limit) { gDecodeLimit = limit == 0 ? kPDFDefaultDecodeLimit : limit; }
