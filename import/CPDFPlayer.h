// The player: the one channel through which a document and its pages reach
// the host. Every operation returns non-zero when the host accepts the call and
// 0 when it refuses it; the caller then fails with PDFStatusHostRefused. Records
// passed by pointer belong to the caller and live only during the call. The
// operations are the host's, in its order (import/PDFHostOperations.h).
#pragma once

#include <cstdint>

#include "VexPDFImport.h"
#include "import/PDFHostOperations.h"

class CPDFPlayer {
 public:
#define VEXPDF_PLAYER_OPERATION(slot, name, parameters, arguments) virtual int32_t name parameters = 0;
  VEXPDF_HOST_OPERATIONS(VEXPDF_PLAYER_OPERATION)
#undef VEXPDF_PLAYER_OPERATION

 protected:
  // Players are owned by their concrete type; the destructor takes no slot.
  ~CPDFPlayer() = default;
};
