/* VexPDFImport100: PDF import library, public host interface.
 *
 * A host loads the module and calls one of three exports with a pointer to a
 * parameter record it owns. Each call is one complete job; the status of the
 * job is written back into the record. Records passed to the host during an
 * import belong to the library and are valid only for the duration of a call.
 *
 * On 32-bit x86 every record is laid out byte for byte as the host expects
 * (pointers 4 bytes, doubles at 8-byte offsets); on 64-bit builds the same
 * fields appear in the same order with natural alignment.
 */
#ifndef VEXPDF_IMPORT_H
#define VEXPDF_IMPORT_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(VEXPDF_BUILDING_LIBRARY)
#    define VEXPDF_API __declspec(dllexport)
#  elif defined(VEXPDF_STATIC) /* linked with the static library */
#    define VEXPDF_API
#  else
#    define VEXPDF_API __declspec(dllimport)
#  endif
#else
#  define VEXPDF_API __attribute__((visibility("default")))
#endif

/* Calling convention of the three exports: the C convention (cdecl) in every
 * build, spelled out so that a host compiled with another default (/Gz, /Gr)
 * still calls them correctly. The callback object's operations are C++ member
 * functions: thiscall on 32-bit Windows (object pointer in ECX, arguments on
 * the stack, removed by the callee), as the host's C++ compiler declares them. */
#if defined(_WIN32)
#  define VEXPDF_CALL __cdecl
#elif defined(__i386__) && defined(__GNUC__)
#  define VEXPDF_CALL __attribute__((cdecl))
#else
#  define VEXPDF_CALL
#endif

/* On 32-bit x86 a double inside a struct gets 4-byte alignment by default;
 * the host records place doubles at 8-byte offsets. */
#if defined(__cplusplus)
#  define VEXPDF_ALIGN8 alignas(8)
#elif defined(__GNUC__)
#  define VEXPDF_ALIGN8 __attribute__((aligned(8)))
#else
#  define VEXPDF_ALIGN8 _Alignas(8)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Status written into every host record. 0 means success. */
typedef enum PDFStatus {
  PDFStatusOK = 0,                     /* no error */
  PDFStatusCancelled = 1,              /* DeclareFonts refused with the cancel flag set */
  PDFStatusBadArgument = 2,            /* host record unusable */
  PDFStatusOutOfMemory = 3,            /* an allocation failed or a size limit was hit */
  PDFStatusOpenFailed = 4,             /* the file could not be opened for reading */
  PDFStatusBadFileSize = 5,            /* size query failed, or the file is shorter than 128 bytes */
  PDFStatusReadFailed = 6,             /* reading the whole file failed or came back short */
  PDFStatusMapFailed = 7,              /* mapping the file failed */
  PDFStatusSyntax = 8,                 /* malformed PDF, missing required key, value out of range */
  PDFStatusNotPDF = 9,                 /* the first line does not begin with "%PDF-" */
  PDFStatusUnsupportedEncryption = 10, /* encryption dictionary with /V other than 1 or /R above 2 */
  PDFStatusNoDecryption = 13,          /* decryption is not available */
  PDFStatusHostRefused = 15,           /* a host callback returned 0 */
  PDFStatusBadData = 16,               /* encoded stream data malformed or truncated */
  PDFStatusBadASCII85 = 17,            /* ASCII85 data malformed */
  PDFStatusPostScript = 18,            /* the file is PostScript, not PDF */
  PDFStatusInternal = 19               /* internal precondition failed, data ran out, no player */
} PDFStatus;

/* Option flag bit 0 of PDFImportParams: read the whole file instead of mapping it. */
#define PDFImportReadWholeFile 0x1u
/* Option flag bit 1 of PDFImportParams (and of PDFFileInfoParams.unused): read
 * the syntax that real producers write as well as the strict form. Tokens end
 * at every delimiter and white-space byte, values of unread keys are skipped
 * whole (nested dictionaries and arrays included), an object's value may start
 * on its "obj" line, cross-reference tables may hold blank lines and
 * "trailer <<". With the bit clear every call, record and status is exactly
 * the strict reader's. */
#define PDFImportTolerant 0x2u
/* Option flag bit 2 of PDFImportParams: while a page is interpreted, a second
 * thread inflates the content streams of the next page. Every call still comes
 * on the calling thread, in the same order, with the same records and status;
 * the thread is created and joined inside the export call. With the bit clear
 * the library creates no thread. */
#define PDFImportDecodeAhead 0x4u
/* Option flag bit 3 of PDFImportParams: up to five more threads, each reading
 * the file again on its own, interpret the pages after the one being played;
 * the calling thread still reads every page and delivers the calls they made.
 * Every call still comes on the calling thread, in the same order, with the
 * same records and status; the threads are created and joined inside the
 * export call. Only the strict reading is interpreted ahead: with
 * PDFImportTolerant the bit changes nothing. */
#define PDFImportInterpretAhead 0x8u

/* Record passed to ImportPDFFileToVektra and ImportPDFFileToScrivo. */
typedef struct PDFImportParams {
  uint32_t reserved;     /* +0x00 not read by the library; belongs to the host */
  const char* fileName;  /* +0x04 NUL-terminated path of the file to import */
  uint32_t options;      /* +0x08 option flags; bit 0 = PDFImportReadWholeFile, bit 1 = PDFImportTolerant,
                            bit 2 = PDFImportDecodeAhead, bit 3 = PDFImportInterpretAhead */
  int32_t status;        /* +0x0C out: PDFStatus of the call */
  uint32_t security1;    /* +0x10 first security value, passed to the security handler unread */
  uint32_t security2;    /* +0x14 second security value, likewise */
  uint32_t pageCount;    /* +0x18 number of selected pages; 0 selects every page */
  const uint32_t* pages; /* +0x1C selected 1-based page numbers; non-null exactly when pageCount != 0 */
  void* target;          /* +0x20 host callback object (IPDFImportTarget*), required by ImportPDFFileToVektra */
} PDFImportParams;

/* Record passed to GetPDFFileInfo. */
typedef struct PDFFileInfoParams {
  uint32_t reserved;    /* +0x00 not read */
  const char* fileName; /* +0x04 NUL-terminated path of the file */
  uint32_t unused;      /* +0x08 bit 1 = PDFImportTolerant; other bits not read (the file is always mapped) */
  int32_t major;        /* +0x0C out: header major version */
  int32_t minor;        /* +0x10 out: header minor version */
  uint32_t pageCount;   /* +0x14 out: /Count of the root page tree node */
  int32_t encrypted;    /* +0x18 out: 1 if the trailer names an encryption dictionary */
  int32_t reserved2;    /* +0x1C out: always 0 */
  int32_t status;       /* +0x20 out: PDFStatus of the call */
} PDFFileInfoParams;

/* ------------------------------------------------------------------------
 * Records handed to the host during an import. The library owns them; each is
 * valid only during the call that carries it and the host must copy what it
 * keeps. The host never writes into them (except the DeclareFonts cancel flag).
 * ------------------------------------------------------------------------ */

/* Font kinds carried by PDFFontInfo. */
typedef enum PDFFontKind {
  PDFFontKindType1 = 0,    /* Type 1 (including the standard 14 fonts) */
  PDFFontKindTrueType = 1, /* TrueType */
  PDFFontKindType3 = 2,    /* Type 3 (glyphs described by content streams) */
  PDFFontKindType0 = 3,    /* composite font; PDFFontInfo.cmap names its predefined CMap */
  PDFFontKindMMType1 = 4   /* multiple master Type 1 */
} PDFFontKind;

/* Colour-space family codes carried by PDFColor.family. */
typedef enum PDFColorFamily {
  PDFColorFamilyDeviceGray = 0, /* 1 component */
  PDFColorFamilyDeviceRGB = 1,  /* 3 components */
  PDFColorFamilyDeviceCMYK = 2, /* 4 components (also /CalCMYK) */
  PDFColorFamilyCalGray = 3,    /* 1 component plus CIE parameters */
  PDFColorFamilyCalRGB = 4,     /* 3 components plus CIE parameters */
  PDFColorFamilyLab = 5,        /* 3 components plus CIE parameters and ranges */
  PDFColorFamilyICCBased = 6,   /* N components (1, 3 or 4) plus the profile */
  PDFColorFamilySeparation = 7, /* 1 tint plus colorant and full-tint alternate colour */
  PDFColorFamilyDeviceN = 8,    /* one value per colorant, held out of line */
  PDFColorFamilyIndexed = 9     /* 1 index into a lookup table */
} PDFColorFamily;

/* Kinds of PDFPaint.kind. */
typedef enum PDFPaintKind {
  PDFPaintKindNone = 0,  /* nothing to paint (pattern space without pattern, tiling pattern, mesh shading) */
  PDFPaintKindSolid = 1, /* PDFPaint.color */
  PDFPaintKindAxial = 2, /* PDFPaint.gradient, axial */
  PDFPaintKindRadial = 3 /* PDFPaint.gradient, radial, with its focal point */
} PDFPaintKind;

/* Encodings of PDFTextRun.encoding. */
typedef enum PDFTextEncoding {
  PDFTextEncodingFont = 0,   /* bytes in the font's own encoding */
  PDFTextEncodingUTF16BE = 1 /* UTF-16 big-endian (a hexadecimal string that began with FEFF) */
} PDFTextEncoding;

/* Kinds of PDFImageInfo.maskKind. */
typedef enum PDFMaskKind {
  PDFMaskKindNone = 0,     /* no mask */
  PDFMaskKindColorKey = 1, /* colour-key mask: colorKeyCount integers at colorKey */
  PDFMaskKindImage = 2     /* mask image: maskWidth x maskHeight samples */
} PDFMaskKind;

/* A point in user space, as written in the content stream. */
typedef struct PDFPoint {
  VEXPDF_ALIGN8 double x; /* +0 */
  double y;               /* +8 */
} PDFPoint;

/* A 3x3 matrix row by row: for PDF operands a b c d e f it holds a b 0 c d 0 e f 1. */
typedef struct PDFMatrix {
  VEXPDF_ALIGN8 double m[9]; /* +0 nine elements, row by row */
} PDFMatrix;

/* A page box; the values are whole numbers. */
typedef struct PDFRect {
  VEXPDF_ALIGN8 double left; /* +0 */
  double bottom;             /* +8 */
  double right;              /* +16 */
  double top;                /* +24 */
} PDFRect;

/* One font of the document font table (DeclareFonts) or the font chosen by SetFont. */
typedef struct PDFFontInfo {
  const char* name; /* +0 base font name, NUL-terminated; "Times-Roman" for an unnamed Type 3 font */
  int32_t kind;     /* +4 PDFFontKind */
  int32_t index;    /* +8 position in the DeclareFonts table; -1 when the font is not in it */
  int32_t cmap;     /* +12 kind Type0 only: code of the predefined CMap; meaningless otherwise */
} PDFFontInfo;

/* One string of text, still in the font's encoding. */
typedef struct PDFTextRun {
  int32_t encoding;                /* +0 PDFTextEncoding */
  int32_t reserved;                /* +4 padding, not written */
  VEXPDF_ALIGN8 double adjustment; /* +8 TJ adjustment before this string, thousandths of text space; else 0 */
  const uint8_t* bytes;            /* +16 string bytes, then one NUL (two for UTF-16) */
  int32_t length;                  /* +20 number of string bytes, without the NULs */
} PDFTextRun;

/* Per-family layouts of PDFColor, all starting at record offset +8. */
typedef struct PDFColorDeviceGray {
  VEXPDF_ALIGN8 double gray; /* +8 */
} PDFColorDeviceGray;

typedef struct PDFColorDeviceRGB {
  VEXPDF_ALIGN8 double red; /* +8 */
  double green;             /* +16 */
  double blue;              /* +24 */
} PDFColorDeviceRGB;

typedef struct PDFColorDeviceCMYK {
  VEXPDF_ALIGN8 double cyan; /* +8 */
  double magenta;            /* +16 */
  double yellow;             /* +24 */
  double black;              /* +32 */
} PDFColorDeviceCMYK;

typedef struct PDFColorCalGray {
  VEXPDF_ALIGN8 double a; /* +8 component A */
  double whitePoint[3];   /* +16 X, Y, Z */
  double blackPoint[3];   /* +40 X, Y, Z */
  double gamma;           /* +64 */
} PDFColorCalGray;

typedef struct PDFColorCalRGB {
  VEXPDF_ALIGN8 double a; /* +8 component A */
  double b;               /* +16 component B */
  double c;               /* +24 component C */
  double whitePoint[3];   /* +32 X, Y, Z */
  double blackPoint[3];   /* +56 X, Y, Z */
  double gamma[3];        /* +80 red, green, blue */
  double matrix[9];       /* +104 in the order of the file */
} PDFColorCalRGB;

typedef struct PDFColorLab {
  VEXPDF_ALIGN8 double lStar; /* +8 L* */
  double aStar;               /* +16 a* */
  double bStar;               /* +24 b* */
  double whitePoint[3];       /* +32 X, Y, Z */
  double blackPoint[3];       /* +56 X, Y, Z */
  double range[4];            /* +80 a* minimum, a* maximum, b* minimum, b* maximum */
} PDFColorLab;

typedef struct PDFColorICCBased {
  VEXPDF_ALIGN8 double components[4]; /* +8 components 1 to N */
  int32_t componentCount;             /* +40 N */
  int32_t profileLength;              /* +44 profile length in bytes */
  const uint8_t* profile;             /* +48 profile bytes */
  const double* range;                /* +52 2N doubles: minimum, maximum per component */
} PDFColorICCBased;

typedef struct PDFColorSeparation {
  VEXPDF_ALIGN8 double tint;         /* +8 */
  const char* colorant;              /* +16 colorant name, NUL-terminated, no slash */
  int32_t alternateFamily;           /* +20 PDFColorFamily of the alternate space (0 to 6) */
  VEXPDF_ALIGN8 double alternate[4]; /* +24 alternate-space components at full tint */
} PDFColorSeparation;

typedef struct PDFColorDeviceN {
  int32_t colorantCount;            /* +8 number of colorants */
  const char* const* colorantNames; /* +12 colorantCount NUL-terminated names */
  const double* components;         /* +16 colorantCount values, one per colorant */
} PDFColorDeviceN;

typedef struct PDFColorIndexed {
  int32_t index;          /* +8 the colour's index */
  int32_t entryCount;     /* +12 hival + 1 */
  int32_t baseComponents; /* +16 components per entry of the base space */
  const uint8_t* table;   /* +20 entryCount x baseComponents bytes, entry-major */
} PDFColorIndexed;

/* A colour in its own colour space with that space's parameters. Pointers point
 * into storage of the colour space and stay valid while the page is played. */
typedef struct PDFColor {
  int32_t family;   /* +0 PDFColorFamily; selects the member of the union below */
  int32_t reserved; /* +4 padding, carries nothing */
  union {
    VEXPDF_ALIGN8 double components[4]; /* +8 the components of any family as the operator gave them */
    PDFColorDeviceGray deviceGray;      /* family 0 */
    PDFColorDeviceRGB deviceRGB;        /* family 1 */
    PDFColorDeviceCMYK deviceCMYK;      /* family 2 */
    PDFColorCalGray calGray;            /* family 3 */
    PDFColorCalRGB calRGB;              /* family 4 (the largest, to +176) */
    PDFColorLab lab;                    /* family 5 */
    PDFColorICCBased iccBased;          /* family 6 */
    PDFColorSeparation separation;      /* family 7 */
    PDFColorDeviceN deviceN;            /* family 8 */
    PDFColorIndexed indexed;            /* family 9 */
  };
} PDFColor;

/* The gradient of an axial or radial paint (PDFPaint kinds 2 and 3). */
typedef struct PDFGradient {
  int32_t stopCount;            /* +8 number of colour stops, at least 2 */
  int32_t reserved;             /* +12 padding, not written */
  PDFColor space;               /* +16 the shading's colour space */
  const double* stopValues;     /* +192 stopCount x components values, stop after stop */
  const int32_t* stopPositions; /* +196 stopCount positions, whole percentages 0 to 100 */
  const PDFMatrix* matrix;      /* +200 shading pattern's matrix; null for the "sh" operator */
  VEXPDF_ALIGN8 PDFPoint focal; /* +208 kind 3: focal point of the radial gradient */
} PDFGradient;

/* The fill paint. */
typedef struct PDFPaint {
  int32_t kind;     /* +0 PDFPaintKind */
  int32_t fillRule; /* +4 rule for the next fills: 0 nonzero winding, 1 even-odd */
  union {
    PDFColor color;       /* +8 kind 1: the fill colour */
    PDFGradient gradient; /* +8 kinds 2 and 3 */
  };
} PDFPaint;

/* PDFImageInfo embeds a PDFColor yet is 236 bytes long on 32-bit hosts, so it is
 * packed to 4 there; the doubles inside still sit at multiples of 8. */
#if UINTPTR_MAX == 0xFFFFFFFFu
#  pragma pack(push, 4)
#endif
/* An image with its samples and mask. */
typedef struct PDFImageInfo {
  int32_t width;            /* +0 width in samples */
  int32_t height;           /* +4 height in samples */
  int32_t bitsPerComponent; /* +8 1, 2, 4 or 8 */
  int32_t reserved;         /* +12 padding, not written */
  PDFColor colorSpace;      /* +16 image colour space; DeviceGray for an image mask */
  int32_t sampleCount;      /* +192 number of sample bytes */
  const uint8_t* samples;   /* +196 the samples */
  int32_t maskKind;         /* +200 PDFMaskKind */
  union {
    int32_t colorKeyCount; /* +204 kind 1: number of colour-key integers (two per component) */
    int32_t maskWidth;     /* +204 kind 2: mask width */
  };
  union {
    const int32_t* colorKey; /* +208 kind 1: minimum, maximum per component */
    int32_t maskHeight;      /* +208 kind 2: mask height */
  };
  int32_t maskSampleCount;    /* +212 kind 2: number of mask sample bytes */
  const uint8_t* maskSamples; /* +216 kind 2: mask samples */
  int32_t maskBitsPerSample;  /* +220 kind 2: 8 for a soft mask (/SMask), 1 for /Mask */
  int32_t interpolate;        /* +224 1 if /Interpolate is true */
  int32_t renderingIntent;    /* +228 0 AbsoluteColorimetric, 1 RelativeColorimetric, 2 Perceptual, 3 Saturation */
  int32_t dctEncoded;         /* +232 1 if the samples are still DCT-encoded */
} PDFImageInfo;
#if UINTPTR_MAX == 0xFFFFFFFFu
#  pragma pack(pop)
#endif

/* A PostScript XObject's decoded stream data. */
typedef struct PDFPostScriptData {
  int32_t length;      /* +0 number of bytes */
  const uint8_t* data; /* +4 the bytes */
} PDFPostScriptData;

/* The three exports. Each returns 1 on success and 0 on failure; a null record
 * pointer returns 0 and writes nothing. */
VEXPDF_API int32_t VEXPDF_CALL ImportPDFFileToVektra(PDFImportParams* params);
VEXPDF_API int32_t VEXPDF_CALL ImportPDFFileToScrivo(PDFImportParams* params);
VEXPDF_API int32_t VEXPDF_CALL GetPDFFileInfo(PDFFileInfoParams* params);

/* The exports' types, for hosts that look them up at run time (GetProcAddress, dlsym). */
typedef int32_t(VEXPDF_CALL* PDFImportProc)(PDFImportParams* params);
typedef int32_t(VEXPDF_CALL* PDFFileInfoProc)(PDFFileInfoParams* params);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
/* The host's callback object, passed as PDFImportParams.target. Every operation
 * returns non-zero to accept the call and 0 to refuse it, which ends the import
 * (status 15; status 1 when DeclareFonts refuses with *cancel set). The library
 * calls slots 1 to 45 and never slot 0. The destructor is protected and not
 * virtual so that it takes no slot: the library never destroys the target. */
class IPDFImportTarget {
 public:
  virtual void Reserved() {}           /* slot 0: the host's own; never called */
  virtual int32_t BeginDocument() = 0; /* slot 1: before anything else */
  virtual int32_t EndDocument() = 0;   /* slot 2: after the last page */
  /* slot 3: page boxes (crop is the media box when the page has none) and /Rotate */
  virtual int32_t BeginPage(const PDFRect* media, const PDFRect* crop, int32_t rotation) = 0;
  virtual int32_t EndPage() = 0;                             /* slot 4: after the page's last content stream */
  virtual int32_t ConcatMatrix(const PDFMatrix* matrix) = 0; /* slot 5 "cm" */
  virtual int32_t SaveState() = 0;                           /* slot 6 "q" */
  virtual int32_t RestoreState() = 0;                        /* slot 7 "Q" */
  /* slot 8: the document font table, once; *cancel starts 0, set it before refusing to cancel */
  virtual int32_t DeclareFonts(int32_t count, const PDFFontInfo* fonts, int32_t* cancel) = 0;
  virtual int32_t PaintImage(const PDFImageInfo* image) = 0; /* slot 9: an image XObject or inline image */
  /* slot 10: a PostScript XObject's data */
  virtual int32_t PlayPostScript(const PDFPostScriptData* data) = 0;
  virtual int32_t BeginText() = 0;                                /* slot 11 "BT" */
  virtual int32_t EndText() = 0;                                  /* slot 12 "ET" */
  virtual int32_t SetTextMatrix(const PDFMatrix* matrix) = 0;     /* slot 13 */
  virtual int32_t SetTextLineMatrix(const PDFMatrix* matrix) = 0; /* slot 14 */
  virtual int32_t SetCharSpacing(double spacing) = 0;             /* slot 15 */
  virtual int32_t SetWordSpacing(double spacing) = 0;             /* slot 16 */
  virtual int32_t SetHorizontalScaling(double percent) = 0;       /* slot 17 */
  virtual int32_t SetTextLeading(double leading) = 0;             /* slot 18 */
  virtual int32_t SetTextRise(double rise) = 0;                   /* slot 19 */
  virtual int32_t SetFont(const PDFFontInfo* font) = 0;           /* slot 20: "Tf"; index matches a declared font */
  virtual int32_t SetFontSize(double size) = 0;                   /* slot 21 */
  virtual int32_t MoveTextPosition(double tx, double ty) = 0;     /* slot 22 */
  virtual int32_t ShowText(const PDFTextRun* run) = 0;            /* slot 23: one string, still in font encoding */
  virtual int32_t SetTextRenderMode(int32_t mode) = 0;            /* slot 24, 0 to 7 */
  virtual int32_t SetFlatness(int32_t flatness) = 0;              /* slot 25, 0 to 100 */
  virtual int32_t SetLineCap(int32_t cap) = 0;                    /* slot 26, 0 to 2 */
  virtual int32_t SetLineJoin(int32_t join) = 0;                  /* slot 27, 0 to 2 */
  /* slot 28; lengths null when count is 0 */
  virtual int32_t SetDash(int32_t count, const double* lengths, int32_t phase) = 0;
  virtual int32_t SetLineWidth(double width) = 0;           /* slot 29 */
  virtual int32_t SetMiterLimit(int32_t limit) = 0;         /* slot 30 */
  virtual int32_t SetStrokeOverprint(int32_t enabled) = 0;  /* slot 31, 0 or 1 */
  virtual int32_t SetFillOverprint(int32_t enabled) = 0;    /* slot 32, 0 or 1 */
  virtual int32_t SetStrokeAdjustment(int32_t enabled) = 0; /* slot 33, 0 or 1 */
  virtual int32_t SetRenderingIntent(int32_t intent) = 0;   /* slot 34, 0 to 3 */
  virtual int32_t MoveTo(const PDFPoint* point) = 0;        /* slot 35 */
  virtual int32_t LineTo(const PDFPoint* point) = 0;        /* slot 36 */
  /* slot 37: control points and end point of a Bezier segment */
  virtual int32_t CurveTo(const PDFPoint* control1, const PDFPoint* control2, const PDFPoint* end) = 0;
  virtual int32_t ClosePath() = 0; /* slot 38 */
  virtual int32_t EndPath() = 0;   /* slot 39 "n" */
  /* slot 40: flags; shading 1 paints the fill paint just sent over the clip region */
  virtual int32_t PaintPath(int32_t stroke, int32_t fill, int32_t shading) = 0;
  virtual int32_t SaveStateDone() = 0;                       /* slot 41, right after SaveState */
  virtual int32_t RestoreStateDone() = 0;                    /* slot 42, right after RestoreState */
  virtual int32_t SetClip(int32_t evenOdd) = 0;              /* slot 43; 0 "W", 1 "W*" */
  virtual int32_t SetStrokeColor(const PDFColor* color) = 0; /* slot 44: the stroke colour */
  virtual int32_t SetFillPaint(const PDFPaint* paint) = 0;   /* slot 45: the fill paint and fill rule */

 protected:
  ~IPDFImportTarget() = default;
};
#endif /* __cplusplus */

/* Layout checks: on 32-bit hosts every record is byte for byte the host's; on
 * 64-bit builds the doubles still sit at multiples of 8. */
#if defined(__cplusplus)
#  define VEXPDF_STATIC_ASSERT(cond, what) static_assert(cond, what)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#  define VEXPDF_STATIC_ASSERT(cond, what) _Static_assert(cond, what)
#endif
#if defined(VEXPDF_STATIC_ASSERT)
#  include <stddef.h>
#  define VEXPDF_AT(type, field, offset) \
    VEXPDF_STATIC_ASSERT(offsetof(type, field) == (offset), #type "." #field " at " #offset)
#  if UINTPTR_MAX == 0xFFFFFFFFu
VEXPDF_STATIC_ASSERT(sizeof(PDFImportParams) == 36, "PDFImportParams is 36 bytes");
VEXPDF_AT(PDFImportParams, reserved, 0);
VEXPDF_AT(PDFImportParams, fileName, 4);
VEXPDF_AT(PDFImportParams, options, 8);
VEXPDF_AT(PDFImportParams, status, 12);
VEXPDF_AT(PDFImportParams, security1, 16);
VEXPDF_AT(PDFImportParams, security2, 20);
VEXPDF_AT(PDFImportParams, pageCount, 24);
VEXPDF_AT(PDFImportParams, pages, 28);
VEXPDF_AT(PDFImportParams, target, 32);
VEXPDF_STATIC_ASSERT(sizeof(PDFFileInfoParams) == 36, "PDFFileInfoParams is 36 bytes");
VEXPDF_AT(PDFFileInfoParams, reserved, 0);
VEXPDF_AT(PDFFileInfoParams, fileName, 4);
VEXPDF_AT(PDFFileInfoParams, unused, 8);
VEXPDF_AT(PDFFileInfoParams, major, 12);
VEXPDF_AT(PDFFileInfoParams, minor, 16);
VEXPDF_AT(PDFFileInfoParams, pageCount, 20);
VEXPDF_AT(PDFFileInfoParams, encrypted, 24);
VEXPDF_AT(PDFFileInfoParams, reserved2, 28);
VEXPDF_AT(PDFFileInfoParams, status, 32);
VEXPDF_STATIC_ASSERT(sizeof(PDFPoint) == 16, "PDFPoint is 16 bytes");
VEXPDF_AT(PDFPoint, x, 0);
VEXPDF_AT(PDFPoint, y, 8);
VEXPDF_STATIC_ASSERT(sizeof(PDFMatrix) == 72, "PDFMatrix is 72 bytes");
VEXPDF_AT(PDFMatrix, m, 0);
VEXPDF_STATIC_ASSERT(sizeof(PDFRect) == 32, "PDFRect is 32 bytes");
VEXPDF_AT(PDFRect, left, 0);
VEXPDF_AT(PDFRect, bottom, 8);
VEXPDF_AT(PDFRect, right, 16);
VEXPDF_AT(PDFRect, top, 24);
VEXPDF_STATIC_ASSERT(sizeof(PDFFontInfo) == 16, "PDFFontInfo is 16 bytes");
VEXPDF_AT(PDFFontInfo, name, 0);
VEXPDF_AT(PDFFontInfo, kind, 4);
VEXPDF_AT(PDFFontInfo, index, 8);
VEXPDF_AT(PDFFontInfo, cmap, 12);
VEXPDF_STATIC_ASSERT(sizeof(PDFTextRun) == 24, "PDFTextRun is 24 bytes");
VEXPDF_AT(PDFTextRun, encoding, 0);
VEXPDF_AT(PDFTextRun, adjustment, 8);
VEXPDF_AT(PDFTextRun, bytes, 16);
VEXPDF_AT(PDFTextRun, length, 20);
VEXPDF_STATIC_ASSERT(sizeof(PDFColor) == 176, "PDFColor is 176 bytes");
VEXPDF_AT(PDFColor, family, 0);
VEXPDF_AT(PDFColor, components, 8);
VEXPDF_AT(PDFColor, deviceGray.gray, 8);
VEXPDF_AT(PDFColor, deviceRGB.red, 8);
VEXPDF_AT(PDFColor, deviceRGB.green, 16);
VEXPDF_AT(PDFColor, deviceRGB.blue, 24);
VEXPDF_AT(PDFColor, deviceCMYK.cyan, 8);
VEXPDF_AT(PDFColor, deviceCMYK.magenta, 16);
VEXPDF_AT(PDFColor, deviceCMYK.yellow, 24);
VEXPDF_AT(PDFColor, deviceCMYK.black, 32);
VEXPDF_AT(PDFColor, calGray.a, 8);
VEXPDF_AT(PDFColor, calGray.whitePoint, 16);
VEXPDF_AT(PDFColor, calGray.blackPoint, 40);
VEXPDF_AT(PDFColor, calGray.gamma, 64);
VEXPDF_AT(PDFColor, calRGB.a, 8);
VEXPDF_AT(PDFColor, calRGB.b, 16);
VEXPDF_AT(PDFColor, calRGB.c, 24);
VEXPDF_AT(PDFColor, calRGB.whitePoint, 32);
VEXPDF_AT(PDFColor, calRGB.blackPoint, 56);
VEXPDF_AT(PDFColor, calRGB.gamma, 80);
VEXPDF_AT(PDFColor, calRGB.matrix, 104);
VEXPDF_AT(PDFColor, lab.lStar, 8);
VEXPDF_AT(PDFColor, lab.aStar, 16);
VEXPDF_AT(PDFColor, lab.bStar, 24);
VEXPDF_AT(PDFColor, lab.whitePoint, 32);
VEXPDF_AT(PDFColor, lab.blackPoint, 56);
VEXPDF_AT(PDFColor, lab.range, 80);
VEXPDF_AT(PDFColor, iccBased.components, 8);
VEXPDF_AT(PDFColor, iccBased.componentCount, 40);
VEXPDF_AT(PDFColor, iccBased.profileLength, 44);
VEXPDF_AT(PDFColor, iccBased.profile, 48);
VEXPDF_AT(PDFColor, iccBased.range, 52);
VEXPDF_AT(PDFColor, separation.tint, 8);
VEXPDF_AT(PDFColor, separation.colorant, 16);
VEXPDF_AT(PDFColor, separation.alternateFamily, 20);
VEXPDF_AT(PDFColor, separation.alternate, 24);
VEXPDF_AT(PDFColor, deviceN.colorantCount, 8);
VEXPDF_AT(PDFColor, deviceN.colorantNames, 12);
VEXPDF_AT(PDFColor, deviceN.components, 16);
VEXPDF_AT(PDFColor, indexed.index, 8);
VEXPDF_AT(PDFColor, indexed.entryCount, 12);
VEXPDF_AT(PDFColor, indexed.baseComponents, 16);
VEXPDF_AT(PDFColor, indexed.table, 20);
VEXPDF_STATIC_ASSERT(sizeof(PDFPaint) == 224, "PDFPaint is 224 bytes");
VEXPDF_AT(PDFPaint, kind, 0);
VEXPDF_AT(PDFPaint, fillRule, 4);
VEXPDF_AT(PDFPaint, color, 8);
VEXPDF_AT(PDFPaint, gradient.stopCount, 8);
VEXPDF_AT(PDFPaint, gradient.space, 16);
VEXPDF_AT(PDFPaint, gradient.stopValues, 192);
VEXPDF_AT(PDFPaint, gradient.stopPositions, 196);
VEXPDF_AT(PDFPaint, gradient.matrix, 200);
VEXPDF_AT(PDFPaint, gradient.focal, 208);
VEXPDF_STATIC_ASSERT(sizeof(PDFImageInfo) == 236, "PDFImageInfo is 236 bytes");
VEXPDF_AT(PDFImageInfo, width, 0);
VEXPDF_AT(PDFImageInfo, height, 4);
VEXPDF_AT(PDFImageInfo, bitsPerComponent, 8);
VEXPDF_AT(PDFImageInfo, colorSpace, 16);
VEXPDF_AT(PDFImageInfo, sampleCount, 192);
VEXPDF_AT(PDFImageInfo, samples, 196);
VEXPDF_AT(PDFImageInfo, maskKind, 200);
VEXPDF_AT(PDFImageInfo, colorKeyCount, 204);
VEXPDF_AT(PDFImageInfo, maskWidth, 204);
VEXPDF_AT(PDFImageInfo, colorKey, 208);
VEXPDF_AT(PDFImageInfo, maskHeight, 208);
VEXPDF_AT(PDFImageInfo, maskSampleCount, 212);
VEXPDF_AT(PDFImageInfo, maskSamples, 216);
VEXPDF_AT(PDFImageInfo, maskBitsPerSample, 220);
VEXPDF_AT(PDFImageInfo, interpolate, 224);
VEXPDF_AT(PDFImageInfo, renderingIntent, 228);
VEXPDF_AT(PDFImageInfo, dctEncoded, 232);
VEXPDF_STATIC_ASSERT(sizeof(PDFPostScriptData) == 8, "PDFPostScriptData is 8 bytes");
VEXPDF_AT(PDFPostScriptData, length, 0);
VEXPDF_AT(PDFPostScriptData, data, 4);
#  endif /* 32-bit */
VEXPDF_AT(PDFColor, components, 8);
VEXPDF_AT(PDFColor, calRGB.matrix, 104);
VEXPDF_AT(PDFColor, lab.range, 80);
VEXPDF_AT(PDFColor, iccBased.componentCount, 40);
VEXPDF_STATIC_ASSERT(sizeof(PDFColor) == 176, "PDFColor is 176 bytes");
VEXPDF_STATIC_ASSERT(sizeof(PDFPoint) == 16 && sizeof(PDFMatrix) == 72 && sizeof(PDFRect) == 32, "double records");
VEXPDF_STATIC_ASSERT(offsetof(PDFPaint, gradient.focal) % 8 == 0, "focal point at a multiple of 8");
VEXPDF_STATIC_ASSERT(offsetof(PDFImageInfo, colorSpace) == 16, "image colour space at 16");
VEXPDF_STATIC_ASSERT(offsetof(PDFTextRun, adjustment) == 8, "adjustment at 8");
#  undef VEXPDF_AT
#endif /* VEXPDF_STATIC_ASSERT */

#endif /* VEXPDF_IMPORT_H */
