// ASCII85Decode, done in place on a stream's buffer.
#pragma once

class CPDFBuffer;

// Replaces the buffer's bytes with their decoded form. On failure the bytes
// are left as they were and the buffer's status says why: 17 for malformed
// data (a character outside "!".."u" other than a group-leading "z", a group
// above 2^32 - 1, a missing or misplaced "~>", a one-character final group,
// nothing decoded), 3 past the decode limit, 19 for an empty buffer.
bool PDFDecodeASCII85(CPDFBuffer& buffer);
