// "Do" of a PostScript XObject: the host receives the decoded fragment as it
// stands; nothing of it is interpreted here.
#include "content/CPDFContentInterpreter.h"
#include "import/CPDFPlayer.h"
#include "resources/CPDFXObject.h"

bool CPDFContentInterpreter::PlayPostScriptXObject(CPDFPostScriptXObject& postScript) {
  PDFPostScriptData data{};
  if (!postScript.GetPostScriptData(&data)) return FailFrom(postScript);
  return Accepted(player_->PlayPostScript(&data));
}
