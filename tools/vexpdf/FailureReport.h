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
