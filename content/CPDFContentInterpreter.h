// Turns a page's content streams into player calls. One interpreter serves all
// content streams of a page, so the operand stack, the graphics state and the
// text flags carry from one stream into the next; a token never spans two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "content/CPDFContentScanner.h"
#include "content/CPDFGraphicsState.h"
#include "content/CPDFOperandStack.h"
#include "document/CPDFObject.h"

class CPDFColorSpace;
class CPDFPlayer;
class CPDFPageContent;
class CPDFDocumentStore;
class CPDFPageResources;
class CPDFParser;
class CPDFXObjectList;
class CPDFPostScriptXObject;
class CPDFFormXObject;

class CPDFContentInterpreter : public CPDFObject {
 public:
  // The player must be non-null; the others are borrowed for the page and may
  // be null where no operator needs them. The XObject list holds the page's
  // loaded XObjects.
  CPDFContentInterpreter(CPDFPlayer* player, CPDFDocumentStore* store, CPDFPageResources* resources, CPDFParser* parser,
                         CPDFXObjectList* xObjects = nullptr);

  // Sets up the initial graphics state and sends the opening burst of default
  // values. Must succeed once before Run.
  bool Begin();
  // Interprets one decoded content stream to its end.
  bool Run(const uint8_t* data, size_t size);
  // Interprets a loaded content stream; a failed load is not run.
  bool Run(const CPDFPageContent& content);

  // Operators and their handlers. A handler takes its operands from the top of
  // the stack, pops exactly those, and returns false with the status set.
  using Handler = bool (CPDFContentInterpreter::*)(int32_t variant);
  enum class TextRule : uint8_t { Any, Inside, Outside };
  struct Operator {
    const char* name;
    Handler handler;
    int32_t variant;      // tells one handler which of its operators it serves
    uint8_t minOperands;  // fewer operands on the stack: status 8
    TextRule text;        // Inside: only within BT/ET; Outside: never within
  };
  // Steps of a painting operator, combined in its variant.
  static constexpr int32_t kClose = 1, kStroke = 2, kFill = 4, kEvenOdd = 8;
  // The table entry of an operator name, or null.
  static const Operator* FindOperator(std::string_view name);
  static size_t OperatorCount();
  // Every operator of a content stream, in a fixed order.
  static const Operator* OperatorTable(size_t* count);
  // The same table, for the slot table that is laid out from it when the
  // library is compiled.
  static const Operator kOperators[];

  // State the operator handlers share.
  CPDFPlayer* Player() const { return player_; }
  CPDFDocumentStore* Store() const { return store_; }
  CPDFPageResources* Resources() const { return resources_; }
  CPDFParser* Parser() const { return parser_; }
  // The document's reading mode (PDFImportTolerant); strict without a parser.
  bool Tolerant() const;
  CPDFXObjectList* XObjects() const { return xObjects_; }
  CPDFOperandStack& Operands() { return operands_; }
  CPDFGraphicsState& State() { return state_; }
  CPDFGraphicsStateStack& SavedStates() { return savedStates_; }
  PDFPaint& FillPaint() { return fillPaint_; }
  // The scanner of the stream being run (inline images read from it).
  CPDFContentScanner& Scanner() { return scanner_; }
  const PDFPoint& CurrentPoint() const { return currentPoint_; }
  bool InText() const { return inText_ != 0; }
  void SetInText(bool inText) { inText_ = inText ? 1 : 0; }
  double Leading() const { return leading_; }
  int32_t PatternMode() const { return patternMode_; }
  void SetPatternMode(int32_t mode) { patternMode_ = mode; }

  // Turns a player result into status 15 on refusal.
  bool Accepted(int32_t result) { return result != 0 || Fail(PDFStatusHostRefused, "host-refused"); }
  // Number operands, depth 0 being the top; text that is not a number gives 0.
  double RealOperand(size_t depth) const { return operands_.Real(depth); }
  int32_t IntegerOperand(size_t depth) const { return operands_.Integer(depth); }
  // Pops count operands (the handler has checked they are there).
  bool PopOperands(size_t count) { return operands_.Pop(count) || FailFrom(operands_); }

 private:
  struct TokenSink;
  bool Dispatch(const Operator& op) {
    if (op.text == TextRule::Inside && inText_ == 0) return Fail(PDFStatusSyntax, "operator-outside-text");
    if (op.text == TextRule::Outside && inText_ != 0) return Fail(PDFStatusSyntax, "operator-inside-text");
    if (operands_.Count() < op.minOperands) return Fail(PDFStatusSyntax, "operands-missing");
    return (this->*op.handler)(op.variant);
  }

  // Handlers of the general graphics state, save/restore, paths and painting.
  bool OpLineWidth(int32_t);
  bool OpLineCap(int32_t);
  bool OpLineJoin(int32_t);
  bool OpMiterLimit(int32_t);
  bool OpFlatness(int32_t);
  bool OpRenderingIntent(int32_t);
  bool OpDash(int32_t);
  bool OpConcatMatrix(int32_t);
  bool OpSave(int32_t);
  bool OpRestore(int32_t);
  bool OpMoveTo(int32_t);
  bool OpLineTo(int32_t);
  bool OpCurveTo(int32_t);
  bool OpCurveFromCurrent(int32_t);
  bool OpCurveToEnd(int32_t);
  bool OpClosePath(int32_t);
  bool OpRectangle(int32_t);
  bool OpPaint(int32_t);
  bool OpEndPath(int32_t);
  bool OpClip(int32_t);
  // Colour operators. The variant's bit 0 selects the fill form; for the
  // device shortcuts the bits above it give the component count.
  bool OpSetColorSpace(int32_t fill);
  bool OpSetColor(int32_t fill);
  bool OpSetColorN(int32_t fill);
  bool OpDeviceColor(int32_t variant);
  // "SCN"/"scn" in pattern mode: a pattern name (with any underlying colour).
  bool SetPatternColor(int32_t fill);
  bool FindColorSpace(std::string_view name, CPDFColorSpace*& space);
  // Tolerant mode: /DeviceGray, /DeviceRGB and /DeviceCMYK named by "cs"/"CS"
  // without a resource entry; null for other names.
  CPDFColorSpace* DeviceColorSpace(std::string_view name);
  // Takes count operands into the record's components (the index of an
  // indexed colour) after checking them against the family.
  bool StoreColorOperands(PDFColor& color, int32_t count);
  // Sends the stroke colour, or the fill colour inside the fill paint.
  bool SendColor(int32_t fill);

  // Text operators.
  bool OpBeginText(int32_t);
  bool OpEndText(int32_t);
  bool OpTextSpacing(int32_t which);
  bool OpHorizontalScaling(int32_t);
  bool OpTextLeading(int32_t);
  bool OpSetFont(int32_t);
  bool OpTextRenderMode(int32_t);
  bool OpMoveText(int32_t setLeading);
  bool OpTextMatrix(int32_t);
  bool OpNextLine(int32_t);
  bool OpShowText(int32_t nextLine);
  bool OpShowTextSpaced(int32_t);
  bool OpShowTextArray(int32_t);
  // Decodes one literal or hexadecimal string token and sends it with the
  // adjustment that precedes it in a "TJ" array.
  bool ShowString(std::string_view text, double adjustment);

  // Extended graphics state.
  // "gs": applies the named /ExtGState dictionary.
  bool OpExtGState(int32_t);

  // Images and XObjects.
  bool OpXObject(int32_t);
  bool OpInlineImage(int32_t);
  // "Do" of a PostScript XObject; the body belongs with the PostScript and
  // shading operators.
  bool PlayPostScriptXObject(CPDFPostScriptXObject& postScript);
  // "Do" of a form: played inline in the tolerant mode, passed over otherwise.
  bool PlayFormXObject(CPDFFormXObject& form);
  bool LoadFormResources(CPDFPageResources& resources);
  bool ReadInlineColorSpace(PDFColor& color, int32_t& components, std::vector<uint8_t>& table);
  bool ReadInlineIndexedSpace(PDFColor& color, std::vector<uint8_t>& table);
  bool InlineTokenFailed(const char* reason);

  // Shadings, patterns and marked content.
  // "BMC", "MP", "PS", "d0", "d1": pop the variant's count of operands.
  bool OpPopOperands(int32_t count);
  // "BDC", "DP": clear the whole operand stack.
  bool OpClearOperands(int32_t);
  // "BX", "EX", "EMC".
  bool OpNoEffect(int32_t);
  // "sh": SetFillPaint with the shading, PaintPath (0, 1, 1), SetFillPaint
  // with the unchanged fill paint.
  bool OpShading(int32_t);

  // "ID" and "EI" met outside an inline image.
  bool OpInlineImageOutside(int32_t);
  // Operators recognised but not handled by this interpreter.
  bool OpNotHandled(int32_t);

  bool SendFillRule(int32_t evenOdd);
  // Stores an integer parameter within its range and sends it when it changed.
  bool SetInteger(int32_t& field, int32_t value, int32_t low, int32_t high, int32_t (CPDFPlayer::*send)(int32_t));
  bool RestoreFrom(const CPDFGraphicsState& saved);

  CPDFOperandStack operands_;
  CPDFPlayer* player_;
  CPDFDocumentStore* store_;
  CPDFPageResources* resources_;
  CPDFParser* parser_;
  CPDFXObjectList* xObjects_;
  CPDFGraphicsState state_;
  CPDFGraphicsStateStack savedStates_;
  PDFPoint currentPoint_{0.0, 0.0};
  PDFPaint fillPaint_;
  // A pattern's paint description takes the place of the fill paint's colour
  // copy; the copy is kept here meanwhile, so that a "cs" that makes the
  // paint solid again brings back the copy it had and not the pattern's bytes.
  PDFColor hiddenFillCopy_;
  bool fillCopyHidden_ = false;
  int32_t patternMode_ = 0;
  int32_t inText_ = 0;
  double leading_ = 0.0;               // for "T*" and the quote operators; 0 after "BT" and "ET"
  int32_t renderMode_ = 0;             // last sent with SetTextRenderMode
  std::vector<uint8_t> stringBuffer_;  // bytes of the string being shown
  bool begun_ = false;
  int32_t formDepth_ = 0;                       // forms being played, one inside the other
  uint64_t formPlays_ = 0;                      // forms played on this page
  uint64_t formBytes_ = 0;                      // content bytes those forms ran
  CPDFPageResources* pageResources_ = nullptr;  // while a form plays: the page's
  CPDFContentScanner scanner_;
  std::shared_ptr<CPDFColorSpace> deviceSpaces_[3];  // tolerant mode, made when first named
};
