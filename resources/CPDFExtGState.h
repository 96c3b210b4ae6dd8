// A graphics state parameter dictionary (/ExtGState resource). Twenty-two
// keys are read, checked and kept; ten of them reach the host, through Apply
// when the content applies the dictionary with "gs".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/CPDFDictionary.h"
#include "resources/CPDFFunction.h"
#include "resources/CPDFRenderingIntent.h"

class CPDFFont;
class CPDFGraphicsState;
class CPDFHalftone;
class CPDFPlayer;
class CPDFStandardFunction;
class CPDFStringArray;

class CPDFExtGState final : public CPDFDictionary {
 public:
  CPDFExtGState();
  explicit CPDFExtGState(std::string name, const CPDFReference& reference = CPDFReference());
  ~CPDFExtGState();
  CPDFExtGState(const CPDFExtGState&) = delete;
  CPDFExtGState& operator=(const CPDFExtGState&) = delete;

  // The body after "<<", through ">>".
  bool Parse(CPDFParser& parser) override;

  // Copies flatness, line cap, line join, dash, line width, miter limit, the
  // two overprint flags, stroke adjustment and rendering intent into the
  // state, in that order, and sends each to the player when it changed (the
  // dash whenever it is given). A refusal is status 15; the changes made
  // before it stay.
  bool Apply(CPDFGraphicsState* state, CPDFPlayer* player);

  const std::string& Name() const { return name_; }
  const CPDFReference& Reference() const { return reference_; }

  // A parameter and whether the dictionary gave it.
  template <class T>
  struct Given {
    bool present = false;
    T value{};
  };
  Given<int32_t> strokeAdjustment, strokeOverprint, fillOverprint, overprintMode;
  Given<int32_t> lineCap, lineJoin, miterLimit, flatness;
  Given<double> lineWidth, smoothness;
  Given<int32_t> renderingIntent;
  bool dashGiven = false;
  std::vector<double> dashLengths;  // empty: a solid line
  int32_t dashPhase = 0;
  std::array<int32_t, 2> halftonePhase{};
  bool halftonePhaseGiven = false;

  // Kept, never sent.
  const CPDFFunction* BlackGeneration() const { return bg_.get(); }
  bool BlackGeneration2Default() const { return bg2Default_; }
  const CPDFStandardFunction* BlackGeneration2() const { return bg2_.get(); }
  const CPDFFunction* UndercolorRemoval() const { return ucr_.get(); }
  bool UndercolorRemoval2Default() const { return ucr2Default_; }
  const CPDFStandardFunction* UndercolorRemoval2() const { return ucr2_.get(); }
  // 1 or 4 entries; a /TR2 entry is null where it was /Default.
  const std::vector<std::unique_ptr<CPDFFunction>>& Transfer() const { return tr_; }
  const std::vector<std::unique_ptr<CPDFFunction>>& Transfer2() const { return tr2_; }
  const std::vector<bool>& Transfer2Default() const { return tr2Default_; }
  bool HalftoneDefault() const { return htDefault_; }
  const CPDFHalftone* Halftone() const { return ht_.get(); }
  const CPDFFont* Font() const { return font_.get(); }
  int32_t FontSize() const { return fontSize_; }

 private:
  bool ReadFlag(CPDFParser& parser, Given<int32_t>& flag, const char* reason);
  // /BG and /UCR: "/Identity" or a function.
  bool ReadIdentityOrFunction(CPDFParser& parser, std::unique_ptr<CPDFFunction>& out, const char* reason);
  // /BG2 and /UCR2: "/Default" or a function.
  bool ReadDefaultOrFunction(CPDFParser& parser, bool& isDefault, std::unique_ptr<CPDFStandardFunction>& out,
                             const char* reason);
  // /TR (second = false) and /TR2 (second = true).
  bool ReadTransfer(CPDFParser& parser, bool second);
  bool ReadTransferArray(CPDFParser& parser, bool second);
  bool ReadTolerantTransferArray(CPDFParser& parser, bool second);
  bool ReadHalftone(CPDFParser& parser);
  bool ReadFont(CPDFParser& parser);
  bool ReadDash(CPDFParser& parser);

  std::string name_;
  CPDFReference reference_;
  std::unique_ptr<CPDFFunction> bg_;
  bool bg2Default_ = false;
  std::unique_ptr<CPDFStandardFunction> bg2_;
  std::unique_ptr<CPDFFunction> ucr_;
  bool ucr2Default_ = false;
  std::unique_ptr<CPDFStandardFunction> ucr2_;
  std::vector<std::unique_ptr<CPDFFunction>> tr_;
  std::vector<std::unique_ptr<CPDFFunction>> tr2_;
  std::vector<bool> tr2Default_;
  bool htDefault_ = false;
  std::unique_ptr<CPDFHalftone> ht_;
  std::unique_ptr<CPDFFont> font_;
  int32_t fontSize_ = 0;
};
