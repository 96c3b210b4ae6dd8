/*
 * Runs content streams against a player: tokens from the scanner either select an operator or are
 * pushed as operands for a later one. Operator names are packed into integer keys and looked up in
 * a slot table built at compile time from kOperators; Dispatch then checks the text rule and the
 * operand count before calling the handler. Begin must succeed before Run, because it sets the
 * starting graphics state and sends it to the player. Operands, graphics state and text flags live
 * in the interpreter and carry over between runs, while the scanner is opened and closed for each
 * one. A failure stops the run, and Run refuses to start while the status is not OK.
 */
#include "content/CPDFContentInterpreter.h"

#include <array>
#include <cstring>

#include "content/CPDFPageContent.h"
#include "document/CPDFParser.h"
#include "import/CPDFPlayer.h"
#include "resources/CPDFDeviceColorSpace.h"

namespace {

// Compares against ASCII ranges instead of asking the locale, so bytes from 0x80 up are not
// letters, whether char is signed or not.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// Only keeps the pointers; nothing reaches the player until Begin.
CPDFContentInterpreter::CPDFContentInterpreter(CPDFPlayer* player, CPDFDocumentStore* store,
                                               CPDFPageResources* resources, CPDFParser* parser,
                                               CPDFXObjectList* xObjects)
    : player_(player), store_(store), resources_(resources), parser_(parser), xObjects_(xObjects) {
  // fillPaint_ has no initialiser in the class, and FillPaint() hands it out even before Begin, so
  // it is zeroed here.
  std::memset(&fillPaint_, 0, sizeof fillPaint_);
}

namespace {

// An operator name of one to three bytes packed with its length into one key;
// longer or empty names have no key (no operator is that long).
constexpr uint32_t kNoKey = 0;
// The length sits in the top byte and the characters follow from bit 16 downwards: "BT" gives
// 0x02425400 and "q" gives 0x01710000. Since the length is at least 1, a real name can never
// produce kNoKey.
constexpr uint32_t PackedName(std::string_view name) {
  if (name.empty() || name.size() > 3) return kNoKey;
  uint32_t key = static_cast<uint32_t>(name.size()) << 24;
  // The cast to uint8_t comes first because a negative char would sign-extend and overwrite the
  // length byte.
  for (size_t i = 0; i < name.size(); ++i) key |= static_cast<uint32_t>(static_cast<uint8_t>(name[i])) << (16 - 8 * i);
  return key;
}

// The slot of a key: a multiplicative hash that puts every operator name in a
// slot of its own (checked where the table is defined), so a lookup is one
// probe and one comparison.
constexpr size_t kSlotBits = 8;
constexpr size_t kSlots = size_t{1} << kSlotBits;
// The product wraps modulo 2^32 and its top kSlotBits bits are the slot, so the result is below
// kSlots for every key. For "q", 0x01710000 times the multiplier wraps to 0xF53F0000, which is
// slot 0xF5, or 245.
constexpr size_t SlotOf(uint32_t key) { return static_cast<size_t>((key * 0x588E09AFu) >> (32 - kSlotBits)); }

// Runs at compile time for the static_assert below. A name listed twice fails too, because equal
// keys share a slot, and so does a name that is empty or longer than three bytes.
template <size_t N>
constexpr bool EverySlotDistinct(const CPDFContentInterpreter::Operator (&table)[N]) {
  std::array<bool, kSlots> taken{};
  for (const CPDFContentInterpreter::Operator& op : table) {
    const uint32_t key = PackedName(op.name);
    if (key == kNoKey || taken[SlotOf(key)]) return false;
    taken[SlotOf(key)] = true;
  }
  return true;
}

// The operators by slot, each held in its slot so that a lookup touches one
// line of memory.
struct OperatorSlot {
  // kNoKey marks a slot that no operator uses.
  uint32_t key = kNoKey;
  CPDFContentInterpreter::Operator op{};
};
using OperatorSlots = std::array<OperatorSlot, kSlots>;

// The slot's key must be compared as well, since unrelated words can hash to an occupied slot.
const CPDFContentInterpreter::Operator* Lookup(const OperatorSlots& slots, std::string_view name) {
  const uint32_t key = PackedName(name);
  const OperatorSlot& slot = slots[SlotOf(key)];
  // A name without a key hashes to slot 0 and could match an empty slot there, whose key is kNoKey
  // too; the first test rules that out.
  return key != kNoKey && slot.key == key ? &slot.op : nullptr;
}

}  // namespace

// Every operator of a content stream; no other exists. Entries whose handler
// is OpNotHandled are recognised but not interpreted here.
constexpr CPDFContentInterpreter::Operator CPDFContentInterpreter::kOperators[] = {
    {"b", &CPDFContentInterpreter::OpPaint, kClose | kStroke | kFill, 0, TextRule::Any},
    {"B", &CPDFContentInterpreter::OpPaint, kStroke | kFill, 0, TextRule::Any},
    {"b*", &CPDFContentInterpreter::OpPaint, kClose | kStroke | kFill | kEvenOdd, 0, TextRule::Any},
    {"B*", &CPDFContentInterpreter::OpPaint, kStroke | kFill | kEvenOdd, 0, TextRule::Any},
    {"f", &CPDFContentInterpreter::OpPaint, kFill, 0, TextRule::Any},
    {"F", &CPDFContentInterpreter::OpPaint, kFill, 0, TextRule::Any},
    {"f*", &CPDFContentInterpreter::OpPaint, kFill | kEvenOdd, 0, TextRule::Any},
    {"s", &CPDFContentInterpreter::OpPaint, kClose | kStroke, 0, TextRule::Any},
    {"S", &CPDFContentInterpreter::OpPaint, kStroke, 0, TextRule::Any},
    {"n", &CPDFContentInterpreter::OpEndPath, 0, 0, TextRule::Any},
    {"h", &CPDFContentInterpreter::OpClosePath, 0, 0, TextRule::Any},
    {"W", &CPDFContentInterpreter::OpClip, 0, 0, TextRule::Any},
    {"W*", &CPDFContentInterpreter::OpClip, 1, 0, TextRule::Any},
    {"m", &CPDFContentInterpreter::OpMoveTo, 0, 2, TextRule::Any},
    {"l", &CPDFContentInterpreter::OpLineTo, 0, 2, TextRule::Any},
    {"c", &CPDFContentInterpreter::OpCurveTo, 0, 6, TextRule::Any},
    {"v", &CPDFContentInterpreter::OpCurveFromCurrent, 0, 4, TextRule::Any},
    {"y", &CPDFContentInterpreter::OpCurveToEnd, 0, 4, TextRule::Any},
    {"re", &CPDFContentInterpreter::OpRectangle, 0, 4, TextRule::Any},
    {"cm", &CPDFContentInterpreter::OpConcatMatrix, 0, 6, TextRule::Any},
    {"q", &CPDFContentInterpreter::OpSave, 0, 0, TextRule::Any},
    {"Q", &CPDFContentInterpreter::OpRestore, 0, 0, TextRule::Any},
    {"w", &CPDFContentInterpreter::OpLineWidth, 0, 1, TextRule::Any},
    {"J", &CPDFContentInterpreter::OpLineCap, 0, 1, TextRule::Any},
    {"j", &CPDFContentInterpreter::OpLineJoin, 0, 1, TextRule::Any},
    {"M", &CPDFContentInterpreter::OpMiterLimit, 0, 1, TextRule::Any},
    {"i", &CPDFContentInterpreter::OpFlatness, 0, 1, TextRule::Any},
    {"ri", &CPDFContentInterpreter::OpRenderingIntent, 0, 1, TextRule::Any},
    {"d", &CPDFContentInterpreter::OpDash, 0, 2, TextRule::Any},
    {"gs", &CPDFContentInterpreter::OpExtGState, 0, 1, TextRule::Any},
    {"CS", &CPDFContentInterpreter::OpSetColorSpace, 0, 1, TextRule::Any},
    {"cs", &CPDFContentInterpreter::OpSetColorSpace, 1, 1, TextRule::Any},
    {"SC", &CPDFContentInterpreter::OpSetColor, 0, 0, TextRule::Any},
    {"sc", &CPDFContentInterpreter::OpSetColor, 1, 0, TextRule::Any},
    {"SCN", &CPDFContentInterpreter::OpSetColorN, 0, 0, TextRule::Any},
    {"scn", &CPDFContentInterpreter::OpSetColorN, 1, 0, TextRule::Any},
    {"G", &CPDFContentInterpreter::OpDeviceColor, 1 << 1, 1, TextRule::Any},
    {"g", &CPDFContentInterpreter::OpDeviceColor, 1 << 1 | 1, 1, TextRule::Any},
    {"RG", &CPDFContentInterpreter::OpDeviceColor, 3 << 1, 3, TextRule::Any},
    {"rg", &CPDFContentInterpreter::OpDeviceColor, 3 << 1 | 1, 3, TextRule::Any},
    {"K", &CPDFContentInterpreter::OpDeviceColor, 4 << 1, 4, TextRule::Any},
    {"k", &CPDFContentInterpreter::OpDeviceColor, 4 << 1 | 1, 4, TextRule::Any},
    {"BT", &CPDFContentInterpreter::OpBeginText, 0, 0, TextRule::Outside},
    {"ET", &CPDFContentInterpreter::OpEndText, 0, 0, TextRule::Inside},
    {"Tc", &CPDFContentInterpreter::OpTextSpacing, 0, 1, TextRule::Inside},
    {"Tw", &CPDFContentInterpreter::OpTextSpacing, 1, 1, TextRule::Inside},
    {"Tz", &CPDFContentInterpreter::OpHorizontalScaling, 0, 1, TextRule::Inside},
    {"TL", &CPDFContentInterpreter::OpTextLeading, 0, 1, TextRule::Inside},
    {"Ts", &CPDFContentInterpreter::OpTextSpacing, 2, 1, TextRule::Inside},
    {"Tf", &CPDFContentInterpreter::OpSetFont, 0, 2, TextRule::Any},
    {"Tr", &CPDFContentInterpreter::OpTextRenderMode, 0, 1, TextRule::Any},
    {"Td", &CPDFContentInterpreter::OpMoveText, 0, 2, TextRule::Inside},
    {"TD", &CPDFContentInterpreter::OpMoveText, 1, 2, TextRule::Inside},
    {"Tm", &CPDFContentInterpreter::OpTextMatrix, 0, 6, TextRule::Inside},
    {"T*", &CPDFContentInterpreter::OpNextLine, 0, 0, TextRule::Inside},
    {"Tj", &CPDFContentInterpreter::OpShowText, 0, 1, TextRule::Inside},
    {"TJ", &CPDFContentInterpreter::OpShowTextArray, 0, 1, TextRule::Inside},
    {"'", &CPDFContentInterpreter::OpShowText, 1, 1, TextRule::Inside},
    {"\"", &CPDFContentInterpreter::OpShowTextSpaced, 0, 3, TextRule::Inside},
    {"Do", &CPDFContentInterpreter::OpXObject, 0, 1, TextRule::Any},
    {"BI", &CPDFContentInterpreter::OpInlineImage, 0, 0, TextRule::Any},
    {"ID", &CPDFContentInterpreter::OpInlineImageOutside, 0, 0, TextRule::Any},
    {"EI", &CPDFContentInterpreter::OpInlineImageOutside, 0, 0, TextRule::Any},
    {"sh", &CPDFContentInterpreter::OpShading, 0, 1, TextRule::Any},
    {"BMC", &CPDFContentInterpreter::OpPopOperands, 1, 1, TextRule::Any},
    {"MP", &CPDFContentInterpreter::OpPopOperands, 1, 1, TextRule::Any},
    {"PS", &CPDFContentInterpreter::OpPopOperands, 1, 1, TextRule::Any},
    {"BDC", &CPDFContentInterpreter::OpClearOperands, 0, 2, TextRule::Any},
    {"DP", &CPDFContentInterpreter::OpClearOperands, 0, 2, TextRule::Any},
    {"BX", &CPDFContentInterpreter::OpNoEffect, 0, 0, TextRule::Any},
    {"EX", &CPDFContentInterpreter::OpNoEffect, 0, 0, TextRule::Any},
    {"EMC", &CPDFContentInterpreter::OpNoEffect, 0, 0, TextRule::Any},
    {"d0", &CPDFContentInterpreter::OpPopOperands, 2, 2, TextRule::Any},
    {"d1", &CPDFContentInterpreter::OpPopOperands, 6, 6, TextRule::Any},
};

namespace {

constexpr size_t kOperatorCount =
    sizeof CPDFContentInterpreter::kOperators / sizeof CPDFContentInterpreter::kOperators[0];
// Adding an operator can make two names collide. The fill below would then overwrite the earlier
// entry without notice, so the build stops here instead.
static_assert(EverySlotDistinct(CPDFContentInterpreter::kOperators), "pick another multiplier in SlotOf");

// Each entry is copied into the slot of its key, and the slots left over keep the default key and
// a null handler. Lookup never returns those.
constexpr OperatorSlots kOperatorSlots = [] {
  OperatorSlots out{};
  for (const CPDFContentInterpreter::Operator& op : CPDFContentInterpreter::kOperators) {
    const uint32_t key = PackedName(op.name);
    out[SlotOf(key)] = OperatorSlot{key, op};
  }
  return out;
}();

}  // namespace

// Writes through count unconditionally, so it must not be null. The entries come in the order
// written in kOperators.
const CPDFContentInterpreter::Operator* CPDFContentInterpreter::OperatorTable(size_t* count) {
  *count = kOperatorCount;
  return kOperators;
}

// The match is exact and case-sensitive: "q" and "Q" are different operators. The result points at
// the copy in the slot table, not into kOperators, so it cannot be used to work out an index into
// that array.
const CPDFContentInterpreter::Operator* CPDFContentInterpreter::FindOperator(std::string_view name) {
  return Lookup(kOperatorSlots, name);
}

size_t CPDFContentInterpreter::OperatorCount() {
  size_t count = 0;
  OperatorTable(&count);
  return count;
}

bool CPDFContentInterpreter::Begin() {
  // A second call fails as well, so the state is never reset in the middle of a page.
  if (begun_ || player_ == nullptr) return Fail(PDFStatusInternal, "interpreter-begin");
  state_ = CPDFGraphicsState();
  CPDFDeviceGrayColorSpace gray;
  // Both colours start as the device gray space describes them; the same object then supplies the
  // kind and fill rule of the fill paint.
  if (!gray.DescribeColor(&state_.strokeColor) || !gray.DescribeColor(&state_.fillColor)) return FailFrom(gray);
  std::memset(&fillPaint_, 0, sizeof fillPaint_);
  if (!gray.GetPaintKind(&fillPaint_.kind, &fillPaint_.fillRule)) return FailFrom(gray);
  // The fill colour is held twice, in the state and inside the paint that is sent to the player,
  // and the two must start out equal.
  fillPaint_.color = state_.fillColor;
  fillCopyHidden_ = false;
  // Set before the values are sent, so Begin cannot be repeated after the player has refused one
  // of them.
  begun_ = true;

  CPDFPlayer& p = *player_;
  const CPDFGraphicsState& s = state_;
  // The chain stops at the first refusal, and later values are then not sent. The fill colour has
  // no call of its own here: it travels inside the fill paint.
  return Accepted(p.SetFlatness(s.flatness)) && Accepted(p.SetLineCap(s.lineCap)) &&
         Accepted(p.SetLineJoin(s.lineJoin)) && Accepted(p.SetDash(s.DashCount(), s.DashArray(), s.dashPhase)) &&
         Accepted(p.SetLineWidth(s.lineWidth)) && Accepted(p.SetMiterLimit(s.miterLimit)) &&
         Accepted(p.SetStrokeOverprint(s.strokeOverprint)) && Accepted(p.SetFillOverprint(s.fillOverprint)) &&
         Accepted(p.SetStrokeAdjustment(s.strokeAdjustment)) && Accepted(p.SetRenderingIntent(s.renderingIntent)) &&
         Accepted(p.SetStrokeColor(&s.strokeColor)) && Accepted(p.SetFillPaint(&fillPaint_));
}

bool CPDFContentInterpreter::Tolerant() const { return parser_ != nullptr && parser_->Tolerant(); }

// What the interpreter does with each token of a stream: operators are
// looked up and run, anything else is pushed.
struct CPDFContentInterpreter::TokenSink {
  // Holds references only, so a sink must not outlive the interpreter; Run makes one on its stack
  // for each stream.
  CPDFContentInterpreter& interpreter;
  const OperatorSlots& slots;

  // Takes a number that is already parsed and keeps its text beside the value. A failed push hands
  // the stack's status to the interpreter.
  bool Number(std::string_view text, double value) {
    return interpreter.operands_.PushStreamNumber(text, value) || interpreter.FailFrom(interpreter.operands_);
  }
  bool Word(const CPDFContentScanner::Token& token) {
    // The first byte is read without a length check, so a token must not be empty.
    const std::string_view text(token.text, token.length);
    const char first = text[0];
    // Names, strings, arrays and numbers start with other bytes and skip the lookup; the two quote
    // operators count only when they stand alone.
    if (IsAsciiLetter(first) || (text.size() == 1 && (first == '\'' || first == '"'))) {
      // A word that is not an operator is no error here: "true" has four bytes, hence no key, and
      // is pushed as an operand.
      if (const Operator* op = Lookup(slots, text)) return interpreter.Dispatch(*op);
    }
    CPDFOperandStack& operands = interpreter.operands_;
    // Text outside the stream lies in the scanner's own token buffer, which the next gathered
    // token overwrites, so it goes through Push and not through the calls for stream text. For
    // stream text that is a plain decimal, the parsed number goes along.
    const bool pushed = !token.inStream      ? operands.Push(text)
                        : token.plainDecimal ? operands.PushStreamNumber(text, token.number)
                                             : operands.PushStreamText(text);
    return pushed || interpreter.FailFrom(operands);
  }
};

bool CPDFContentInterpreter::Run(const uint8_t* data, size_t size) {
  if (!Ok()) return false;
  if (!begun_) return Fail(PDFStatusInternal, "interpreter-not-begun");
  // An empty stream succeeds without opening the scanner, and waiting operands stay for the next
  // stream.
  if (size == 0) return true;
  // Set on every run before the first token, because the scanner consults the mode in deciding
  // where tokens end.
  scanner_.SetTolerant(Tolerant());
  scanner_.Open(data, size);
  TokenSink sink{*this, kOperatorSlots};
  const bool stopped = !scanner_.ForEachToken(sink);
  // The scanner's status is taken over only when the loop was not stopped, so a handler's own
  // failure status is kept. The check is needed because the scanner's token reader returns false
  // both at the end of the data and on a syntax error.
  const bool ok = !stopped && (scanner_.Ok() || FailFrom(scanner_));
  // Operands left over outlive the stream's bytes.
  operands_.DetachFromStream();
  // Comes after the operands are detached and after the scanner's status has been read, on failure
  // as well as on success.
  scanner_.Close();
  return ok;
}

bool CPDFContentInterpreter::Run(const CPDFPageContent& content) {
  if (!content.Ok()) return FailFrom(content);
  return Run(content.Data(), content.Size());
}

// Because "ID" and "EI" are in the table, stray ones end the run with a syntax error instead of
// being pushed as operands like unknown words.
bool CPDFContentInterpreter::OpInlineImageOutside(int32_t) { return Fail(PDFStatusSyntax, "inline-image-outside"); }

bool CPDFContentInterpreter::OpNotHandled(int32_t) { return Fail(PDFStatusInternal, "operator-not-handled"); }
