/*
 * Reads a graphics state parameter dictionary and later carries its values over to the current
 * graphics state and the player. Parse goes through the keys, hands compound values to the Read
 * helpers and takes single-token values itself. Simple parameters are stored with a mark that they
 * were given, so an absent key differs from a zero. Apply compares these with the graphics state
 * and sends those that changed, except for the dash, which is sent whenever given. Functions,
 * halftone, font, overprint mode and smoothness are kept here, but Apply does not send them.
 */
#include "resources/CPDFExtGState.h"

#include <string_view>

#include "content/CPDFGraphicsState.h"
#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFStringArray.h"
#include "document/CPDFUnreadValue.h"
#include "document/PDFNumbers.h"
#include "import/CPDFPlayer.h"
#include "resources/CPDFFont.h"
#include "resources/CPDFHalftone.h"
#include "resources/CPDFStandardFunction.h"

namespace {

// In the order every token is compared with them.
enum Key {
  kType,
  kSA,
  kOP,
  // Differs from kOP by case alone, as the keys do: /OP sets the stroke overprint and /op the fill
  // overprint.
  kop,
  kOPM,
  kBG,
  kBG2,
  kUCR,
  kUCR2,
  kSM,
  kTR,
  kTR2,
  kHT,
  kHTP,
  kFont,
  kLW,
  kLC,
  kLJ,
  kML,
  kD,
  kFL,
  kRI
};

constexpr CPDFDictionaryKey kKeys[] = {
    {"/Type", kType}, {"/SA", kSA},   {"/OP", kOP},     {"/op", kop}, {"/OPM", kOPM}, {"/BG", kBG},
    {"/BG2", kBG2},   {"/UCR", kUCR}, {"/UCR2", kUCR2}, {"/SM", kSM}, {"/TR", kTR},   {"/TR2", kTR2},
    {"/HT", kHT},     {"/HTP", kHTP}, {"/Font", kFont}, {"/LW", kLW}, {"/LC", kLC},   {"/LJ", kLJ},
    {"/ML", kML},     {"/D", kD},     {"/FL", kFL},     {"/RI", kRI},
};

// Looks at the next token without taking it, so the caller can still choose a reader that needs
// the value from its beginning. The return value tells whether the look succeeded; the answer
// itself is in starts, which is false when nothing is left.
bool StartsWith(CPDFParser& parser, char c, bool& starts) {
  std::string_view rest;
  if (!parser.PeekToken(rest)) return false;
  starts = !rest.empty() && rest[0] == c;
  return true;
}

}  // namespace

CPDFExtGState::CPDFExtGState() = default;
CPDFExtGState::CPDFExtGState(std::string name, const CPDFReference& reference)
    : name_(std::move(name)), reference_(reference) {}
// Defined here, where the included headers make the font, halftone and function classes complete,
// as destroying owned objects of these types requires.
CPDFExtGState::~CPDFExtGState() = default;

bool CPDFExtGState::Parse(CPDFParser& parser) {
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    bool ok = true;
    switch (key) {
      case kSA:
        ok = ReadFlag(parser, strokeAdjustment, "extgstate-sa");
        break;
      case kOP:
        ok = ReadFlag(parser, strokeOverprint, "extgstate-op");
        break;
      case kop:
        ok = ReadFlag(parser, fillOverprint, "extgstate-op");
        break;
      case kBG:
        ok = ReadIdentityOrFunction(parser, bg_, "extgstate-bg");
        break;
      case kBG2:
        ok = ReadDefaultOrFunction(parser, bg2Default_, bg2_, "extgstate-bg2");
        break;
      case kUCR:
        ok = ReadIdentityOrFunction(parser, ucr_, "extgstate-ucr");
        break;
      case kUCR2:
        ok = ReadDefaultOrFunction(parser, ucr2Default_, ucr2_, "extgstate-ucr2");
        break;
      case kTR:
      case kTR2:
        // Both keys share one reader. The flag picks the list to fill and allows /Default, which
        // /TR does not accept.
        ok = ReadTransfer(parser, key == kTR2);
        break;
      case kHT:
        ok = ReadHalftone(parser);
        break;
      case kFont:
        ok = ReadFont(parser);
        break;
      case kD:
        ok = ReadDash(parser);
        break;
      case kRI: {
        CPDFRenderingIntent intent;
        if (!intent.Parse(parser)) return FailFrom(intent);
        renderingIntent = {true, intent.Intent()};
        break;
      }
      case kHTP:
        for (int32_t& phase : halftonePhase) {
          const char* token = parser.NextToken();
          if (token == nullptr) return Fail(PDFStatusSyntax, "extgstate-htp");
          phase = PDFParseInt32(token);
        }
        halftonePhaseGiven = true;
        break;
      default: {
        // The keys whose value is one token.
        const char* token = parser.NextToken();
        if (token == nullptr) return FailFrom(parser);
        const std::string_view text(token);
        // The token is read both as an integer and as a real before the key is looked at; each
        // case below uses the reading that suits it.
        const int32_t integer = PDFParseInt32(text);
        const double real = PDFParseReal(text);
        switch (key) {
          case kType:
            if (text != "/ExtGState") return Fail(PDFStatusSyntax, "extgstate-type");
            break;
          case kOPM:
            overprintMode = {true, integer};
            break;
          case kSM:
            // Written as a negated range so that a value that is not a number fails too; the line
            // width test below does the same.
            if (!(real >= 0.0 && real <= 1.0)) return Fail(PDFStatusSyntax, "extgstate-sm");
            smoothness = {true, real};
            break;
          case kLW:
            if (!(real >= 0.0)) return Fail(PDFStatusSyntax, "extgstate-lw");
            lineWidth = {true, real};
            break;
          case kLC:
            // The range is tested here because Apply passes the stored value on without testing it
            // again. The same holds for the line join and the flatness.
            if (integer < 0 || integer > 2) return Fail(PDFStatusSyntax, "extgstate-lc");
            lineCap = {true, integer};
            break;
          case kLJ:
            if (integer < 0 || integer > 2) return Fail(PDFStatusSyntax, "extgstate-lj");
            lineJoin = {true, integer};
            break;
          case kML:
            if (integer == 0) return Fail(PDFStatusSyntax, "extgstate-ml");
            miterLimit = {true, integer};
            break;
          case kFL:
            if (integer < 0 || integer > 100) return Fail(PDFStatusSyntax, "extgstate-fl");
            flatness = {true, integer};
            break;
        }
      }
    }
    // The helper has already recorded its failure on this object, so there is no reason to add
    // here.
    if (!ok) return false;
  }
  return !scan.Failed();
}

// Accepts just the words true and false, stored as 1 and 0; a number is refused. The caller
// supplies the reason, so /OP and /op report the same one.
bool CPDFExtGState::ReadFlag(CPDFParser& parser, Given<int32_t>& flag, const char* reason) {
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  const std::string_view text(token);
  if (text != "true" && text != "false") return Fail(PDFStatusSyntax, reason);
  flag = {true, text == "true" ? 1 : 0};
  return true;
}

// A leading slash decides the form: a name must be /Identity, and anything else is loaded as a
// function, in place or by reference. The output is replaced only after the load succeeded, so a
// failed load leaves it as it was.
bool CPDFExtGState::ReadIdentityOrFunction(CPDFParser& parser, std::unique_ptr<CPDFFunction>& out, const char* reason) {
  bool name = false;
  if (!StartsWith(parser, '/', name)) return FailFrom(parser);
  if (name) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    if (std::string_view(token) != "/Identity") return Fail(PDFStatusSyntax, reason);
    out = std::make_unique<CPDFIdentityFunction>();
    return true;
  }
  auto function = std::make_unique<CPDFStandardFunction>();
  if (!function->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*function);
  out = std::move(function);
  return true;
}

// Works like ReadIdentityOrFunction, except that the permitted name is /Default. That has no
// function object to stand for it, so it is reported through the flag and the output is left
// untouched.
bool CPDFExtGState::ReadDefaultOrFunction(CPDFParser& parser, bool& isDefault,
                                          std::unique_ptr<CPDFStandardFunction>& out, const char* reason) {
  bool name = false;
  if (!StartsWith(parser, '/', name)) return FailFrom(parser);
  if (name) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    if (std::string_view(token) != "/Default") return Fail(PDFStatusSyntax, reason);
    isDefault = true;
    return true;
  }
  auto function = std::make_unique<CPDFStandardFunction>();
  if (!function->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*function);
  out = std::move(function);
  return true;
}

// Fills the list with a single entry, or leaves an array to ReadTransferArray. For /TR2 the list
// of default flags runs parallel to the entries, so both must change together: where a flag is
// true, the entry at the same index is null and must not be called.
bool CPDFExtGState::ReadTransfer(CPDFParser& parser, bool second) {
  std::vector<std::unique_ptr<CPDFFunction>>& entries = second ? tr2_ : tr_;
  bool array = false;
  if (!StartsWith(parser, '[', array)) return FailFrom(parser);
  if (array) return ReadTransferArray(parser, second);
  bool name = false;
  if (!StartsWith(parser, '/', name)) return FailFrom(parser);
  entries.clear();
  if (name) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    const std::string_view text(token);
    if (second && text == "/Default") {
      // The single entry is the device's default: no function.
      entries.emplace_back();
      tr2Default_.assign(1, true);
      return true;
    }
    if (!second && text != "/Identity") return Fail(PDFStatusSyntax, "extgstate-tr-name");
    entries.push_back(std::make_unique<CPDFIdentityFunction>());
    if (second) tr2Default_.assign(1, false);
    return true;
  }
  auto function = std::make_unique<CPDFStandardFunction>();
  if (!function->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*function);
  entries.push_back(std::move(function));
  if (second) tr2Default_.assign(1, false);
  return true;
}

// Four entries, one per colorant: a name (one element) or a reference to a
// function (three elements).
bool CPDFExtGState::ReadTransferArray(CPDFParser& parser, bool second) {
  if (parser.Tolerant()) return ReadTolerantTransferArray(parser, second);
  std::vector<std::unique_ptr<CPDFFunction>>& entries = second ? tr2_ : tr_;
  CPDFStringArray elements;
  if (!elements.ReadTokenArray(parser, "[", "]")) return FailFrom(elements);
  // Four names are the shortest valid array. This is only a first test, since a reference takes
  // three elements: [/Identity 12 0 R] has four elements but two entries, and fails in the loop
  // below.
  if (elements.Count() < 4) return Fail(PDFStatusSyntax, "extgstate-tr-count");
  entries.clear();
  if (second) tr2Default_.clear();
  // Counts elements, not entries. For [/Identity 12 0 R /Identity /Identity] it moves from 0 to 1,
  // 4, 5 and 6 while four entries are stored.
  size_t at = 0;
  for (int entry = 0; entry < 4; ++entry) {
    if (at >= elements.Count()) return Fail(PDFStatusSyntax, "extgstate-tr-count");
    const std::string_view element = elements.ItemString(at);
    if (second && element == "/Default") {
      entries.emplace_back();
      tr2Default_.push_back(true);
      ++at;
      continue;
    }
    if (second) tr2Default_.push_back(false);
    if (element == "/Identity") {
      entries.push_back(std::make_unique<CPDFIdentityFunction>());
      ++at;
      continue;
    }
    CPDFReference reference;
    // A reference cut short by the end of the array has null texts (19).
    if (!reference.SetFromText(elements.Item(at), elements.Item(at + 1), elements.Item(at + 2))) {
      return Fail(reference.Status(), "extgstate-tr-reference");
    }
    at += 3;
    auto function = std::make_unique<CPDFStandardFunction>();
    // The reference's tokens were already taken with the array, so the function is loaded from the
    // reference and not from the parser's position.
    if (!function->LoadFrom(parser, LoadKind::Dictionary, reference)) return FailFrom(*function);
    entries.push_back(std::move(function));
  }
  return true;
}

// Tolerant: each of the four entries may also be a function written in place.
bool CPDFExtGState::ReadTolerantTransferArray(CPDFParser& parser, bool second) {
  std::vector<std::unique_ptr<CPDFFunction>>& entries = second ? tr2_ : tr_;
  // Takes the opening bracket, which ReadTransfer has only looked at.
  if (parser.NextToken() == nullptr) return FailFrom(parser);
  entries.clear();
  if (second) tr2Default_.clear();
  for (int entry = 0; entry < 4; ++entry) {
    bool name = false;
    if (!StartsWith(parser, '/', name)) return FailFrom(parser);
    if (name) {
      const char* token = parser.NextToken();
      if (token == nullptr) return FailFrom(parser);
      const std::string_view text(token);
      if (second) tr2Default_.push_back(text == "/Default");
      if (second && text == "/Default") {
        entries.emplace_back();
        continue;
      }
      if (text != "/Identity") return Fail(PDFStatusSyntax, "extgstate-tr-name");
      entries.push_back(std::make_unique<CPDFIdentityFunction>());
      continue;
    }
    bool closed = false;
    if (!StartsWith(parser, ']', closed)) return FailFrom(parser);
    // The array closed before its fourth entry. Without this test the bracket would be handed to
    // the function loader as if a function began there.
    if (closed) return Fail(PDFStatusSyntax, "extgstate-tr-count");
    if (second) tr2Default_.push_back(false);
    auto function = std::make_unique<CPDFStandardFunction>();
    if (!function->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*function);
    entries.push_back(std::move(function));
  }
  // Entries past the four are passed over with the array.
  return CPDFUnreadValue::PassOverNested(parser, *this, true, 1);
}

// The name /Default sets a flag and creates no halftone; any other name is refused. A value that
// is not a name is loaded as a halftone.
bool CPDFExtGState::ReadHalftone(CPDFParser& parser) {
  bool name = false;
  if (!StartsWith(parser, '/', name)) return FailFrom(parser);
  if (name) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    if (std::string_view(token) != "/Default") return Fail(PDFStatusSyntax, "extgstate-ht-name");
    htDefault_ = true;
    return true;
  }
  ht_ = std::make_unique<CPDFHalftone>();
  if (!ht_->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*ht_);
  return true;
}

// Reads a font and its size. The strict form is an array of exactly four tokens, so [12 0 R 9]
// means the font at reference 12 0 R with size 9. Tolerant mode also accepts a dictionary in the
// reference's place, which the token array cannot hold. Both forms refuse a size of zero.
bool CPDFExtGState::ReadFont(CPDFParser& parser) {
  bool inPlace = false;
  if (parser.Tolerant()) {
    // "[" and a font dictionary written in place, then the size.
    std::string_view rest;
    if (!parser.PeekToken(rest)) return FailFrom(parser);
    if (rest.substr(0, 1) == "[") {
      CPDFParserState atArray;
      if (!parser.Save(atArray) || parser.NextToken() == nullptr) return FailFrom(parser);
      if (!parser.IsDictionaryAhead(inPlace)) return FailFrom(parser);
      // The bracket was taken only to see what follows it. With no dictionary there, the parser
      // goes back so that the strict reader below finds the whole array.
      if (!inPlace && !parser.Restore(atArray)) return FailFrom(parser);
    }
  }
  if (inPlace) {
    // A font written in place has no object of its own, so it gets an empty reference.
    font_ = std::make_unique<CPDFFont>(CPDFReference());
    if (!font_->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*font_);
    const char* size = parser.NextToken();
    if (size == nullptr) return FailFrom(parser);
    fontSize_ = PDFParseInt32(size);
    if (fontSize_ == 0) return Fail(PDFStatusSyntax, "extgstate-font-size");
    // The opening bracket was taken separately above, so the rest of the array, with its closing
    // bracket, is still ahead and has to be passed over before the next key is read.
    return CPDFUnreadValue::PassOverNested(parser, *this, true, 1);
  }
  CPDFStringArray elements;
  if (!elements.ReadTokenArray(parser, "[", "]")) return FailFrom(elements);
  if (elements.Count() != 4) return Fail(PDFStatusSyntax, "extgstate-font-count");
  CPDFReference reference;
  if (!reference.SetFromText(elements.Item(0), elements.Item(1), elements.Item(2))) {
    return Fail(PDFStatusSyntax, "extgstate-font-reference");
  }
  font_ = std::make_unique<CPDFFont>(reference);
  if (!font_->LoadFrom(parser, LoadKind::Dictionary, reference)) return FailFrom(*font_);
  fontSize_ = PDFParseInt32(elements.ItemString(3));
  if (fontSize_ == 0) return Fail(PDFStatusSyntax, "extgstate-font-size");
  return true;
}

// Reads the dash lengths and then the phase. No length may be negative, and at least one must be
// positive: [3 0] is accepted and [0 0] refused, while a lone zero is turned into an empty list.
// The members are set at the end, so a failure on the way leaves the earlier dash unchanged.
bool CPDFExtGState::ReadDash(CPDFParser& parser) {
  CPDFStringArray elements;
  if (!elements.ReadTokenArray(parser, "[", "]")) return FailFrom(elements);
  std::vector<double> lengths;
  bool positive = false;
  for (size_t i = 0; i < elements.Count(); ++i) {
    const double length = PDFParseReal(elements.ItemString(i));
    if (!(length >= 0.0)) return Fail(PDFStatusSyntax, "extgstate-dash-length");
    positive = positive || length > 0.0;
    lengths.push_back(length);
  }
  if (lengths.size() == 1 && lengths[0] == 0.0) {
    // [0]: a solid line.
    lengths.clear();
  } else if (!positive) {
    return Fail(PDFStatusSyntax, "extgstate-dash-zero");
  }
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  dashPhase = PDFParseInt32(token);
  dashLengths = std::move(lengths);
  dashGiven = true;
  return true;
}

namespace {

// Stores a parameter the dictionary gave and sends it when it changed.
template <class T, class Send>
bool Change(const CPDFExtGState::Given<T>& given, T& current, CPDFPlayer& player, Send send) {
  // A line width of 2 over a current width of 1 is stored and sent; giving 2 again sends nothing.
  // This relies on the graphics state matching what the player was last told. The state takes the
  // new value before the player answers, and an answer of 0 means refusal.
  if (!given.present || given.value == current) return true;
  current = given.value;
  return (player.*send)(current) != 0;
}

}  // namespace

// Both arguments must be given. The parameters go out one after another and the first refusal ends
// the call, so those before it stay stored and sent, while those after it are not touched.
bool CPDFExtGState::Apply(CPDFGraphicsState* state, CPDFPlayer* player) {
  if (state == nullptr || player == nullptr) return Fail(PDFStatusInternal, "extgstate-apply-arguments");
  CPDFGraphicsState& s = *state;
  CPDFPlayer& p = *player;
  const auto refused = [this] { return Fail(PDFStatusHostRefused, "host-refused"); };
  if (!Change(flatness, s.flatness, p, &CPDFPlayer::SetFlatness) ||
      !Change(lineCap, s.lineCap, p, &CPDFPlayer::SetLineCap) ||
      !Change(lineJoin, s.lineJoin, p, &CPDFPlayer::SetLineJoin)) {
    return refused();
  }
  if (dashGiven) {
    // Sent whenever given, a solid line included; a single length keeps phase 0.
    s.SetDashLengths(dashLengths);
    s.dashPhase = dashLengths.size() > 1 ? dashPhase : 0;
    // The count and the array come from the graphics state, not from this object, so the new
    // lengths have to be stored there before the call. For lengths 3 and 2 with phase 1, the
    // player gets a count of two and phase 1.
    if (p.SetDash(s.DashCount(), s.DashArray(), s.dashPhase) == 0) return refused();
  }
  if (!Change(lineWidth, s.lineWidth, p, &CPDFPlayer::SetLineWidth) ||
      !Change(miterLimit, s.miterLimit, p, &CPDFPlayer::SetMiterLimit) ||
      !Change(strokeOverprint, s.strokeOverprint, p, &CPDFPlayer::SetStrokeOverprint) ||
      !Change(fillOverprint, s.fillOverprint, p, &CPDFPlayer::SetFillOverprint) ||
      !Change(strokeAdjustment, s.strokeAdjustment, p, &CPDFPlayer::SetStrokeAdjustment) ||
      !Change(renderingIntent, s.renderingIntent, p, &CPDFPlayer::SetRenderingIntent)) {
    return refused();
  }
  return true;
}
