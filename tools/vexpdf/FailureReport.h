// Why a call failed, as vexpdf prints it: the name of the check that fired and
// where in the file, when known. Read right after the call, on its thread.
#pragma once

#include <string>

#include "import/PDFLastFailure.h"

// `,"reason":"xref-prev-cycle","object":4,"offset":1234` for a JSON record:
// the reason is null after a success; object and offset appear when known.
std::string FailureJsonFields(const PDFFailure& failure);
// `xref-prev-cycle (object 4, offset 1234)`; empty after a success.
std::string FailureText(const PDFFailure& failure);

// For a file read through a rebuilt cross-reference table:
// `,"repaired":{"cause":"startxref-missing","offset":1234,"objects":12}`;
// empty when it was not rebuilt.
std::string RepairJsonField(const PDFRepairNotice& notice);
// `cross-reference table rebuilt from 12 objects: startxref-missing (offset
// 1234)`; empty when it was not rebuilt.
std::string RepairText(const PDFRepairNotice& notice);
