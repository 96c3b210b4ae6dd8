// A host target that accepts and discards every call: for timing and for
// checking a file's content without looking at the calls.
#pragma once

#include "VexPDFImport.h"
#include "import/PDFHostOperations.h"

class DiscardingTarget final : public IPDFImportTarget {
 public:
  ~DiscardingTarget() = default;

#define VEXPDF_DISCARD(slot, name, parameters, arguments) \
  int32_t name parameters override { return Accept arguments; }
  VEXPDF_HOST_OPERATIONS(VEXPDF_DISCARD)
#undef VEXPDF_DISCARD

 private:
  template <class... Arguments>
  static int32_t Accept(Arguments...) {
    return 1;
  }
};
