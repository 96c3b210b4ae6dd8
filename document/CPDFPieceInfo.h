// A page's /PieceInfo dictionary: validated as a balanced dictionary, not
// interpreted.
#pragma once

#include "document/CPDFDictionary.h"

class CPDFPieceInfo final : public CPDFDictionary {
 public:
  bool Parse(CPDFParser& parser) override;
};
