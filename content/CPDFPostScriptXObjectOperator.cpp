// "Do" of a PostScript XObject: kept apart from the image operators, for the
// PostScript and shading operators to own.
#include "content/CPDFContentInterpreter.h"
#include "resources/CPDFXObject.h"

bool CPDFContentInterpreter::PlayPostScriptXObject(CPDFPostScriptXObject&) {
  return Fail(PDFStatusInternal, "postscript-xobject-not-played");
}
