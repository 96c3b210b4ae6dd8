// A simple font's /FontDescriptor: metrics, flags, bounding box, font name
// and the embedded font program, which is decoded once to prove it intact and
// then dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "document/CPDFDictionary.h"
#include "document/CPDFRectangle.h"
#include "resources/CPDFEmbeddedFont.h"

// /Flags bits; each flag field of the descriptor keeps its masked value.
enum PDFFontFlags : int32_t {
  // These are masks, not bit numbers, and they leave gaps: 0x10 has no name here, and flags
  // without a name are dropped when the descriptor is read.
  PDFFontFlagFixedPitch = 0x1,
  PDFFontFlagSerif = 0x2,
  PDFFontFlagSymbolic = 0x4,
  PDFFontFlagScript = 0x8,
  PDFFontFlagNonsymbolic = 0x20,
  PDFFontFlagItalic = 0x40,
  PDFFontFlagAllCap = 0x10000,
  PDFFontFlagSmallCap = 0x20000,
  PDFFontFlagForceBold = 0x40000,
};

// Starts with zeros and empty members and is filled by Parse. A metric of 0 can mean that the key
// was absent or that the file gave 0; the getters do not distinguish the two.
class CPDFFontDescriptor final : public CPDFDictionary {
 public:
  ~CPDFFontDescriptor() = default;
  bool Parse(CPDFParser& parser) override;

  int32_t Ascent() const { return ascent_; }
  int32_t CapHeight() const { return capHeight_; }
  int32_t Descent() const { return descent_; }
  // This and the other flag getters return the masked bit, not 0 or 1: AllCap() gives 65536 when
  // set. Compare with zero, not with 1.
  int32_t FixedPitch() const { return fixedPitch_; }
  int32_t Serif() const { return serif_; }
  int32_t Symbolic() const { return symbolic_; }
  int32_t Script() const { return script_; }
  int32_t Nonsymbolic() const { return nonsymbolic_; }
  int32_t Italic() const { return italic_; }
  int32_t AllCap() const { return allCap_; }
  int32_t SmallCap() const { return smallCap_; }
  int32_t ForceBold() const { return forceBold_; }
  const CPDFRectangle& FontBBox() const { return fontBBox_; }
  // Without the slash and without a subset prefix; empty when absent.
  const std::string& FontName() const { return fontName_; }
  int32_t ItalicAngle() const { return italicAngle_; }
  int32_t StemV() const { return stemV_; }
  int32_t AvgWidth() const { return avgWidth_; }
  // Null when no font program was loaded. The descriptor keeps ownership, so the pointer must not
  // outlive it.
  const CPDFEmbeddedFont* EmbeddedFont() const { return embeddedFont_.get(); }
  int32_t Leading() const { return leading_; }
  int32_t MaxWidth() const { return maxWidth_; }
  int32_t MissingWidth() const { return missingWidth_; }
  int32_t StemH() const { return stemH_; }
  int32_t XHeight() const { return xHeight_; }

 private:
  // The three readers expect the parser just behind their key and consume its value; on failure
  // they record the error in this object and return false.
  bool ReadFlags(CPDFParser& parser);
  bool ReadFontName(CPDFParser& parser);
  bool ReadEmbeddedFont(CPDFParser& parser, std::unique_ptr<CPDFEmbeddedFont> font);

  int32_t ascent_ = 0;
  int32_t capHeight_ = 0;
  int32_t descent_ = 0;
  // From here to forceBold_, the fields are set together from the single /Flags number.
  int32_t fixedPitch_ = 0;
  int32_t serif_ = 0;
  int32_t symbolic_ = 0;
  int32_t script_ = 0;
  int32_t nonsymbolic_ = 0;
  int32_t italic_ = 0;
  int32_t allCap_ = 0;
  int32_t smallCap_ = 0;
  int32_t forceBold_ = 0;
  CPDFRectangle fontBBox_;
  std::string fontName_;
  int32_t italicAngle_ = 0;
  int32_t stemV_ = 0;
  int32_t avgWidth_ = 0;
  // Also serves as the mark that a font file key has been used: once it is set, Parse loads no
  // further one.
  std::unique_ptr<CPDFEmbeddedFont> embeddedFont_;
  int32_t leading_ = 0;
  int32_t maxWidth_ = 0;
  int32_t missingWidth_ = 0;
  int32_t stemH_ = 0;
  int32_t xHeight_ = 0;
};
