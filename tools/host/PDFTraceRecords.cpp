/*
 * Turns host records into values of the current trace line. Fonts, text runs, paints, images and
 * colours become keyed objects that hold the fields fitting their kind or family, while points,
 * matrices and rects become plain arrays. Paints and images pass their colours to PDFTraceColor,
 * and gradients also use the matrix and point writers. Values with a small known bound go through
 * Direct under a precomputed byte limit, and the rest is written key by key. The caller has to
 * have started a line, and has named the value with Key where it belongs to an object.
 */
#include "host/PDFTraceRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace {

// Fixed-size arrays inside a record.
template <size_t N>
void Doubles(PDFTraceWriter& out, std::string_view key, const double (&values)[N]) {
  // N comes from the array's type, so the count cannot disagree with the field.
  out.Key(key).Doubles(values, N);
}

void CString(PDFTraceWriter& out, const char* text) {
  // Null returns before strlen, which needs a terminated string. An empty string is written as ""
  // and so stays distinct from null.
  if (text == nullptr) return out.Null();
  out.Bytes(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

// A family by its name, or by its code when it has none.
void FamilyValue(PDFTraceWriter& out, int32_t family) {
  const std::string_view name = PDFColorFamilyName(family);
  if (!name.empty())
    out.Name(name);
  else
    out.Int(family);
}

// Colour values inline at +8: at most four of them.
void InlineComponents(PDFTraceWriter& out, const PDFColor& color, int32_t count) {
  // The clamp bounds the read: a count of 7 reads four values and -1 gives an empty array.
  out.Key("components").Doubles(color.components, std::clamp<int32_t>(count, 0, 4));
}

// Device colours, the most frequent, are written in one go at text:
// {family components}, as the keys and values would write them.
bool IsDeviceFamily(int32_t family) {
  // Two fast paths depend on this test, the one for a colour and the one for a solid paint. A
  // family added here needs a name and at most four inline components to fit kDeviceColorBytes.
  return family == PDFColorFamilyDeviceGray || family == PDFColorFamilyDeviceRGB || family == PDFColorFamilyDeviceCMYK;
}
// The 64 covers the fixed text: in JSON the braces, brackets, keys and quoted family name come to
// 39 characters. Four doubles with a separator each add 4 * 33 = 132, which makes 196. Direct
// reserves this once and nothing checks it during the writing, so a longer key or a further field
// has to be counted here.
constexpr size_t kDeviceColorBytes = 64 + 4 * (PDFTraceWriter::kDoubleBytes + 1);

char* PutDeviceColor(const PDFTraceWriter& out, char* text, const PDFColor& color) {
  *text++ = '{';
  text = out.PutName(out.PutKey(text, "family", true), PDFColorFamilyName(color.family));
  text = out.PutKey(text, "components", false);
  text = out.PutDoubles(text, color.components, std::clamp<int32_t>(PDFColorComponentCount(color), 0, 4));
  *text++ = '}';
  return text;
}

// Components of an alternate space at full tint, per its family.
int32_t AlternateCount(int32_t family) {
  // DeviceCMYK falls under the default, as does any family without a case, so for those the caller
  // reads four values from the record's alternate.
  switch (family) {
    case PDFColorFamilyDeviceGray:
    case PDFColorFamilyCalGray:
      return 1;
    case PDFColorFamilyDeviceRGB:
    case PDFColorFamilyCalRGB:
    case PDFColorFamilyLab:
      return 3;
    default:
      return 4;
  }
}

// The parameters of a CIE-based space, after its components: one run of
// doubles from the white point to the end of the record, compared as bytes.
const unsigned char* BytesAt(const void* record, size_t offset) {
  // Comparing bytes instead of doubles keeps 0.0 and -0.0 apart, so the text of one is not reused
  // for the other.
  return static_cast<const unsigned char*>(record) + offset;
}
constexpr size_t kCalGrayParameterBytes = sizeof(PDFColorCalGray) - offsetof(PDFColorCalGray, whitePoint);
constexpr size_t kCalRGBParameterBytes = sizeof(PDFColorCalRGB) - offsetof(PDFColorCalRGB, whitePoint);
constexpr size_t kLabParameterBytes = sizeof(PDFColorLab) - offsetof(PDFColorLab, whitePoint);
// With 8-byte doubles the sizes are 56, 144 and 80 bytes. A parameter added behind whitePoint
// fails this check; the lambda in PDFTraceColor that writes the space then needs the same field,
// or a change in it would not show in the trace.
static_assert(kCalGrayParameterBytes == 7 * sizeof(double) && kCalRGBParameterBytes == 18 * sizeof(double) &&
                  kLabParameterBytes == 10 * sizeof(double),
              "the parameters are the doubles to the end of the record, without padding");

}  // namespace

std::string_view PDFColorFamilyName(int32_t family) {
  static constexpr std::string_view kNames[] = {"DeviceGray", "DeviceRGB", "DeviceCMYK", "CalGray", "CalRGB",
                                                "Lab",        "ICCBased",  "Separation", "DeviceN", "Indexed"};
  // The table follows the numeric order of the family codes, and the range test keeps a code such
  // as -1 or 10 from indexing outside it.
  return family >= 0 && family < 10 ? kNames[family] : std::string_view();
}

int32_t PDFColorComponentCount(const PDFColor& color) {
  switch (color.family) {
    case PDFColorFamilyDeviceGray:
    case PDFColorFamilyCalGray:
    case PDFColorFamilySeparation:
    case PDFColorFamilyIndexed:
      return 1;
    case PDFColorFamilyDeviceRGB:
    case PDFColorFamilyCalRGB:
    case PDFColorFamilyLab:
      return 3;
    case PDFColorFamilyDeviceCMYK:
      return 4;
    case PDFColorFamilyICCBased:
      // Held to the four inline values, so a componentCount of 6 gives 4. DeviceN is bounded only
      // from below, because its values are not stored inline.
      return std::clamp<int32_t>(color.iccBased.componentCount, 0, 4);
    case PDFColorFamilyDeviceN:
      return std::max<int32_t>(color.deviceN.colorantCount, 0);
    default:
      return 0;
  }
}

void PDFTracePoint(PDFTraceWriter& out, const PDFPoint* point) {
  // PDFTracePut deals with the null pointer itself, and the word null fits easily in the 2 + 2 *
  // 33 = 68 bytes reserved.
  out.Direct(PDFTracePut::kPointBytes, [&](char* text) { return PDFTracePut::Point(out, text, point); });
}

void PDFTraceMatrix(PDFTraceWriter& out, const PDFMatrix* matrix) {
  out.Direct(PDFTracePut::kMatrixBytes, [&](char* text) { return PDFTracePut::Matrix(out, text, matrix); });
}

void PDFTraceRect(PDFTraceWriter& out, const PDFRect* rect) {
  out.Direct(PDFTracePut::kRectBytes, [&](char* text) { return PDFTracePut::Rect(out, text, rect); });
}

void PDFTraceFont(PDFTraceWriter& out, const PDFFontInfo* font) {
  if (font == nullptr) return out.Null();
  out.BeginObject();
  out.Key("name");
  CString(out, font->name);
  out.Key("kind").Int(font->kind);
  out.Key("index").Int(font->index);
  // The CMap word carries meaning only for composite fonts.
  if (font->kind == PDFFontKindType0) out.Key("cmap").Int(font->cmap);
  out.EndObject();
}

void PDFTraceTextRun(PDFTraceWriter& out, const PDFTextRun* run) {
  if (run == nullptr) return out.Null();
  out.BeginObject();
  out.Key("encoding").Int(run->encoding);
  out.Key("adjustment").Double(run->adjustment);
  out.Key("length").Int(run->length);
  // A length of -3 is written under its key as it is, but no bytes are read: cast to size_t it
  // would become a huge count.
  out.Key("bytes").Bytes(run->bytes, run->length > 0 ? static_cast<size_t>(run->length) : 0);
  out.EndObject();
}

void PDFTraceColor(PDFTraceWriter& out, const PDFColor* color) {
  if (color == nullptr) return out.Null();
  const PDFColor& c = *color;
  if (IsDeviceFamily(c.family)) {
    return out.Direct(kDeviceColorBytes, [&out, &c](char* text) { return PutDeviceColor(out, text, c); });
  }
  out.BeginObject();
  FamilyValue(out.Key("family"), c.family);
  switch (c.family) {
    case PDFColorFamilyCalGray:
      InlineComponents(out, c, 1);
      // The components stay outside the remembered part because they change from colour to colour.
      // They also give the object a value first, so the remembered text begins with a separator
      // each time and can be copied as it stands. The numbers 0, 1 and 2 choose a slot in the
      // writer; two spaces sharing one would keep displacing each other.
      out.Remembered(0, BytesAt(&c.calGray, offsetof(PDFColorCalGray, whitePoint)), kCalGrayParameterBytes, [&] {
        Doubles(out, "whitePoint", c.calGray.whitePoint);
        Doubles(out, "blackPoint", c.calGray.blackPoint);
        out.Key("gamma").Double(c.calGray.gamma);
      });
      break;
    case PDFColorFamilyCalRGB:
      InlineComponents(out, c, 3);
      out.Remembered(1, BytesAt(&c.calRGB, offsetof(PDFColorCalRGB, whitePoint)), kCalRGBParameterBytes, [&] {
        Doubles(out, "whitePoint", c.calRGB.whitePoint);
        Doubles(out, "blackPoint", c.calRGB.blackPoint);
        Doubles(out, "gamma", c.calRGB.gamma);
        Doubles(out, "matrix", c.calRGB.matrix);
      });
      break;
    case PDFColorFamilyLab:
      InlineComponents(out, c, 3);
      out.Remembered(2, BytesAt(&c.lab, offsetof(PDFColorLab, whitePoint)), kLabParameterBytes, [&] {
        Doubles(out, "whitePoint", c.lab.whitePoint);
        Doubles(out, "blackPoint", c.lab.blackPoint);
        Doubles(out, "range", c.lab.range);
      });
      break;
    case PDFColorFamilyICCBased: {
      // The clamped n bounds the reads, while the key keeps the record's own count. The range has
      // a low and a high value per component, so three components read six doubles.
      int32_t n = PDFColorComponentCount(c);
      out.Key("componentCount").Int(c.iccBased.componentCount);
      InlineComponents(out, c, n);
      out.Key("profile").Digest(c.iccBased.profile, c.iccBased.profileLength);
      out.Key("range").Doubles(c.iccBased.range, 2 * n);
      break;
    }
    case PDFColorFamilySeparation:
      InlineComponents(out, c, 1);
      out.Key("colorant");
      CString(out, c.separation.colorant);
      FamilyValue(out.Key("alternateFamily"), c.separation.alternateFamily);
      out.Key("alternate").Doubles(c.separation.alternate, AlternateCount(c.separation.alternateFamily));
      break;
    case PDFColorFamilyDeviceN: {
      int32_t n = PDFColorComponentCount(c);
      out.Key("colorantCount").Int(c.deviceN.colorantCount);
      out.Key("colorants");
      // Missing names are null only when some were announced. With n at 0 the loop does not run,
      // the array is empty and the pointer is not followed.
      if (c.deviceN.colorantNames == nullptr && n > 0) {
        out.Null();
      } else {
        out.BeginArray();
        for (int32_t i = 0; i < n; ++i) CString(out, c.deviceN.colorantNames[i]);
        out.EndArray();
      }
      out.Key("components").Doubles(c.deviceN.components, n);
      break;
    }
    case PDFColorFamilyIndexed: {
      // Widened before multiplying so that large counts do not overflow 32 bits; 256 entries of 3
      // components give a table of 768 bytes.
      int64_t size = int64_t{c.indexed.entryCount} * c.indexed.baseComponents;
      out.Key("index").Int(c.indexed.index);
      out.Key("entryCount").Int(c.indexed.entryCount);
      out.Key("baseComponents").Int(c.indexed.baseComponents);
      out.Key("table").Digest(c.indexed.table, size);
      break;
    }
    default:
      break;
  }
  out.EndObject();
}

void PDFTracePaint(PDFTraceWriter& out, const PDFPaint* paint) {
  if (paint == nullptr) return out.Null();
  const PDFPaint& p = *paint;
  if (p.kind == PDFPaintKindSolid && IsDeviceFamily(p.color.family)) {
    // Braces, keys and punctuation take 30 of the 64 characters in JSON. Two integers add 48 and
    // the colour 196, so the limit is 308.
    constexpr size_t kBytes = 64 + 2 * PDFTraceWriter::kIntBytes + kDeviceColorBytes;
    return out.Direct(kBytes, [&out, &p](char* text) {
      *text++ = '{';
      text = PDFTraceWriter::PutInt(out.PutKey(text, "kind", true), p.kind);
      text = PDFTraceWriter::PutInt(out.PutKey(text, "fillRule", false), p.fillRule);
      text = PutDeviceColor(out, out.PutKey(text, "color", false), p.color);
      *text++ = '}';
      return text;
    });
  }
  out.BeginObject();
  out.Key("kind").Int(p.kind);
  out.Key("fillRule").Int(p.fillRule);
  // Solid paints in the remaining families arrive here. A kind that is neither solid, axial nor
  // radial ends with just the two keys above.
  if (p.kind == PDFPaintKindSolid) {
    PDFTraceColor(out.Key("color"), &p.color);
  } else if (p.kind == PDFPaintKindAxial || p.kind == PDFPaintKindRadial) {
    const PDFGradient& g = p.gradient;
    int32_t stops = std::max<int32_t>(g.stopCount, 0);
    int32_t components = PDFColorComponentCount(g.space);
    out.Key("stopCount").Int(g.stopCount);
    PDFTraceColor(out.Key("space"), &g.space);
    out.Key("stops");
    // Positions are needed for every stop, values only when the space has components. For an
    // unknown family components is 0, so stopValues may be null and each stop gets an empty array.
    if (stops > 0 && (g.stopPositions == nullptr || (components > 0 && g.stopValues == nullptr))) {
      out.Null();
    } else {
      out.BeginArray();
      for (int32_t i = 0; i < stops; ++i) {
        out.BeginObject();
        out.Key("position").Int(g.stopPositions[i]);
        // The values lie stop after stop: with three components, stop 2 starts at value 6. The
        // 64-bit product does not overflow on a long list.
        out.Key("values").Doubles(g.stopValues + int64_t{i} * components, components);
        out.EndObject();
      }
      out.EndArray();
    }
    PDFTraceMatrix(out.Key("matrix"), g.matrix);
    if (p.kind == PDFPaintKindRadial) PDFTracePoint(out.Key("focal"), &g.focal);
  }
  out.EndObject();
}

void PDFTraceImage(PDFTraceWriter& out, const PDFImageInfo* image) {
  if (image == nullptr) return out.Null();
  const PDFImageInfo& i = *image;
  out.BeginObject();
  out.Key("width").Int(i.width);
  out.Key("height").Int(i.height);
  out.Key("bitsPerComponent").Int(i.bitsPerComponent);
  PDFTraceColor(out.Key("colorSpace"), &i.colorSpace);
  out.Key("samples").Digest(i.samples, i.sampleCount);
  out.Key("maskKind").Int(i.maskKind);
  // Mask fields are read only for the kind that uses them, so with another maskKind their contents
  // do not affect the trace.
  if (i.maskKind == PDFMaskKindColorKey) {
    out.Key("colorKey");
    if (i.colorKey == nullptr && i.colorKeyCount > 0) {
      out.Null();
    } else {
      out.BeginArray();
      for (int32_t k = 0; k < i.colorKeyCount; ++k) out.Int(i.colorKey[k]);
      out.EndArray();
    }
  } else if (i.maskKind == PDFMaskKindImage) {
    out.Key("maskWidth").Int(i.maskWidth);
    out.Key("maskHeight").Int(i.maskHeight);
    out.Key("maskSamples").Digest(i.maskSamples, i.maskSampleCount);
    out.Key("maskBitsPerSample").Int(i.maskBitsPerSample);
  }
  out.Key("interpolate").Int(i.interpolate);
  out.Key("renderingIntent").Int(i.renderingIntent);
  out.Key("dctEncoded").Int(i.dctEncoded);
  out.EndObject();
}

void PDFTracePostScript(PDFTraceWriter& out, const PDFPostScriptData* data) {
  if (data == nullptr) return out.Null();
  // Missing data with a positive length is written as null too, so the trace does not tell it from
  // a missing record.
  out.Digest(data->data, data->length);
}
