// The limits that keep a hostile file from costing more than a real one:
// every bound on work or memory that a file can drive, in one place. Each is
// far beyond what real files reach; a file that meets one fails cleanly with
// the status named beside it.
#pragma once

#include <cstddef>
#include <cstdint>

// Object reading (status 8). References followed inside references, and page
// tree levels, nest at most this deep. Every line the tokenizer takes counts
// its bytes, again each time it is read: at most this many per byte of the
// file, plus a base, so objects named by thousands of others cannot make a
// small file read for hours.
inline constexpr int kPDFMaxNesting = 100;
inline constexpr uint64_t kPDFReadBudgetPerFileByte = 128;
inline constexpr uint64_t kPDFReadBudgetBase = uint64_t{4} << 20;
// Cross-reference table entries (status 3): a /Size past the file's byte
// count names objects the file cannot hold, but is allowed up to this many
// entries (16 MiB of table), as a table of that size can be allocated.
inline constexpr uint64_t kPDFXRefEntriesFloor = uint64_t{1} << 20;

// Objects stored in object streams are compressed, so a file of them holds
// more objects per byte than a file that writes them out: the decoded bytes
// of its object streams count as bytes of the file for the read and page
// tree budgets, up to this many per byte of the file.
inline constexpr uint64_t kPDFStoredBytesPerFileByte = 16;

// Page tree walk (status 8): work units per byte of the file, plus a base.
// A node costs the bytes read for it, one unit per kid and per content
// stream, and a leaf the memory of its page record; pages share their
// resource dictionaries, so a real file spends about its own size.
inline constexpr uint64_t kPDFPageTreeWorkPerFileByte = 16;
inline constexpr uint64_t kPDFPageTreeWorkBase = uint64_t{1} << 20;
inline constexpr uint64_t kPDFPageRecordWork = 512;

// Stream decoding (status 3, as if the allocation had failed). One stream
// decodes to at most the stream limit, the output of every filter stage
// counted, so chained filters cannot multiply it and a stage's input and
// output together stay within it. All streams of a document together decode
// (and copy out of the file) at most what one Flate stage can give from the
// file's bytes, plus a floor for small files whose data expands further
// (blank fax pages): decoding work stays linear in the file's size.
inline constexpr uint64_t kPDFDefaultDecodeLimit = uint64_t{1} << 30;
inline constexpr uint64_t kPDFDecodeBudgetPerFileByte = 1032;
inline constexpr uint64_t kPDFDecodeBudgetFloor = uint64_t{32} << 20;

// Content streams (status 8). The operands waiting for an operator are at
// most this many, with at most this much text together (they outlive the
// streams of a page). "q" saves a copy of the graphics state: the
// depth is bounded by the memory a saved state costs (a few hundred bytes,
// some tens of megabytes at the limit), far deeper than producers that never
// close their "q" reach. Dash arrays of saved states are counted once per
// distinct array; together they hold at most this many bytes.
inline constexpr size_t kPDFMaxOperands = 65536;
inline constexpr size_t kPDFMaxOperandBytes = size_t{16} << 20;
inline constexpr size_t kPDFMaxSaveDepth = 65536;
inline constexpr size_t kPDFMaxSavedDashBytes = size_t{16} << 20;

// The tolerant document reader gathers a string that runs over lines into one
// token: longer than this it is not a string a real file writes.
inline constexpr size_t kPDFMaxTolerantString = size_t{16} << 20;

// Forms played in the tolerant mode. Forms may name each other, so a chain is
// cut at this depth; and as a form may name another many times, the forms
// played on one page and the content bytes they run are bounded too, which
// keeps a small file from expanding into unbounded work.
inline constexpr int kPDFMaxFormDepth = 16;
inline constexpr uint64_t kPDFMaxFormPlays = 65536;
inline constexpr uint64_t kPDFMaxFormBytes = uint64_t{256} << 20;

// Rebuilding a damaged file's cross-reference table (tolerant mode). The
// table is indexed by object number, so a header's number must fit one that
// grows with the headers found: at most this many entries plus this many per
// distinct object found so far (and never more than the file has bytes). A
// file can then not make one header cost a table the size of its number.
inline constexpr uint64_t kPDFRepairEntriesBase = uint64_t{1} << 20;
inline constexpr uint64_t kPDFRepairEntriesPerObject = 16;
