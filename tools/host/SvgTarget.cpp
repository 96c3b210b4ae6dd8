/*
 * Builds one SVG document per page from a sequence of drawing calls. BeginPage resets the page's
 * state and opens a group that maps PDF coordinates to the display. State calls change state_,
 * path calls gather path data in path_, and the text, path and image calls append elements to
 * body_ using the state of that moment. A clip opens a group that stays open until RestoreState or
 * EndPage closes it. EndPage passes the finished text to sink_. A result of 1 can also mean that
 * an element was left out.
 */
#include "host/SvgTarget.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "host/SvgColor.h"
#include "host/SvgPng.h"

namespace {

// Glyph widths in thousandths of the font size, for the printable ASCII
// characters of the two standard families whose metrics most fonts resemble.
// The library measures no glyphs, so the host advances the text position by
// these; other characters take a typical width, and monospaced fonts 600.
constexpr uint16_t kSansWidths[95] = {278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
                                      556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
                                      1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
                                      667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
                                      333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
                                      556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
constexpr uint16_t kSerifWidths[95] = {250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278,
                                       500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,
                                       921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722,
                                       556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500,
                                       333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,
                                       500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};

double GlyphWidth(uint32_t code, bool monospace, bool serif) {
  if (monospace) return 0.6;
  // The tables start at the space character: "A" is code 65, so entry 33, giving 0.667 of the font
  // size in sans and 0.722 in serif.
  if (code >= 32 && code < 127) return (serif ? kSerifWidths : kSansWidths)[code - 32] / 1000.0;
  return serif ? 0.5 : 0.556;
}

// Raster images above this many pixels are drawn as their outline only.
constexpr uint64_t kMaxImagePixels = 64u * 1024 * 1024;

// Windows-1252 characters of the bytes 0x80 to 0x9F (0 where it has none);
// the simple fonts' bytes are shown as that encoding, the usual one.
constexpr uint16_t kWinAnsiHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A single forbidden character makes an XML document unreadable, so surrogates, most control
// characters and values above 0x10FFFF are refused.
bool AllowedInXml(uint32_t c) {
  if (c == 0x9 || c == 0xA || c == 0xD) return true;
  if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) return false;
  return c <= 0x10FFFF;
}

// Forbidden characters are dropped silently. The euro sign 0x20AC takes the three-byte branch and
// becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t c) {
  if (!AllowedInXml(c)) return;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The value is inserted as it is, so text that may hold markup characters has to go through Escape
// first, as the font family does.
std::string Attr(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

}  // namespace

// std::to_chars ignores the locale, so the decimal separator stays a point. Non-finite values
// become 0, and the clamp and the eight significant digits keep the text well inside the buffer.
std::string SvgTarget::Number(double value) {
  if (!std::isfinite(value)) value = 0;
  value = std::clamp(value, -1e7, 1e7);
  if (std::fabs(value) < 1e-9) value = 0;
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 8);
  return std::string(text, result.ptr);
}

std::string SvgTarget::Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    switch (byte) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole. Control characters
        // not allowed in XML are dropped.
        if (byte >= 0x20 || byte == 0x9 || byte == 0xA || byte == 0xD) out += static_cast<char>(byte);
        break;
    }
  }
  return out;
}

// The result applies this matrix first and n second, in PDF's row-vector order. Swapping the
// operands changes the meaning: a scale by 2 followed by a move of 10 takes x = 1 to 12, the
// reverse order to 22.
SvgTarget::Matrix SvgTarget::Matrix::Then(const Matrix& n) const {
  Matrix r;
  r.a = a * n.a + b * n.c;
  r.b = a * n.b + b * n.d;
  r.c = c * n.a + d * n.c;
  r.d = c * n.b + d * n.d;
  r.e = e * n.a + f * n.c + n.e;
  r.f = e * n.b + f * n.d + n.f;
  return r;
}

SvgTarget::Matrix SvgTarget::ToMatrix(const PDFMatrix& m) {
  Matrix r;
  // The record is a 3 by 3 matrix stored by rows. Its last column, entries 2, 5 and 8, is constant
  // for an affine transform and is not read.
  r.a = m.m[0];
  r.b = m.m[1];
  r.c = m.m[3];
  r.d = m.m[4];
  r.e = m.m[6];
  r.f = m.m[7];
  return r;
}

std::string SvgTarget::MatrixAttribute(const Matrix& m) {
  return " transform=\"matrix(" + Number(m.a) + " " + Number(m.b) + " " + Number(m.c) + " " + Number(m.d) + " " +
         Number(m.e) + " " + Number(m.f) + ")\"";
}

int32_t SvgTarget::BeginPage(const PDFRect* media, const PDFRect* crop, int32_t rotation) {
  // The crop box wins over the media box. The choice is kept in box_ because a shading fill later
  // covers that same box.
  const PDFRect* box = crop != nullptr ? crop : media;
  if (box == nullptr) return 0;
  box_ = *box;
  // Nothing carries over from the previous page: saved states, an unfinished path, a pending clip
  // and open groups are all discarded.
  state_ = State{};
  saved_.clear();
  path_.clear();
  pendingClip_ = -1;
  openGroups_ = 0;
  textMatrix_ = lineMatrix_ = Matrix{};
  inPage_ = true;

  // PDF's y axis points up; the page's rotation turns it clockwise for display.
  const double left = box_.left, bottom = box_.bottom, right = box_.right, top = box_.top;
  Matrix outer;
  // The double modulo brings negative angles into range, so -90 becomes 270. Angles that are not
  // multiples of 90 are shown unrotated.
  switch (((rotation % 360) + 360) % 360) {
    case 90:
      // Maps (x, y) to (y - bottom, x - left), so the page's lower left corner lands at the upper
      // left of the display, as a clockwise quarter turn needs.
      outer = {0, 1, 1, 0, -bottom, -left};
      break;
    case 180:
      outer = {-1, 0, 0, 1, right, -bottom};
      break;
    case 270:
      outer = {0, -1, -1, 0, top, right};
      break;
    default:
      outer = {1, 0, 0, -1, -left, top};
      break;
  }
  // Only the quarter turns have a zero here; they swap the displayed width and height.
  const bool turned = outer.a == 0;
  const double width = std::fabs(right - left), height = std::fabs(top - bottom);
  const std::string w = Number(turned ? height : width), h = Number(turned ? width : height);
  body_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
  body_ += " xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\"";
  body_ += Attr("width", w + "pt") + Attr("height", h + "pt") + Attr("viewBox", "0 0 " + w + " " + h) + ">\n";
  body_ += "<g" + MatrixAttribute(outer) + ">\n";
  return 1;
}

int32_t SvgTarget::EndPage() {
  if (!inPage_) return 0;
  // Clip groups whose saved state was never restored are closed first, then the page's outer
  // group, so the document stays well formed.
  for (; openGroups_ > 0; --openGroups_) body_ += "</g>\n";
  body_ += "</g>\n</svg>\n";
  inPage_ = false;
  // Without a sink the page counts as accepted. The page number moves on even when the sink
  // refuses the page.
  const bool accepted = sink_ ? sink_(pageIndex_, body_) : true;
  ++pageIndex_;
  body_.clear();
  return accepted ? 1 : 0;
}

int32_t SvgTarget::ConcatMatrix(const PDFMatrix* matrix) {
  if (matrix == nullptr) return 0;
  // The new matrix applies before the current one, so later transforms act inside the earlier
  // coordinate system.
  state_.ctm = ToMatrix(*matrix).Then(state_.ctm);
  return 1;
}

int32_t SvgTarget::SaveState() {
  // The group count is stored with the state so that RestoreState knows which clips were opened
  // after this point.
  state_.openGroups = openGroups_;
  saved_.push_back(state_);
  return 1;
}

int32_t SvgTarget::RestoreState() {
  // A restore without a matching save is ignored and reported as success.
  if (saved_.empty()) return 1;
  // Groups are closed before the state is replaced. If one group was open at the save and two
  // clips followed, the count is 3 and two closing tags are written.
  for (; openGroups_ > saved_.back().openGroups; --openGroups_) body_ += "</g>\n";
  state_ = saved_.back();
  saved_.pop_back();
  return 1;
}

// Nothing is kept here, since SetFont receives the whole font record each time.
int32_t SvgTarget::DeclareFonts(int32_t, const PDFFontInfo*, int32_t*) { return 1; }

int32_t SvgTarget::BeginText() {
  // Only the two matrices start afresh; font, spacing and the other text settings live in state_
  // and last across text objects.
  textMatrix_ = lineMatrix_ = Matrix{};
  return 1;
}

int32_t SvgTarget::SetTextMatrix(const PDFMatrix* matrix) {
  if (matrix == nullptr) return 0;
  // Sets the text matrix alone. The line matrix, from which MoveTextPosition starts, has its own
  // call, SetTextLineMatrix.
  textMatrix_ = ToMatrix(*matrix);
  return 1;
}

int32_t SvgTarget::SetTextLineMatrix(const PDFMatrix* matrix) {
  if (matrix == nullptr) return 0;
  lineMatrix_ = ToMatrix(*matrix);
  return 1;
}

int32_t SvgTarget::SetCharSpacing(double spacing) {
  state_.charSpacing = spacing;
  return 1;
}

int32_t SvgTarget::SetWordSpacing(double spacing) {
  state_.wordSpacing = spacing;
  return 1;
}

int32_t SvgTarget::SetHorizontalScaling(double percent) {
  state_.scaling = percent;
  return 1;
}

int32_t SvgTarget::SetTextRise(double rise) {
  state_.rise = rise;
  return 1;
}

int32_t SvgTarget::SetFont(const PDFFontInfo* font) {
  if (font == nullptr) return 0;
  std::string name = font->name != nullptr ? font->name : "";
  // A subset font is named "ABCDEF+Name".
  if (name.size() > 7 && name[6] == '+') name.erase(0, 7);
  std::string family;
  // The first match wins. ShowText later reads the generic name at the end of the family to pick
  // its width table, so that wording must stay in step with its tests.
  if (Contains(name, "Courier") || Contains(name, "Mono")) {
    family = "Courier New, Courier, monospace";
  } else if (Contains(name, "Times") || Contains(name, "Roman") || Contains(name, "Serif")) {
    family = "Times New Roman, Times, serif";
  } else if (Contains(name, "Helvetica") || Contains(name, "Arial") || Contains(name, "Sans")) {
    family = "Helvetica, Arial, sans-serif";
  } else if (name == "Symbol" || name == "ZapfDingbats") {
    family = name;
  } else {
    std::string base;
    // Cuts the style suffix and keeps only letters, digits and spaces, so the name cannot disturb
    // the family list: "Calibri,Bold" becomes "Calibri, sans-serif".
    for (char ch : name.substr(0, name.find_first_of(",-"))) {
      if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == ' ') base += ch;
    }
    family = base.empty() ? "sans-serif" : base + ", sans-serif";
  }
  state_.fontFamily = family;
  // Weight and style are sought in the whole name, including the suffix that the family left out.
  state_.fontWeight = Contains(name, "Bold") || Contains(name, "Black") || Contains(name, "Heavy") ? "bold" : "";
  state_.fontStyle = Contains(name, "Italic") || Contains(name, "Oblique") ? "italic" : "";
  // Tells ShowText whether a byte is a character by itself or half of a two-byte code.
  state_.simpleFont = font->kind != PDFFontKindType0;
  return 1;
}

int32_t SvgTarget::SetFontSize(double size) {
  state_.fontSize = size;
  return 1;
}

int32_t SvgTarget::MoveTextPosition(double tx, double ty) {
  // The move starts from the beginning of the current line, not from where the last string ended;
  // both matrices then point to the new line start.
  lineMatrix_ = Matrix{1, 0, 0, 1, tx, ty}.Then(lineMatrix_);
  textMatrix_ = lineMatrix_;
  return 1;
}

int32_t SvgTarget::SetTextRenderMode(int32_t mode) {
  state_.renderMode = mode;
  return 1;
}

int32_t SvgTarget::ShowText(const PDFTextRun* run) {
  if (run == nullptr || run->length < 0 || (run->length > 0 && run->bytes == nullptr)) return 0;
  const double size = state_.fontSize, scale = state_.scaling / 100.0;
  const bool monospace = Contains(state_.fontFamily, "monospace");
  // "sans-serif" contains "serif", so the second test is needed to tell the two apart.
  const bool serif = Contains(state_.fontFamily, "serif") && !Contains(state_.fontFamily, "sans-serif");

  // The string starts after its adjustment and advances by its glyphs'
  // widths plus the spacing; the renderer lays out the glyphs themselves
  // with the same spacing, so only the start is placed.
  std::string characters;
  // A positive adjustment moves the start back: 250 at size 12 and full scaling gives -3.
  const double start = -run->adjustment / 1000.0 * size * scale;
  double x = start;
  auto place = [&](uint32_t code, bool isSpace) {
    // A character that cannot be shown still advances the position, so the text after it keeps its
    // place.
    if (AllowedInXml(code) && code >= 0x20) AppendUtf8(characters, code);
    // Character and word spacing are not multiplied by the font size, but horizontal scaling
    // applies to everything. A sans "A" at size 12 without spacing advances by 8.004.
    x += (GlyphWidth(code, monospace, serif) * size + state_.charSpacing + (isSpace ? state_.wordSpacing : 0)) * scale;
  };
  const uint8_t* bytes = run->bytes;
  const size_t length = static_cast<size_t>(run->length);
  if (run->encoding == PDFTextEncodingUTF16BE) {
    // A lone last byte is ignored.
    for (size_t i = 0; i + 1 < length; i += 2) {
      uint32_t code = static_cast<uint32_t>(bytes[i]) << 8 | bytes[i + 1];
      if (code >= 0xD800 && code <= 0xDBFF && i + 3 < length) {
        const uint32_t low = static_cast<uint32_t>(bytes[i + 2]) << 8 | bytes[i + 3];
        if (low >= 0xDC00 && low <= 0xDFFF) {
          // A valid surrogate pair becomes one character and takes one advance: D83D DE00 gives
          // 0x1F600. An unpaired half shows nothing but still advances.
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      place(code, code == 0x20);
    }
  } else if (!state_.simpleFont) {
    // Codes of a composite font name glyphs, not characters: they take their
    // room and show as nothing.
    for (size_t i = 0; i + 1 < length; i += 2) place(0, false);
  } else {
    for (size_t i = 0; i < length; ++i) {
      const uint8_t b = bytes[i];
      // Bytes outside 0x80 to 0x9F have the same value as their Unicode character, so only that
      // range needs the table.
      const uint32_t code = b >= 0x80 && b < 0xA0 ? kWinAnsiHigh[b - 0x80] : b;
      place(code, b == 0x20);
    }
  }

  // Modes 4 to 7 paint like modes 0 to 3 and are folded onto them. Mode 3 paints nothing, yet the
  // position still advances below.
  const int32_t mode = state_.renderMode % 4;
  if (!characters.empty() && mode != 3 && scale != 0 && size > 0) {
    // The page group already flips the y axis, so the glyphs are flipped back to stand upright.
    // The rise moves the baseline before the text matrix applies.
    const Matrix glyphs = Matrix{scale, 0, 0, -1, 0, state_.rise}.Then(textMatrix_).Then(state_.ctm);
    // The start is divided by the scale because the transform multiplies it again; a zero scale
    // was excluded above.
    body_ += "<text xml:space=\"preserve\"" + MatrixAttribute(glyphs) + Attr("x", Number(start / scale)) + " y=\"0\"" +
             Attr("font-family", Escape(state_.fontFamily)) + Attr("font-size", Number(size));
    if (state_.charSpacing != 0) body_ += Attr("letter-spacing", Number(state_.charSpacing));
    if (state_.wordSpacing != 0) body_ += Attr("word-spacing", Number(state_.wordSpacing));
    if (!state_.fontWeight.empty()) body_ += Attr("font-weight", state_.fontWeight);
    if (!state_.fontStyle.empty()) body_ += Attr("font-style", state_.fontStyle);
    body_ += Attr("fill", mode == 1 ? "none" : state_.fill);
    if (mode == 1 || mode == 2) body_ += Attr("stroke", state_.stroke) + Attr("stroke-width", Number(state_.lineWidth));
    body_ += ">" + Escape(characters) + "</text>\n";
  }
  // Done even when nothing was drawn, so that the next string follows on. The move is in text
  // space and therefore applies before the old text matrix.
  textMatrix_ = Matrix{1, 0, 0, 1, x, 0}.Then(textMatrix_);
  return 1;
}

int32_t SvgTarget::SetLineCap(int32_t cap) {
  state_.cap = cap;
  return 1;
}

int32_t SvgTarget::SetLineJoin(int32_t join) {
  state_.join = join;
  return 1;
}

int32_t SvgTarget::SetDash(int32_t count, const double* lengths, int32_t phase) {
  // Cleared first, so an empty or missing array returns to a solid line.
  state_.dash.clear();
  if (count > 0 && lengths != nullptr) state_.dash.assign(lengths, lengths + count);
  state_.dashPhase = phase;
  return 1;
}

int32_t SvgTarget::SetLineWidth(double width) {
  state_.lineWidth = width;
  return 1;
}

int32_t SvgTarget::SetMiterLimit(int32_t limit) {
  state_.miter = limit;
  return 1;
}

void SvgTarget::AppendPoint(const PDFPoint& p) { path_ += Number(p.x) + " " + Number(p.y); }

int32_t SvgTarget::MoveTo(const PDFPoint* point) {
  if (point == nullptr) return 0;
  // Points are stored untransformed; the matrix in force when the path is painted or clipped is
  // the one that applies.
  path_ += path_.empty() ? "M" : " M";
  AppendPoint(*point);
  return 1;
}

int32_t SvgTarget::LineTo(const PDFPoint* point) {
  if (point == nullptr) return 0;
  // SVG path data has to begin with a move, so a line without a current point starts the path at
  // its end point.
  path_ += path_.empty() ? "M" : " L";
  AppendPoint(*point);
  return 1;
}

int32_t SvgTarget::CurveTo(const PDFPoint* control1, const PDFPoint* control2, const PDFPoint* end) {
  if (control1 == nullptr || control2 == nullptr || end == nullptr) return 0;
  // A curve without a current point starts at its first control point, for the same reason as in
  // LineTo.
  if (path_.empty()) {
    path_ += "M";
    AppendPoint(*control1);
  }
  path_ += " C";
  AppendPoint(*control1);
  path_ += " ";
  AppendPoint(*control2);
  path_ += " ";
  AppendPoint(*end);
  return 1;
}

int32_t SvgTarget::ClosePath() {
  if (!path_.empty()) path_ += " Z";
  return 1;
}

int32_t SvgTarget::SetClip(int32_t evenOdd) {
  // Only remembered here. FinishPath applies it, so the path being built is still painted without
  // the new clip.
  pendingClip_ = evenOdd != 0 ? 1 : 0;
  return 1;
}

// A clip set by "W" or "W*" takes effect once the path is painted or ended,
// and lasts until the state saved before it is restored.
void SvgTarget::FinishPath() {
  if (pendingClip_ >= 0) {
    const std::string id = DefineId('c');
    // An empty clip path becomes a single point, which encloses no area and hides what follows.
    // The matrix goes on the clip path and not on the group, so the group's contents keep page
    // coordinates. Nested groups intersect their clips, as successive PDF clips do.
    body_ += "<clipPath id=\"" + id + "\"><path" + Attr("d", path_.empty() ? "M0 0" : path_) +
             MatrixAttribute(state_.ctm) + Attr("clip-rule", pendingClip_ != 0 ? "evenodd" : "nonzero") +
             "/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
    ++openGroups_;
  }
  // Reset after every path, whether it was painted or not, so neither the clip nor the points leak
  // into the next one.
  pendingClip_ = -1;
  path_.clear();
}

int32_t SvgTarget::EndPath() {
  FinishPath();
  return 1;
}

std::string SvgTarget::StrokeAttributes() const {
  static const char* const kCaps[] = {"butt", "round", "square"};
  static const char* const kJoins[] = {"miter", "round", "bevel"};
  std::string out = Attr("stroke", state_.stroke);
  // A width of 0 means the thinnest line the device can draw.
  out += Attr("stroke-width", Number(state_.lineWidth > 0 ? state_.lineWidth : 0.1));
  // Clamped because the value indexes a three-entry array; unknown caps take the nearest valid
  // one.
  out += Attr("stroke-linecap", kCaps[std::clamp(state_.cap, 0, 2)]);
  out += Attr("stroke-linejoin", kJoins[std::clamp(state_.join, 0, 2)]);
  // SVG does not accept a miter limit below 1.
  out += Attr("stroke-miterlimit", Number(std::max(state_.miter, 1)));
  bool visible = false;
  std::string dash;
  for (double length : state_.dash) {
    if (!dash.empty()) dash += ' ';
    dash += Number(std::max(length, 0.0));
    visible = visible || length > 0;
  }
  // A pattern whose lengths are all zero or negative is left out, and the line is drawn solid.
  if (visible) out += Attr("stroke-dasharray", dash) + Attr("stroke-dashoffset", Number(state_.dashPhase));
  return out;
}

int32_t SvgTarget::PaintPath(int32_t stroke, int32_t fill, int32_t shading) {
  if (shading != 0) {
    // The fill paint covers the clipping region: the page box, clipped.
    body_ += "<rect" + Attr("x", Number(std::min(box_.left, box_.right))) +
             Attr("y", Number(std::min(box_.bottom, box_.top))) +
             Attr("width", Number(std::fabs(box_.right - box_.left))) +
             Attr("height", Number(std::fabs(box_.top - box_.bottom))) + Attr("fill", state_.fill) + "/>\n";
    // The rectangle carries no matrix because box_ is already in page coordinates. The current
    // path is not drawn here, but it can still become a clip.
    FinishPath();
    return 1;
  }
  if (!path_.empty() && (stroke != 0 || fill != 0)) {
    body_ += "<path" + Attr("d", path_) + MatrixAttribute(state_.ctm);
    body_ += Attr("fill", fill != 0 ? state_.fill : "none");
    if (fill != 0) body_ += Attr("fill-rule", state_.fillRule != 0 ? "evenodd" : "nonzero");
    body_ += stroke != 0 ? StrokeAttributes() : Attr("stroke", "none");
    body_ += "/>\n";
  }
  // Has to come after the path element: the clip opened here must not cut the path that defines
  // it, such as the outer half of its stroke.
  FinishPath();
  return 1;
}

int32_t SvgTarget::SetStrokeColor(const PDFColor* color) {
  if (color == nullptr) return 0;
  state_.stroke = SvgHex(SvgColorOf(*color));
  return 1;
}

std::string SvgTarget::PaintAttribute(const PDFPaint& paint) {
  switch (paint.kind) {
    case PDFPaintKindSolid:
      return SvgHex(SvgColorOf(paint.color));
    case PDFPaintKindAxial:
    case PDFPaintKindRadial: {
      const PDFGradient& g = paint.gradient;
      const size_t n = SvgComponentCount(g.space);
      // The limits keep the loop and the reads from stopValues bounded. A gradient that fails them
      // paints nothing instead of stopping the page.
      if (g.stopCount < 1 || g.stopCount > 4096 || g.stopValues == nullptr || g.stopPositions == nullptr || n == 0) {
        return "none";
      }
      // The definition is written into the page at once, and only its reference is returned for
      // use as a fill. No gradient units are given, so SVG stretches it over the bounding box of
      // each shape it fills.
      const std::string id = DefineId('g');
      const bool axial = paint.kind == PDFPaintKindAxial;
      body_ += axial ? "<linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">"
                     : "<radialGradient id=\"" + id + "\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">";
      for (int32_t i = 0; i < g.stopCount; ++i) {
        // Positions are percentages, so 25 becomes an offset of 0.25.
        const double offset = std::clamp(static_cast<double>(g.stopPositions[i]), 0.0, 100.0) / 100.0;
        // The values of all stops lie in one array, n for each stop: with three components, stop 2
        // starts at value 6.
        const SvgRGB rgb = SvgColorWith(g.space, g.stopValues + static_cast<size_t>(i) * n);
        body_ += "<stop" + Attr("offset", Number(offset)) + Attr("stop-color", SvgHex(rgb)) + "/>";
      }
      body_ += axial ? "</linearGradient>\n" : "</radialGradient>\n";
      return "url(#" + id + ")";
    }
    default:
      return "none";
  }
}

int32_t SvgTarget::SetFillPaint(const PDFPaint* paint) {
  if (paint == nullptr) return 0;
  // A gradient is appended to body_ here, so this call belongs between BeginPage and EndPage.
  state_.fill = PaintAttribute(*paint);
  state_.fillRule = paint->fillRule;
  return 1;
}

int32_t SvgTarget::PaintImage(const PDFImageInfo* image) {
  if (image == nullptr) return 0;
  const int32_t w = image->width, h = image->height, bpc = image->bitsPerComponent;
  // An image without usable size or data is skipped and reported as success, so the rest of the
  // page is still drawn.
  if (w <= 0 || h <= 0 || image->sampleCount < 0 || (image->sampleCount > 0 && image->samples == nullptr)) return 1;
  std::string href;
  Matrix place = state_.ctm;
  if (image->dctEncoded != 0) {
    // JPEG data keeps its rows top first.
    href = "data:image/jpeg;base64," + SvgBase64(image->samples, static_cast<size_t>(image->sampleCount));
    // Turns the unit square upside down, so the JPEG's first row lands at the top, y = 1.
    place = Matrix{1, 0, 0, -1, 0, 1}.Then(state_.ctm);
  } else {
    const size_t n = SvgComponentCount(image->colorSpace);
    const uint64_t pixels = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    if (n == 0 || (bpc != 1 && bpc != 2 && bpc != 4 && bpc != 8) || pixels > kMaxImagePixels || !SvgCanEncodePng()) {
      return 1;
    }
    // Rows are padded to whole bytes: 10 pixels of 3 one-bit components take 30 bits, so 4 bytes.
    const uint64_t stride = (static_cast<uint64_t>(w) * n * static_cast<uint64_t>(bpc) + 7) / 8;
    const uint64_t rows =
        std::min<uint64_t>(static_cast<uint64_t>(h), static_cast<uint64_t>(image->sampleCount) / stride);
    const double top = bpc == 8 ? 255.0 : static_cast<double>((1 << bpc) - 1);
    const bool indexed = image->colorSpace.family == PDFColorFamilyIndexed;
    std::vector<uint8_t> rgba(static_cast<size_t>(pixels) * 4, 0);
    std::vector<uint32_t> raw(n);
    std::vector<double> values(n);
    for (uint64_t y = 0; y < rows; ++y) {
      const uint8_t* row = image->samples + y * stride;
      for (uint64_t x = 0; x < static_cast<uint64_t>(w); ++x) {
        for (size_t k = 0; k < n; ++k) {
          const uint64_t bit = (x * n + k) * static_cast<uint64_t>(bpc);
          const uint32_t byte = row[bit / 8];
          // The first sample sits in the highest bits. For the second 2-bit sample, bit is 2 and
          // the shift 4. As the sample size divides 8, no sample crosses a byte boundary.
          const uint64_t shift = 8 - static_cast<uint64_t>(bpc) - bit % 8;
          raw[k] = bpc == 8 ? byte : (byte >> shift) & ((1u << bpc) - 1);
          // An index must reach the lookup as a whole number; other samples are scaled to the
          // range 0 to 1, so a 2-bit 1 becomes one third.
          values[k] = indexed ? raw[k] : raw[k] / top;
        }
        bool opaque = true;
        if (image->maskKind == PDFMaskKindColorKey && image->colorKey != nullptr &&
            static_cast<size_t>(image->colorKeyCount) >= 2 * n) {
          // The key holds a lower and an upper bound for each component, both inclusive and
          // compared with the unscaled samples. A pixel is hidden only when every component lies
          // in its range.
          bool inside = true;
          for (size_t k = 0; k < n; ++k) {
            inside = inside && static_cast<int64_t>(raw[k]) >= image->colorKey[2 * k] &&
                     static_cast<int64_t>(raw[k]) <= image->colorKey[2 * k + 1];
          }
          opaque = !inside;
        }
        const SvgRGB rgb = SvgColorWith(image->colorSpace, values.data());
        uint8_t* out = &rgba[static_cast<size_t>((y * static_cast<uint64_t>(w) + x) * 4)];
        // Relies on SvgColorWith returning components from 0 to 1; anything larger would wrap in
        // the byte.
        out[0] = static_cast<uint8_t>(std::lround(rgb.r * 255));
        out[1] = static_cast<uint8_t>(std::lround(rgb.g * 255));
        out[2] = static_cast<uint8_t>(std::lround(rgb.b * 255));
        out[3] = opaque ? 255 : 0;
      }
    }
    // A mask image has its own size; each pixel takes the nearest mask sample. Soft masks arrive inverted; a 1 in a
    // /Mask hides.
    const int32_t mw = image->maskWidth, mh = image->maskHeight, mbits = image->maskBitsPerSample;
    if (image->maskKind == PDFMaskKindImage && mw > 0 && mh > 0 && image->maskSamples != nullptr &&
        (mbits == 1 || mbits == 8)) {
      const uint64_t mstride = (static_cast<uint64_t>(mw) * static_cast<uint64_t>(mbits) + 7) / 8;
      const uint64_t mrows = std::min<uint64_t>(static_cast<uint64_t>(mh),
                                                static_cast<uint64_t>(std::max(image->maskSampleCount, 0)) / mstride);
      for (uint64_t y = 0; y < static_cast<uint64_t>(h); ++y) {
        // Integer division picks the nearest lower mask row: with 4 image rows and 2 mask rows,
        // rows 0 and 1 use mask row 0, rows 2 and 3 use row 1.
        const uint64_t my = y * static_cast<uint64_t>(mh) / static_cast<uint64_t>(h);
        for (uint64_t x = 0; x < static_cast<uint64_t>(w); ++x) {
          const uint64_t mx = (x * static_cast<uint64_t>(mw)) / static_cast<uint64_t>(w);
          // Pixels whose mask row is missing keep alpha 0 and disappear.
          uint8_t alpha = 0;
          if (my < mrows) {
            const uint8_t* row = image->maskSamples + my * mstride;
            alpha = mbits == 8 ? static_cast<uint8_t>(255 - row[mx]) : (((row[mx / 8] >> (7 - mx % 8)) & 1) ? 0 : 255);
          }
          uint8_t& a = rgba[static_cast<size_t>((y * static_cast<uint64_t>(w) + x) * 4 + 3)];
          // Multiplies into the alpha set above, so pixels left transparent there are not brought
          // back by the mask.
          a = static_cast<uint8_t>(a * alpha / 255);
        }
      }
    }
    std::string png;
    if (!SvgEncodePng(rgba, static_cast<uint32_t>(w), static_cast<uint32_t>(h), png)) return 1;
    href = "data:image/png;base64," + SvgBase64(reinterpret_cast<const uint8_t*>(png.data()), png.size());
  }
  // Rows arrive bottom first: the first row belongs at the bottom of the unit
  // square, which is where SVG draws it in PDF's upward y axis.
  body_ += "<image x=\"0\" y=\"0\" width=\"1\" height=\"1\" preserveAspectRatio=\"none\"" + MatrixAttribute(place);
  // Asks the viewer for hard pixel edges, since browsers otherwise smooth enlarged images.
  if (image->interpolate == 0) body_ += " style=\"image-rendering:pixelated\"";
  body_ += " xlink:href=\"" + href + "\"/>\n";
  return 1;
}
