#include "import/PDFLastFailure.h"

namespace {

thread_local PDFFailure lastFailure;

}  // namespace

PDFFailure PDFLastFailure() { return lastFailure; }

void PDFSetLastFailure(const PDFFailure& failure) { lastFailure = failure; }
