// Stream data from the file to its decoded form.
#pragma once

#include <cstdint>

class CPDFBuffer;
class CPDFDecodedSource;
class CPDFDecodeParms;
class CPDFFilterList;
class CPDFParser;

// Copies `length` bytes at `offset` out of the file, decrypts them when an
// encryption dictionary is active, and runs the filters in order; the buffer
// ends up holding the decoded stream (DCTDecode data stays encoded). On
// failure the buffer is empty and its status says why: 19 for a zero offset
// or length, 8 for bytes beyond the data limit or an unknown filter, 3 when
// the document's decode budget is spent, the encryption dictionary's status,
// or the failing decoder's (16, 17, 3, 19). With ahead, a single Flate stage
// may take the bytes the decode-ahead worker made from the same raw bytes;
// every check and charge stays the same.
bool LoadStream(CPDFBuffer& buffer, int64_t offset, int64_t length, CPDFParser& parser, const CPDFFilterList& filters,
                const CPDFDecodeParms& parms, CPDFDecodedSource* ahead = nullptr);
