/*
 * Keeps one failure and one repair notice per thread, each replaced whole.
 */
#include "import/PDFLastFailure.h"

namespace {

thread_local PDFFailure lastFailure;
thread_local PDFRepairNotice lastRepair;

}  // namespace

PDFFailure PDFLastFailure() { return lastFailure; }

// Copies the reason pointer, not its text; lastRepair stays as it was.
void PDFSetLastFailure(const PDFFailure& failure) { lastFailure = failure; }

PDFRepairNotice PDFLastRepair() { return lastRepair; }

void PDFSetLastRepair(const PDFRepairNotice& notice) { lastRepair = notice; }
