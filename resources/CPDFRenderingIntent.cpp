/*
 * Matches a name token, slash included and case sensitive, against a fixed table whose order gives
 * the numbers: "/Perceptual" gives 2.
 */
#include "resources/CPDFRenderingIntent.h"

#include "document/CPDFParser.h"

int32_t CPDFRenderingIntent::FromName(std::string_view name) {
  static constexpr std::string_view kIntents[] = {"/AbsoluteColorimetric", "/RelativeColorimetric", "/Perceptual",
                                                  "/Saturation"};
  for (int32_t i = 0; i < 4; ++i) {
    if (name == kIntents[i]) return i;
  }
  return -1;
}

bool CPDFRenderingIntent::Parse(CPDFParser& parser) {
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  const int32_t intent = FromName(token);
  if (intent < 0) return Fail(PDFStatusSyntax, "rendering-intent");
  // Stored only after the check, so a failed parse keeps the previous intent.
  intent_ = intent;
  return true;
}
