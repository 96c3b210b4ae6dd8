// Operation i of the player is operation i + 1 of the host's target, called
// with the same arguments; the target's operation 0 is the host's own.
#include "import/CVektraPlayer.h"

#include <type_traits>

// The host's interface is written out in VexPDFImport.h for hosts to read:
// each of its operations must have the list's signature (the player test
// checks their slots).
#define VEXPDF_HOST_SIGNATURE(slot, name, parameters, arguments)                                            \
  static_assert(std::is_same_v<decltype(&IPDFImportTarget::name), int32_t(IPDFImportTarget::*) parameters>, \
                #name " as the host's interface declares it");
VEXPDF_HOST_OPERATIONS(VEXPDF_HOST_SIGNATURE)
#undef VEXPDF_HOST_SIGNATURE

#define VEXPDF_VEKTRA_FORWARD(slot, name, parameters, arguments) \
  int32_t CVektraPlayer::name parameters { return target_->name arguments; }
VEXPDF_HOST_OPERATIONS(VEXPDF_VEKTRA_FORWARD)
#undef VEXPDF_VEKTRA_FORWARD
