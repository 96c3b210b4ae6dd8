// Marked content ("BMC", "BDC", "EMC", "MP", "DP"), compatibility sections
// ("BX", "EX"), the Type 3 glyph metrics ("d0", "d1") and "PS". None of them
// sends anything to the player: no marked-content structure is kept, no glyph
// procedure is run, and property lists were loaded with the page's resources.
// The dispatch has already checked the operand counts.
#include "content/CPDFContentInterpreter.h"

bool CPDFContentInterpreter::OpPopOperands(int32_t count) { return PopOperands(static_cast<size_t>(count)); }

bool CPDFContentInterpreter::OpClearOperands(int32_t) {
  // A property list written in place is several operands; all of them, and
  // anything left below them, go.
  operands_.Clear();
  return true;
}

bool CPDFContentInterpreter::OpNoEffect(int32_t) { return true; }
