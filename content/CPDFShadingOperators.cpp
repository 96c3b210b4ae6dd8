// "sh" and the pattern form of "scn" and "SCN". A shading reaches the host as
// a fill paint followed by a paint of the clipping region; a pattern becomes
// the fill paint for the painting operators that follow.
#include <cstring>
#include <string_view>

#include "content/CPDFContentInterpreter.h"
#include "import/CPDFPlayer.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFPageResources.h"

bool CPDFContentInterpreter::OpShading(int32_t) {
  const std::string_view name = operands_.Top();
  if (name.data() == nullptr) return Fail(PDFStatusInternal, "operand-missing");
  if (resources_ == nullptr) return Fail(PDFStatusSyntax, "sh-no-resources");
  CPDFShading* shading = nullptr;
  int32_t index = 0;
  if (!resources_->FindShading(name, shading, index)) return FailFrom(*resources_);
  if (shading == nullptr && store_ != nullptr) shading = store_->Shadings().At(static_cast<size_t>(index));
  if (shading == nullptr) return Fail(PDFStatusSyntax, "sh-not-loaded");
  if (!PopOperands(1)) return false;

  PDFPaint paint;
  std::memset(&paint, 0, sizeof paint);
  if (!shading->DescribePaint(&paint)) return FailFrom(*shading);
  paint.fillRule = 0;
  // The shading covers the clipping region; later fills go back to the paint
  // that was current before, which "sh" does not change.
  return Accepted(player_->SetFillPaint(&paint)) && Accepted(player_->PaintPath(0, 1, 1)) &&
         Accepted(player_->SetFillPaint(&fillPaint_));
}

// The top operand names a pattern; "scn" makes its paint the fill paint and
// sends it, "SCN" only looks it up. The name is popped, operands below it stay.
bool CPDFContentInterpreter::SetPatternColor(int32_t fill) {
  if (operands_.Count() < 1) return Fail(PDFStatusSyntax, "scn-pattern-operand");
  const std::string_view name = operands_.Top();
  if (name.data() == nullptr) return Fail(PDFStatusInternal, "operand-missing");
  if (resources_ == nullptr) return Fail(PDFStatusSyntax, "scn-no-resources");
  CPDFPattern* pattern = nullptr;
  int32_t index = 0;
  if (!resources_->FindPattern(name, pattern, index)) return FailFrom(*resources_);
  if (pattern == nullptr && store_ != nullptr) pattern = store_->Patterns().At(static_cast<size_t>(index));
  if (pattern == nullptr) return Fail(PDFStatusSyntax, "scn-pattern-not-loaded");
  if (fill != 0) {
    if (!fillCopyHidden_) {
      hiddenFillCopy_ = fillPaint_.color;
      fillCopyHidden_ = true;
    }
    if (!pattern->DescribePaint(&fillPaint_)) return FailFrom(*pattern);
    fillPaint_.fillRule = 0;
    if (!Accepted(player_->SetFillPaint(&fillPaint_))) return false;
  }
  // Colour operands of an uncoloured pattern stay below the name.
  return PopOperands(1);
}
