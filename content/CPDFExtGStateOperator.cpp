// "gs": the graphics state parameter dictionary named by the operand is
// applied to the current graphics state and the host.
#include "content/CPDFContentInterpreter.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFExtGState.h"
#include "resources/CPDFPageResources.h"

bool CPDFContentInterpreter::OpExtGState(int32_t) {
  if (resources_ == nullptr) return Fail(PDFStatusSyntax, "gs-name-unknown");
  CPDFExtGState* state = nullptr;
  int32_t index = 0;
  if (!resources_->FindExtGState(operands_.Top(), state, index)) return Fail(resources_->Status(), "gs-name-unknown");
  if (state == nullptr) {
    if (store_ == nullptr) return Fail(PDFStatusInternal, "gs-no-store");
    state = store_->ExtGStates().At(static_cast<size_t>(index));
    if (state == nullptr || index < 0) return Fail(PDFStatusSyntax, "gs-index-empty");
  }
  if (!state->Apply(&state_, player_)) return FailFrom(*state);
  return PopOperands(1);
}
