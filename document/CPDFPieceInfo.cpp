/*
 * Delegates the parse to CPDFUnreadValue::PassOverNested and returns its result unchanged.
 */
#include "document/CPDFPieceInfo.h"

#include "document/CPDFUnreadValue.h"

bool CPDFPieceInfo::Parse(CPDFParser& parser) { return CPDFUnreadValue::PassOverNested(parser, *this, false, 1); }
