// The player of a drawing host: forwards every operation unchanged to the
// host's callback object and returns its answer.
#pragma once

#include "import/CPDFPlayer.h"

class CVektraPlayer final : public CPDFPlayer {
 public:
  // The target is borrowed from the host record for the duration of the import.
  explicit CVektraPlayer(IPDFImportTarget* target) : target_(target) {}
  ~CVektraPlayer() { target_ = nullptr; }
  CVektraPlayer(const CVektraPlayer&) = delete;
  CVektraPlayer& operator=(const CVektraPlayer&) = delete;

#define VEXPDF_VEKTRA_OPERATION(slot, name, parameters, arguments) int32_t name parameters override;
  VEXPDF_HOST_OPERATIONS(VEXPDF_VEKTRA_OPERATION)
#undef VEXPDF_VEKTRA_OPERATION

 private:
  IPDFImportTarget* target_;
};
