// Fuzz targets lower the per-stream decode limit so that a decompression bomb
// fails as too large well inside the fuzzer's memory limit.
#pragma once

#include <cstdint>

#include "filters/PDFDecodeLimit.h"

inline void PDFFuzzLowerDecodeLimit() { PDFSetDecodeLimit(uint64_t{64} << 20); }
