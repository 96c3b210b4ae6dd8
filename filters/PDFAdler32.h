// The Adler-32 sum that ends every zlib stream, the same value as zlib's
// adler32() but 16 bytes at a step where the processor has SSE2.
#pragma once

#include <cstddef>
#include <cstdint>

// Extends `adler` (1 for an empty run) by `length` bytes.
uint32_t PDFAdler32(uint32_t adler, const uint8_t* data, size_t length);
