// The run-length codes of ITU-T T.4 and the mode codes of ITU-T T.6, and the
// lookup tables built from them for the fax decoder.
#pragma once

#include <cstdint>
#include <span>

struct PDFFaxCode {
  int16_t value;     // run length, or for a mode its kind / vertical offset
  const char* bits;  // the code, most significant bit first
};

// White and black tables, each: 64 terminating codes (runs 0-63), 27 make-up
// codes (64-1728), 13 extended make-up codes (1792-2560) and the end-of-line
// code (value -1), 105 entries.
std::span<const PDFFaxCode> PDFFaxWhiteCodes();
std::span<const PDFFaxCode> PDFFaxBlackCodes();
// Pass, horizontal, vertical 0, right 1-3, left 1-3; the vertical modes
// carry their offset -3..3 as value.
std::span<const PDFFaxCode> PDFFaxModeCodes();

enum PDFFaxKind : uint8_t {
  PDFFaxInvalid = 0,
  PDFFaxTerminating,
  PDFFaxMakeUp,
  PDFFaxEndOfLine,
  PDFFaxPass,
  PDFFaxHorizontal,
  PDFFaxVertical,
};

// One slot of a lookup table indexed by the next bits of input.
struct PDFFaxSlot {
  int16_t value;   // run length or vertical offset
  uint8_t length;  // code length in bits; 0 when no code matches
  uint8_t kind;    // PDFFaxKind
};

inline constexpr int kPDFFaxRunBits = 13;  // longest run code
inline constexpr int kPDFFaxModeBits = 7;  // longest mode code

// Tables indexed by the next 13 (runs) or 7 (modes) bits of input.
const PDFFaxSlot* PDFFaxWhiteLookup();
const PDFFaxSlot* PDFFaxBlackLookup();
const PDFFaxSlot* PDFFaxModeLookup();
