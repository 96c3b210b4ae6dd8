// The limits that keep a hostile file from costing more than a real one:
// every bound on work or memory that a file can drive, in one place. Each is
// far beyond what real files reach; a file that meets one fails cleanly with
// the status named beside it.
#pragma once

#include <cstdint>

// Page tree walk (status 8): work units per byte of the file, plus a base.
// A node costs the bytes read for it, one unit per kid and per content
// stream, and a leaf the memory of its page record; pages share their
// resource dictionaries, so a real file spends about its own size.
inline constexpr uint64_t kPDFPageTreeWorkPerFileByte = 16;
inline constexpr uint64_t kPDFPageTreeWorkBase = uint64_t{1} << 20;
inline constexpr uint64_t kPDFPageRecordWork = 256;
