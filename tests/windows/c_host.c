/* A Windows host written in C: it loads VexPDFImport100.dll at run time, lays
 * out its own callback object the way a 32-bit Windows C++ compiler would (a
 * vtable pointer first, 46 thiscall slots in declaration order), imports
 * documents it writes itself and checks every call it receives, then checks
 * the file-access statuses, the read-whole option, the debug message and
 * imports on several threads at once.
 *
 * usage: c_host.exe VexPDFImport100.dll WORK_FOLDER
 * Prints one line per check and "c_host: N checks, 0 failed" at the end;
 * the exit code is 0 only when every check passed. */
#define __USE_MINGW_ANSI_STDIO 1
#define WIN32_LEAN_AND_MEAN
#define NOGDI
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "VexPDFImport.h"

/* On 32-bit x86 this convention passes the object in ECX and lets the callee remove the stack
   arguments. A slot declared without it would read the wrong object and leave the stack
   unbalanced. */
#define THISCALL __attribute__((thiscall))

/* Neither counter is locked, so Check must be called from the main thread only. Worker threads
   count in their own ThreadWork. */
static int g_checks;
static int g_failures;

/* Prints the line for a passed check as well as for a failed one. It flushes each time so that, if
   the library crashes the process, the last line still shows how far the run got. */
static void Check(int ok, const char* what, ...) {
  va_list args;
  va_start(args, what);
  ++g_checks;
  if (!ok) ++g_failures;
  printf("%s: ", ok ? "ok  " : "FAIL");
  vprintf(what, args);
  printf("\n");
  fflush(stdout);
  va_end(args);
}

/* ---- The callback object ------------------------------------------------ */

typedef struct Host Host;

/* The 46 slots of IPDFImportTarget, in declaration order. */
typedef struct HostVtbl {
  /* Unlike the other slots it returns nothing, and it exists to keep BeginDocument at index 1. */
  void(THISCALL* Reserved)(Host*);
  int32_t(THISCALL* BeginDocument)(Host*);
  int32_t(THISCALL* EndDocument)(Host*);
  int32_t(THISCALL* BeginPage)(Host*, const PDFRect*, const PDFRect*, int32_t);
  int32_t(THISCALL* EndPage)(Host*);
  int32_t(THISCALL* ConcatMatrix)(Host*, const PDFMatrix*);
  int32_t(THISCALL* SaveState)(Host*);
  int32_t(THISCALL* RestoreState)(Host*);
  int32_t(THISCALL* DeclareFonts)(Host*, int32_t, const PDFFontInfo*, int32_t*);
  int32_t(THISCALL* PaintImage)(Host*, const PDFImageInfo*);
  int32_t(THISCALL* PlayPostScript)(Host*, const PDFPostScriptData*);
  int32_t(THISCALL* BeginText)(Host*);
  int32_t(THISCALL* EndText)(Host*);
  int32_t(THISCALL* SetTextMatrix)(Host*, const PDFMatrix*);
  int32_t(THISCALL* SetTextLineMatrix)(Host*, const PDFMatrix*);
  int32_t(THISCALL* SetCharSpacing)(Host*, double);
  int32_t(THISCALL* SetWordSpacing)(Host*, double);
  int32_t(THISCALL* SetHorizontalScaling)(Host*, double);
  int32_t(THISCALL* SetTextLeading)(Host*, double);
  int32_t(THISCALL* SetTextRise)(Host*, double);
  int32_t(THISCALL* SetFont)(Host*, const PDFFontInfo*);
  int32_t(THISCALL* SetFontSize)(Host*, double);
  int32_t(THISCALL* MoveTextPosition)(Host*, double, double);
  int32_t(THISCALL* ShowText)(Host*, const PDFTextRun*);
  int32_t(THISCALL* SetTextRenderMode)(Host*, int32_t);
  int32_t(THISCALL* SetFlatness)(Host*, int32_t);
  int32_t(THISCALL* SetLineCap)(Host*, int32_t);
  int32_t(THISCALL* SetLineJoin)(Host*, int32_t);
  int32_t(THISCALL* SetDash)(Host*, int32_t, const double*, int32_t);
  int32_t(THISCALL* SetLineWidth)(Host*, double);
  int32_t(THISCALL* SetMiterLimit)(Host*, int32_t);
  int32_t(THISCALL* SetStrokeOverprint)(Host*, int32_t);
  int32_t(THISCALL* SetFillOverprint)(Host*, int32_t);
  int32_t(THISCALL* SetStrokeAdjustment)(Host*, int32_t);
  int32_t(THISCALL* SetRenderingIntent)(Host*, int32_t);
  int32_t(THISCALL* MoveTo)(Host*, const PDFPoint*);
  int32_t(THISCALL* LineTo)(Host*, const PDFPoint*);
  int32_t(THISCALL* CurveTo)(Host*, const PDFPoint*, const PDFPoint*, const PDFPoint*);
  int32_t(THISCALL* ClosePath)(Host*);
  int32_t(THISCALL* EndPath)(Host*);
  int32_t(THISCALL* PaintPath)(Host*, int32_t, int32_t, int32_t);
  int32_t(THISCALL* SaveStateDone)(Host*);
  int32_t(THISCALL* RestoreStateDone)(Host*);
  int32_t(THISCALL* SetClip)(Host*, int32_t);
  int32_t(THISCALL* SetStrokeColor)(Host*, const PDFColor*);
  int32_t(THISCALL* SetFillPaint)(Host*, const PDFPaint*);
} HostVtbl;
/* This catches a slot added or dropped, but not two slots swapped. */
_Static_assert(sizeof(HostVtbl) == 46 * sizeof(void*), "46 slots");

/* One host serves one import. It carries both the script (expected calls, which call to refuse)
   and the record of what happened, so imports with separate hosts share nothing through it. */
struct Host {
  const HostVtbl* vtbl;        /* first, where the library looks for it */
  const char* const* expected; /* the calls this host must receive, in order; null: accept anything */
  size_t expectedCount;
  /* Keeps counting past expectedCount, so surplus calls show up in the total. */
  size_t received;
  int refuseAt; /* 1-based number of the call to refuse; 0 never */
  int cancel;   /* value DeclareFonts writes into the cancel flag before refusing */
  int mismatches;
  /* Only the first difference is kept as text, because one missing call makes the later lines
     differ too. */
  char firstMismatch[512];
  int reservedCalls; /* slot 0 must never be called */
};

/* Every call is written as a line and compared with the next expected line. */
static int32_t Receive(Host* host, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  /* The index is 0-based, while refuseAt and the messages count from 1. */
  const size_t index = host->received++;
  if (host->expected != NULL) {
    const char* want = index < host->expectedCount ? host->expected[index] : "(no more calls)";
    /* The order of the two conditions matters: mismatches grows only when the lines differ, and
       the old value 0 selects the first difference for the message. */
    if (strcmp(line, want) != 0 && host->mismatches++ == 0) {
      snprintf(host->firstMismatch, sizeof host->firstMismatch, "call %u: got \"%s\", expected \"%s\"",
               (unsigned)(index + 1), line, want);
    }
  }
  /* Returning 0 refuses the call. With refuseAt 3 the third call, index 2, gets 0; with refuseAt 0
     nothing matches, as index + 1 starts at 1. */
  return host->refuseAt == (int)(index + 1) ? 0 : 1;
}

/* Writes into the caller's buffer and returns it, so it can stand directly in an argument list.
   With %g a whole number such as 10.0 prints as "10", which is the form used in the expected
   lines. */
static const char* Point(char* text, const PDFPoint* p) {
  if (p == NULL) return strcpy(text, "null");
  sprintf(text, "%g %g", p->x, p->y);
  return text;
}

static const char* Rect(char* text, const PDFRect* r) {
  if (r == NULL) return strcpy(text, "null");
  sprintf(text, "%g %g %g %g", r->left, r->bottom, r->right, r->top);
  return text;
}

/* Prints the nine elements in storage order, with the translation in the seventh and eighth: "2 0
   0 2 10 20 cm" arrives as "2 0 0 0 2 0 10 20 1". */
static const char* Matrix(char* text, const PDFMatrix* m) {
  if (m == NULL) return strcpy(text, "null");
  sprintf(text, "%g %g %g %g %g %g %g %g %g", m->m[0], m->m[1], m->m[2], m->m[3], m->m[4], m->m[5], m->m[6], m->m[7],
          m->m[8]);
  return text;
}

static const char* Color(char* text, const PDFColor* c) {
  if (c == NULL) return strcpy(text, "null");
  sprintf(text, "family=%d %g %g %g %g", c->family, c->components[0], c->components[1], c->components[2],
          c->components[3]);
  return text;
}

/* Does not go through Receive, so a stray call here would not shift the numbering of the real
   calls. */
static void THISCALL Reserved(Host* h) { ++h->reservedCalls; }
static int32_t THISCALL BeginDocument(Host* h) { return Receive(h, "BeginDocument"); }
static int32_t THISCALL EndDocument(Host* h) { return Receive(h, "EndDocument"); }
static int32_t THISCALL BeginPage(Host* h, const PDFRect* media, const PDFRect* crop, int32_t rotation) {
  /* Two buffers are needed because both strings must still be intact when Receive formats the
     line. */
  char a[128], b[128];
  return Receive(h, "BeginPage %s / %s / %d", Rect(a, media), Rect(b, crop), rotation);
}
static int32_t THISCALL EndPage(Host* h) { return Receive(h, "EndPage"); }
static int32_t THISCALL ConcatMatrix(Host* h, const PDFMatrix* m) {
  char a[256];
  return Receive(h, "ConcatMatrix %s", Matrix(a, m));
}
static int32_t THISCALL SaveState(Host* h) { return Receive(h, "SaveState"); }
static int32_t THISCALL RestoreState(Host* h) { return Receive(h, "RestoreState"); }
static int32_t THISCALL DeclareFonts(Host* h, int32_t count, const PDFFontInfo* fonts, int32_t* cancel) {
  /* The flag is read before anything is written to it, so the expected line shows the value the
     library passed in. A null pointer would print as -1. */
  const int32_t flag = cancel != NULL ? *cancel : -1;
  const int32_t result = Receive(h, "DeclareFonts %d %s %d", count, fonts == NULL ? "null" : "fonts", flag);
  /* The flag is written only along with a refusal. An accepted call leaves it as it came. */
  if (result == 0 && cancel != NULL) *cancel = h->cancel;
  return result;
}
static int32_t THISCALL PaintImage(Host* h, const PDFImageInfo* image) {
  return Receive(h, "PaintImage %dx%d", image ? image->width : -1, image ? image->height : -1);
}
static int32_t THISCALL PlayPostScript(Host* h, const PDFPostScriptData* data) {
  return Receive(h, "PlayPostScript %d", data ? data->length : -1);
}
static int32_t THISCALL BeginText(Host* h) { return Receive(h, "BeginText"); }
static int32_t THISCALL EndText(Host* h) { return Receive(h, "EndText"); }
static int32_t THISCALL SetTextMatrix(Host* h, const PDFMatrix* m) {
  char a[256];
  return Receive(h, "SetTextMatrix %s", Matrix(a, m));
}
static int32_t THISCALL SetTextLineMatrix(Host* h, const PDFMatrix* m) {
  char a[256];
  return Receive(h, "SetTextLineMatrix %s", Matrix(a, m));
}
static int32_t THISCALL SetCharSpacing(Host* h, double v) { return Receive(h, "SetCharSpacing %g", v); }
static int32_t THISCALL SetWordSpacing(Host* h, double v) { return Receive(h, "SetWordSpacing %g", v); }
static int32_t THISCALL SetHorizontalScaling(Host* h, double v) { return Receive(h, "SetHorizontalScaling %g", v); }
static int32_t THISCALL SetTextLeading(Host* h, double v) { return Receive(h, "SetTextLeading %g", v); }
static int32_t THISCALL SetTextRise(Host* h, double v) { return Receive(h, "SetTextRise %g", v); }
static int32_t THISCALL SetFont(Host* h, const PDFFontInfo* f) {
  return Receive(h, "SetFont %s %d %d", f && f->name ? f->name : "null", f ? f->kind : -1, f ? f->index : -1);
}
static int32_t THISCALL SetFontSize(Host* h, double v) { return Receive(h, "SetFontSize %g", v); }
static int32_t THISCALL MoveTextPosition(Host* h, double tx, double ty) {
  return Receive(h, "MoveTextPosition %g %g", tx, ty);
}
static int32_t THISCALL ShowText(Host* h, const PDFTextRun* run) {
  return Receive(h, "ShowText %d %g", run ? run->length : -1, run ? run->adjustment : 0.0);
}
static int32_t THISCALL SetTextRenderMode(Host* h, int32_t v) { return Receive(h, "SetTextRenderMode %d", v); }
static int32_t THISCALL SetFlatness(Host* h, int32_t v) { return Receive(h, "SetFlatness %d", v); }
static int32_t THISCALL SetLineCap(Host* h, int32_t v) { return Receive(h, "SetLineCap %d", v); }
static int32_t THISCALL SetLineJoin(Host* h, int32_t v) { return Receive(h, "SetLineJoin %d", v); }
static int32_t THISCALL SetDash(Host* h, int32_t count, const double* lengths, int32_t phase) {
  char text[256] = "";
  /* At most eight lengths are printed, which keeps the text inside its buffer. For "[4 2] 1 d" the
     line becomes "SetDash 2 4 2 1": the count, the lengths, then the phase. */
  for (int32_t i = 0; lengths != NULL && i < count && i < 8; ++i) {
    sprintf(text + strlen(text), " %g", lengths[i]);
  }
  return Receive(h, "SetDash %d%s%s %d", count, lengths == NULL ? " null" : "", text, phase);
}
static int32_t THISCALL SetLineWidth(Host* h, double v) { return Receive(h, "SetLineWidth %g", v); }
static int32_t THISCALL SetMiterLimit(Host* h, int32_t v) { return Receive(h, "SetMiterLimit %d", v); }
static int32_t THISCALL SetStrokeOverprint(Host* h, int32_t v) { return Receive(h, "SetStrokeOverprint %d", v); }
static int32_t THISCALL SetFillOverprint(Host* h, int32_t v) { return Receive(h, "SetFillOverprint %d", v); }
static int32_t THISCALL SetStrokeAdjustment(Host* h, int32_t v) { return Receive(h, "SetStrokeAdjustment %d", v); }
static int32_t THISCALL SetRenderingIntent(Host* h, int32_t v) { return Receive(h, "SetRenderingIntent %d", v); }
static int32_t THISCALL MoveTo(Host* h, const PDFPoint* p) {
  char a[64];
  return Receive(h, "MoveTo %s", Point(a, p));
}
static int32_t THISCALL LineTo(Host* h, const PDFPoint* p) {
  char a[64];
  return Receive(h, "LineTo %s", Point(a, p));
}
static int32_t THISCALL CurveTo(Host* h, const PDFPoint* c1, const PDFPoint* c2, const PDFPoint* end) {
  char a[64], b[64], c[64];
  return Receive(h, "CurveTo %s / %s / %s", Point(a, c1), Point(b, c2), Point(c, end));
}
static int32_t THISCALL ClosePath(Host* h) { return Receive(h, "ClosePath"); }
static int32_t THISCALL EndPath(Host* h) { return Receive(h, "EndPath"); }
static int32_t THISCALL PaintPath(Host* h, int32_t stroke, int32_t fill, int32_t shading) {
  return Receive(h, "PaintPath %d %d %d", stroke, fill, shading);
}
static int32_t THISCALL SaveStateDone(Host* h) { return Receive(h, "SaveStateDone"); }
static int32_t THISCALL RestoreStateDone(Host* h) { return Receive(h, "RestoreStateDone"); }
static int32_t THISCALL SetClip(Host* h, int32_t evenOdd) { return Receive(h, "SetClip %d", evenOdd); }
static int32_t THISCALL SetStrokeColor(Host* h, const PDFColor* c) {
  char a[256];
  return Receive(h, "SetStrokeColor %s", Color(a, c));
}
static int32_t THISCALL SetFillPaint(Host* h, const PDFPaint* p) {
  char a[256];
  /* The colour is read only for a solid paint; for another kind the line ends after the rule. */
  return Receive(h, "SetFillPaint kind=%d rule=%d %s", p ? p->kind : -1, p ? p->fillRule : -1,
                 p && p->kind == PDFPaintKindSolid ? Color(a, &p->color) : "");
}

/* The initialisers are matched by position, so this order must be that of HostVtbl. Many slots
   share a signature, SetLineCap and SetLineJoin for one, and the compiler would accept them
   swapped. */
static const HostVtbl kVtbl = {
    Reserved,
    BeginDocument,
    EndDocument,
    BeginPage,
    EndPage,
    ConcatMatrix,
    SaveState,
    RestoreState,
    DeclareFonts,
    PaintImage,
    PlayPostScript,
    BeginText,
    EndText,
    SetTextMatrix,
    SetTextLineMatrix,
    SetCharSpacing,
    SetWordSpacing,
    SetHorizontalScaling,
    SetTextLeading,
    SetTextRise,
    SetFont,
    SetFontSize,
    MoveTextPosition,
    ShowText,
    SetTextRenderMode,
    SetFlatness,
    SetLineCap,
    SetLineJoin,
    SetDash,
    SetLineWidth,
    SetMiterLimit,
    SetStrokeOverprint,
    SetFillOverprint,
    SetStrokeAdjustment,
    SetRenderingIntent,
    MoveTo,
    LineTo,
    CurveTo,
    ClosePath,
    EndPath,
    PaintPath,
    SaveStateDone,
    RestoreStateDone,
    SetClip,
    SetStrokeColor,
    SetFillPaint,
};

/* Clearing the record also sets refuseAt to 0, so a fresh host accepts each call until the caller
   changes that. A null expected list turns the comparison off. */
static void InitHost(Host* host, const char* const* expected, size_t count) {
  memset(host, 0, sizeof *host);
  host->vtbl = &kVtbl;
  host->expected = expected;
  host->expectedCount = count;
}

/* ---- Fixtures ------------------------------------------------------------ */

static PDFImportProc g_vektra;
static PDFImportProc g_scrivo;
static PDFFileInfoProc g_info;
/* Set once in main before any path is built, and not changed afterwards. */
static char g_folder[MAX_PATH];

/* The buffer must have room for MAX_PATH characters; a longer path is cut off. */
static const char* PathOf(char* path, const char* name) {
  snprintf(path, MAX_PATH, "%s\\%s", g_folder, name);
  return path;
}

/* Binary mode is essential: text mode on Windows would turn each newline into two bytes and make
   the offsets in the cross-reference table wrong. */
static int WriteBytes(const char* path, const char* bytes, size_t length) {
  FILE* file = fopen(path, "wb");
  if (file == NULL) return 0;
  const int ok = fwrite(bytes, 1, length, file) == length;
  /* The file is closed first and the write result looked at second, so a failed write does not
     leave it open. */
  return fclose(file) == 0 && ok;
}

/* A one-page document: objects 1 catalog, 2 pages, 3 page, 4 content; the
 * cross-reference offsets are those of the bytes written. */
static int WritePdf(const char* path, const char* version, const char* pageExtra, const char* content,
                    const char* trailerExtra) {
  /* The static buffer is shared between calls, so this function must not run on two threads. The
     thread check writes its files before it starts any. */
  static char file[16384];
  char objects[4][4096];
  size_t offsets[4];
  snprintf(objects[0], sizeof objects[0], "<< /Type /Catalog /Pages 2 0 R >>");
  snprintf(objects[1], sizeof objects[1], "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  snprintf(objects[2], sizeof objects[2],
           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << >> %s >>", pageExtra);
  /* The length covers the content alone; the newline before "endstream" is not counted. */
  snprintf(objects[3], sizeof objects[3], "<< /Length %u >>\nstream\n%s\nendstream", (unsigned)strlen(content),
           content);
  size_t length = (size_t)snprintf(file, sizeof file, "%%PDF-%s\n", version);
  for (int i = 0; i < 4; ++i) {
    /* The offset is noted before the object is written. The header "%PDF-1.4\n" takes 9 bytes, so
       object 1 starts at 9; it is 49 bytes long with its "obj" and "endobj" lines, so object 2
       starts at 58. */
    offsets[i] = length;
    length += (size_t)snprintf(file + length, sizeof file - length, "%d 0 obj\n%s\nendobj\n", i + 1, objects[i]);
  }
  const size_t xref = length;
  /* The section covers objects 0 to 4, where 0 is the head of the free list. Each entry has to be
     exactly 20 bytes, hence the space before the newline. */
  length += (size_t)snprintf(file + length, sizeof file - length, "xref\n0 5\n0000000000 65535 f \n");
  for (int i = 0; i < 4; ++i) {
    length += (size_t)snprintf(file + length, sizeof file - length, "%010u 00000 n \n", (unsigned)offsets[i]);
  }
  length +=
      (size_t)snprintf(file + length, sizeof file - length,
                       "trailer\n<< /Size 5 /Root 1 0 R %s >>\nstartxref\n%u\n%%%%EOF\n", trailerExtra, (unsigned)xref);
  return WriteBytes(path, file, length);
}

/* Each operator leaves its trace in kCalls. "v" takes the current point 30 30 as its first control
   point, and "y" repeats its end point 7 8. "re" becomes a MoveTo, three LineTo and a ClosePath.
   "Q" is followed by calls that put the changed settings back to their defaults, and "f*" switches
   the fill rule to 1, which "b" then sets back to 0. */
static const char kContent[] =
    "q 2 0 0 2 10 20 cm 3 w 1 J 2 j [4 2] 1 d 7 M 50 i /Perceptual ri\n"
    "0 0 m 10 0 l 10 10 20 20 30 30 c 1 2 3 4 v 5 6 7 8 y h S Q\n"
    "0 0 10 20 re W* n 5 5 m 6 6 l f* b";

/* What the host receives for kContent on a page with crop box and rotation. */
static const char* const kCalls[] = {
    "BeginDocument",
    "DeclareFonts 0 null 0",
    "BeginPage 0 0 200 100 / 10 20 190 90 / 90",
    "SetFlatness 0",
    "SetLineCap 0",
    "SetLineJoin 0",
    "SetDash 0 null 0",
    "SetLineWidth 1",
    "SetMiterLimit 10",
    "SetStrokeOverprint 0",
    "SetFillOverprint 0",
    "SetStrokeAdjustment 1",
    "SetRenderingIntent 1",
    "SetStrokeColor family=0 0 0 0 0",
    "SetFillPaint kind=1 rule=0 family=0 0 0 0 0",
    "SaveState",
    "SaveStateDone",
    "ConcatMatrix 2 0 0 0 2 0 10 20 1",
    "SetLineWidth 3",
    "SetLineCap 1",
    "SetLineJoin 2",
    "SetDash 2 4 2 1",
    "SetMiterLimit 7",
    "SetFlatness 50",
    "SetRenderingIntent 2",
    "MoveTo 0 0",
    "LineTo 10 0",
    "CurveTo 10 10 / 20 20 / 30 30",
    "CurveTo 30 30 / 1 2 / 3 4",
    "CurveTo 5 6 / 7 8 / 7 8",
    "ClosePath",
    "PaintPath 1 0 0",
    "RestoreState",
    "RestoreStateDone",
    "SetFlatness 0",
    "SetLineCap 0",
    "SetLineJoin 0",
    "SetLineWidth 1",
    "SetDash 0 null 0",
    "SetMiterLimit 10",
    "SetRenderingIntent 1",
    "MoveTo 0 0",
    "LineTo 10 0",
    "LineTo 10 20",
    "LineTo 0 20",
    "ClosePath",
    "SetClip 1",
    "EndPath",
    "MoveTo 5 5",
    "LineTo 6 6",
    "SetFillPaint kind=1 rule=1 family=0 0 0 0 0",
    "PaintPath 0 1 0",
    "ClosePath",
    "SetFillPaint kind=1 rule=0 family=0 0 0 0 0",
    "PaintPath 1 1 0",
    "EndPage",
    "EndDocument",
};
/* The table has 57 lines. Adding or removing one shifts the call numbers that the refusal checks
   pass, such as 19 for "SetLineWidth 3". */
#define CALL_COUNT (sizeof kCalls / sizeof kCalls[0])

/* Imports path with a host that expects the first `count` calls of kCalls and
 * refuses call refuseAt; checks result, status and the calls received. */
static void ImportAndCheck(const char* what, const char* path, uint32_t options, int refuseAt, int cancel, size_t count,
                           int32_t wantResult, int32_t wantStatus) {
  Host host;
  InitHost(&host, kCalls, count);
  host.refuseAt = refuseAt;
  host.cancel = cancel;
  PDFImportParams params;
  memset(&params, 0, sizeof params);
  /* A marker value that the library must leave alone; it is compared again after the import. */
  params.reserved = 0xDEADBEEFu;
  params.fileName = path;
  params.options = options;
  params.target = &host;
  const int32_t result = g_vektra(&params);
  Check(result == wantResult && params.status == wantStatus, "%s: result %d status %d (want %d, %d)", what, result,
        params.status, wantResult, wantStatus);
  /* The count is tested as well as the mismatches, because an import that stops too early produces
     no wrong line, only too few. */
  Check(host.mismatches == 0 && host.received == count, "%s: %u calls received, %u expected, all as expected%s%s", what,
        (unsigned)host.received, (unsigned)count, host.mismatches ? "; " : "", host.firstMismatch);
  Check(host.reservedCalls == 0 && params.reserved == 0xDEADBEEFu, "%s: slot 0 and the host's field untouched", what);
}

/* Runs an import whose calls are all accepted and not compared, for checks that care only about
   the status. Host and parameters live on the stack, so several threads can call it at once. */
static int32_t ImportStatus(const char* path, uint32_t options) {
  Host host;
  InitHost(&host, NULL, 0);
  PDFImportParams params;
  memset(&params, 0, sizeof params);
  params.fileName = path;
  params.options = options;
  params.target = &host;
  g_vektra(&params);
  return params.status;
}

static int32_t InfoStatus(const char* path) {
  PDFFileInfoParams info;
  memset(&info, 0, sizeof info);
  info.fileName = path;
  g_info(&info);
  return info.status;
}

/* ---- The debug message --------------------------------------------------- */

/* OutputDebugStringA raises DBG_PRINTEXCEPTION_C with the message; a vectored
 * handler sees it before the system swallows it. */
static char g_debugText[256];
/* Not locked; the handler is installed only while a single import runs on the main thread. */
static int g_debugMessages;

static LONG CALLBACK CatchDebugString(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  /* For this exception the second parameter points to the text and the first is its length. The
     code is tested because a vectored handler also sees unrelated exceptions. */
  if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
    ++g_debugMessages;
    snprintf(g_debugText, sizeof g_debugText, "%s", (const char*)record->ExceptionInformation[1]);
  }
  /* The exception is only watched, not handled, so it goes on to the handler that would normally
     take it. */
  return EXCEPTION_CONTINUE_SEARCH;
}

/* ---- Threads ------------------------------------------------------------- */

typedef struct ThreadWork {
  const char* good;
  const char* encrypted;
  int offset; /* odd threads start with the encrypted file, so both kinds overlap */
  /* Written by its own thread and read by the main thread only after the wait, so it needs no
     lock. */
  int mismatches;
} ThreadWork;

static DWORD WINAPI ImportOnThread(LPVOID argument) {
  ThreadWork* work = (ThreadWork*)argument;
  for (int round = 0; round < 20; ++round) {
    /* Alternates between the two files: with offset 0 round 0 takes the plain file, with offset 1
       the encrypted one. Twenty rounds make ten of each. */
    const int encrypted = (round + work->offset) % 2;
    const char* path = encrypted ? work->encrypted : work->good;
    if (ImportStatus(path, 0) != (encrypted ? PDFStatusNoDecryption : PDFStatusOK)) ++work->mismatches;
    PDFFileInfoParams info;
    memset(&info, 0, sizeof info);
    info.fileName = path;
    /* File info must succeed for the encrypted file too, although its import ends with
       PDFStatusNoDecryption. The flag is compared as a number, so it has to be exactly 0 or 1. */
    if (!g_info(&info) || info.encrypted != encrypted) ++work->mismatches;
  }
  return 0;
}

/* ---- Checks -------------------------------------------------------------- */

static void CheckCalls(void) {
  char path[MAX_PATH];
  PathOf(path, "calls.pdf");
  Check(WritePdf(path, "1.4", "/CropBox [10 20 190 90] /Rotate 90", kContent, ""), "write %s", path);
  /* Both ways of getting at the file must give the same calls, so they share one expected list. */
  ImportAndCheck("mapped import", path, 0, 0, 0, CALL_COUNT, 1, PDFStatusOK);
  ImportAndCheck("read-whole import", path, PDFImportReadWholeFile, 0, 0, CALL_COUNT, 1, PDFStatusOK);
  /* A refusal ends the import at that call. */
  ImportAndCheck("BeginPage refused", path, 0, 3, 0, 3, 0, PDFStatusHostRefused);
  /* Call 19 is the first setting changed by the page content, so this refusal comes from the
     middle of a page and not from the setup before it. */
  ImportAndCheck("SetLineWidth 3 refused", path, 0, 19, 0, 19, 0, PDFStatusHostRefused);
  ImportAndCheck("DeclareFonts refused with cancel", path, 0, 2, 1, 2, 0, PDFStatusCancelled);
  /* Refusing the very last call still makes the import fail, even though the host has received the
     full list. */
  ImportAndCheck("EndDocument refused", path, 0, (int)CALL_COUNT, 0, CALL_COUNT, 0, PDFStatusHostRefused);

  PDFImportParams params;
  memset(&params, 0, sizeof params);
  params.fileName = path;
  /* The target is null in both calls, yet the answers differ: this entry point returns
     PDFStatusInternal, the other one PDFStatusBadArgument. */
  const int32_t scrivo = g_scrivo(&params);
  Check(scrivo == 0 && params.status == PDFStatusInternal, "Scrivo import: result %d status %d", scrivo, params.status);
  memset(&params, 0, sizeof params);
  params.fileName = path;
  const int32_t noTarget = g_vektra(&params);
  Check(noTarget == 0 && params.status == PDFStatusBadArgument, "Vektra import without target: status %d",
        params.status);
  Check(g_vektra(NULL) == 0 && g_scrivo(NULL) == 0 && g_info(NULL) == 0, "null records return 0");

  PDFFileInfoParams info;
  memset(&info, 0, sizeof info);
  info.fileName = path;
  const int32_t infoResult = g_info(&info);
  Check(infoResult == 1 && info.status == 0 && info.major == 1 && info.minor == 4 && info.pageCount == 1 &&
            info.encrypted == 0 && info.reserved2 == 0,
        "file info: result %d status %d version %d.%d pages %u encrypted %d", infoResult, info.status, info.major,
        info.minor, info.pageCount, info.encrypted);
}

static void CheckStatuses(void) {
  char path[MAX_PATH];
  PathOf(path, "no-such-file.pdf");
  /* Removes a file of that name left in the work folder, so that it is really missing. */
  DeleteFileA(path);
  Check(ImportStatus(path, 0) == PDFStatusOpenFailed && ImportStatus(path, PDFImportReadWholeFile) == 4 &&
            InfoStatus(path) == PDFStatusOpenFailed,
        "missing file: status 4");
  Check(ImportStatus(g_folder, 0) == PDFStatusOpenFailed, "a folder: status 4");

  char bytes[128];
  memset(bytes, ' ', sizeof bytes);
  /* Nine bytes leave out the terminating null, so the rest of the buffer stays filled with spaces. */
  memcpy(bytes, "%PDF-1.4\n", 9);
  PathOf(path, "short-127.pdf");
  /* One byte below the smallest size that gets past the size test; 128 bytes is the first to be
     parsed. */
  WriteBytes(path, bytes, 127);
  Check(ImportStatus(path, 0) == PDFStatusBadFileSize && ImportStatus(path, PDFImportReadWholeFile) == 5 &&
            InfoStatus(path) == PDFStatusBadFileSize,
        "127-byte file: status 5 (mapped, read whole, file info)");
  PathOf(path, "short-128.pdf");
  WriteBytes(path, bytes, 128);
  const int32_t at128 = ImportStatus(path, 0);
  /* The exact status is left open. What counts is that it is no longer the size error and that
     mapping and reading whole agree. */
  Check(at128 != PDFStatusBadFileSize && at128 == ImportStatus(path, PDFImportReadWholeFile),
        "128-byte file is parsed: status %d either way", at128);

  /* A sparse file of 3.75 GiB has a 32-bit size but cannot be mapped into a
   * 32-bit process, nor read into its memory; one of 4.5 GiB has no 32-bit size. */
  struct {
    const char* name;
    /* The two halves of a 64-bit size: 0 and 0xF0000000 make 3.75 GiB, 1 and 0x20000000 make 4 GiB
       plus 0.5 GiB. */
    LONG high;
    DWORD low;
    int32_t mapped, readWhole;
  } large[] = {{"large-3.75g.pdf", 0, 0xF0000000u, PDFStatusMapFailed, PDFStatusOutOfMemory},
               {"large-4.5g.pdf", 1, 0x20000000u, PDFStatusBadFileSize, PDFStatusBadFileSize}};
  for (size_t i = 0; i < sizeof large / sizeof large[0]; ++i) {
    PathOf(path, large[i].name);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written = 0;
    /* A copy is needed because SetFilePointer writes the new high half back through the pointer. */
    LONG high = large[i].high;
    /* Only 128 bytes are written; moving the pointer and setting the end of file there gives the
       size. Since a high half is passed, the low half is taken as unsigned bits although
       0xF0000000 is negative as a LONG. Neither low half equals INVALID_SET_FILE_POINTER, so that
       value can only mean failure. */
    const int made = file != INVALID_HANDLE_VALUE && WriteFile(file, bytes, 128, &written, NULL) &&
                     SetFilePointer(file, (LONG)large[i].low, &high, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
                     SetEndOfFile(file);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    /* A disk or file system that cannot hold such a file is no fault of the library, so the case
       is skipped and not counted. */
    if (!made) {
      printf("skip: cannot create %s\n", path);
      continue;
    }
    const int32_t mapped = ImportStatus(path, 0);
    const int32_t whole = ImportStatus(path, PDFImportReadWholeFile);
    Check(mapped == large[i].mapped && whole == large[i].readWhole, "%s: mapped status %d, read whole %d (want %d, %d)",
          large[i].name, mapped, whole, large[i].mapped, large[i].readWhole);
    DeleteFileA(path);
  }

  /* A sysfs attribute claims 4096 bytes and reads back a few: status 6. */
  const char* sysfs = "Z:\\sys\\devices\\system\\cpu\\online";
  /* The path exists only where drive Z: shows a Linux root, as it does by default under Wine. On
     plain Windows the check is normally skipped. */
  if (GetFileAttributesA(sysfs) != INVALID_FILE_ATTRIBUTES) {
    const int32_t whole = ImportStatus(sysfs, PDFImportReadWholeFile);
    Check(whole == PDFStatusReadFailed, "short read of %s: status %d", sysfs, whole);
  } else {
    printf("skip: %s is absent\n", sysfs);
  }
}

static void CheckDebugMessage(void) {
  char path[MAX_PATH];
  PathOf(path, "separation.pdf");
  WritePdf(path, "1.3", "/SeparationInfo << /Pages [3 0 R] /DeviceColorant /Cyan >>", "0 0 m", "");
  /* The first argument puts this handler ahead of other vectored handlers. It is removed straight
     after the import so that later messages are not counted. */
  PVOID handler = AddVectoredExceptionHandler(1, CatchDebugString);
  g_debugMessages = 0;
  const int32_t status = ImportStatus(path, 0);
  RemoveVectoredExceptionHandler(handler);
  /* The message must arrive exactly once and word for word, and the import must still succeed. */
  Check(status == PDFStatusOK && g_debugMessages == 1 &&
            strcmp(g_debugText, "This page has SeparationInfo dictionary") == 0,
        "SeparationInfo: status %d, %d debug message(s) \"%s\"", status, g_debugMessages, g_debugText);
}

static void CheckThreads(void) {
  char good[MAX_PATH], encrypted[MAX_PATH];
  PathOf(good, "threads-good.pdf");
  PathOf(encrypted, "threads-encrypted.pdf");
  WritePdf(good, "1.4", "", "0 0 m 10 10 l S", "");
  WritePdf(encrypted, "1.4", "", "0 0 m",
           "/Encrypt << /Filter /Standard /V 1 /R 2 /P -4 /O (oooooooooooooooooooooooooooooooo) "
           "/U (uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu) >>");
  /* Establishes the single-threaded result first, so that a mismatch below points to the threads
     and not to the file. */
  Check(ImportStatus(encrypted, 0) == PDFStatusNoDecryption, "encrypted file: status 13");
  enum { kThreads = 6 };
  /* The threads hold pointers into this array, so the function must not return before the wait
     below has ended. */
  ThreadWork work[kThreads];
  HANDLE threads[kThreads];
  for (int t = 0; t < kThreads; ++t) {
    work[t].good = good;
    work[t].encrypted = encrypted;
    work[t].offset = t % 2;
    work[t].mismatches = 0;
    threads[t] = CreateThread(NULL, 0, ImportOnThread, &work[t], 0, NULL);
  }
  /* TRUE waits for the whole set; only then are the per-thread counts final and the handles ready
     to close. */
  WaitForMultipleObjects(kThreads, threads, TRUE, INFINITE);
  int mismatches = 0;
  for (int t = 0; t < kThreads; ++t) {
    CloseHandle(threads[t]);
    mismatches += work[t].mismatches;
  }
  Check(mismatches == 0, "%d threads importing plain and encrypted files at once: results as on one thread", kThreads);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: c_host VexPDFImport100.dll WORK_FOLDER\n");
    return 2;
  }
  snprintf(g_folder, sizeof g_folder, "%s", argv[2]);
  /* The result is ignored because the folder may already exist from an earlier run. */
  CreateDirectoryA(g_folder, NULL);
  HMODULE module = LoadLibraryA(argv[1]);
  Check(module != NULL, "LoadLibraryA(%s)", argv[1]);
  /* Nothing further can be checked without the library, so the run ends without the summary line. */
  if (module == NULL) return 1;
  /* The names are looked up without any decoration such as a leading underscore or an "@" suffix.
     The step through void* keeps the compiler from complaining about a cast between function
     types. */
  g_vektra = (PDFImportProc)(void*)GetProcAddress(module, "ImportPDFFileToVektra");
  g_scrivo = (PDFImportProc)(void*)GetProcAddress(module, "ImportPDFFileToScrivo");
  g_info = (PDFFileInfoProc)(void*)GetProcAddress(module, "GetPDFFileInfo");
  Check(g_vektra != NULL && g_scrivo != NULL && g_info != NULL, "GetProcAddress finds the three plain names");
  if (g_vektra == NULL || g_scrivo == NULL || g_info == NULL) return 1;

  CheckCalls();
  CheckStatuses();
  CheckDebugMessage();
  CheckThreads();

  /* The library may be unloaded only now: the worker threads have ended, and the three function
     pointers are dead from here on. */
  FreeLibrary(module);
  printf("c_host: %d checks, %d failed\n", g_checks, g_failures);
  return g_failures == 0 ? 0 : 1;
}
