#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/<target>/: small valid inputs
covering pages and page trees, the fonts, every stream filter and the content
operators. Run from the fuzz folder; the output is committed."""
import base64
import os
import re
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def pdf(bodies, trailer="/Root 1 0 R", version="1.4", update=None):
    """A classic file: bodies are object 1, 2, ...; update (a dict number ->
    body) appends an incremental section whose /Prev is the first xref."""
    parts = [b"%PDF-" + version.encode() + b"\n%\xe2\xe3\xcf\xd3\n"]
    size = len(parts[0])

    def put(data):
        nonlocal size
        parts.append(data)
        size += len(data)

    offsets = []
    for i, body in enumerate(bodies):
        offsets.append(size)
        put(b"%d 0 obj\n" % (i + 1) + as_bytes(body) + b"\nendobj\n")
    xref = size
    put(b"xref\n0 %d\n0000000000 65535 f \n" % (len(bodies) + 1))
    put(b"".join(b"%010d 00000 n \n" % offset for offset in offsets))
    put(b"trailer\n<< /Size %d " % (len(bodies) + 1) + trailer.encode() + b" >>\nstartxref\n%d\n%%%%EOF\n" % xref)
    if update:
        entries = []
        for number, body in sorted(update.items()):
            entries.append((number, size))
            put(b"%d 0 obj\n" % number + as_bytes(body) + b"\nendobj\n")
        second = size
        put(b"xref\n" + b"".join(b"%d 1\n%010d 00000 n \n" % entry for entry in entries))
        total = max(len(bodies), max(update)) + 1
        put(b"trailer\n<< /Size %d " % total + trailer.encode() + b" /Prev %d >>\nstartxref\n%d\n%%%%EOF\n" % (
            xref, second))
    return b"".join(parts)


def as_bytes(text):
    return text if isinstance(text, bytes) else text.encode("latin-1")


def stream(entries, data):
    data = as_bytes(data)
    return b"<< " + as_bytes(entries) + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def lzw(data):
    """LZW codes of 9 bits, between a clear code and end of data: short data
    never grows the table to the 10-bit boundary."""
    table = {bytes([i]): i for i in range(256)}
    codes, word, next_code = [256], b"", 258
    for byte in data:
        candidate = word + bytes([byte])
        if candidate in table:
            word = candidate
            continue
        codes.append(table[word])
        table[candidate] = next_code
        next_code += 1
        word = bytes([byte])
    if word:
        codes.append(table[word])
    codes.append(257)
    assert next_code < 500
    bits = "".join(format(code, "09b") for code in codes)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def run_length(data):
    out = b""
    for i in range(0, len(data), 128):
        chunk = data[i:i + 128]
        out += bytes([len(chunk) - 1]) + chunk
    return out + b"\x80"


def ascii85(data):
    return base64.a85encode(data) + b"~>"


class Doc:
    """Objects numbered in the order added; object 1 the catalog, 2 the page
    tree root, whose kids are the pages added with page()."""

    def __init__(self):
        self.bodies = ["<< /Type /Catalog /Pages 2 0 R >>", None]
        self.kids = []

    def add(self, body):
        self.bodies.append(body)
        return "%d 0 R" % len(self.bodies)

    def resources(self, categories):
        """Categories as {"/Font": {"/F1": body}}: every resource an indirect object."""
        text = ""
        for category, entries in categories.items():
            text += category + " << " + " ".join(
                "%s %s" % (name, self.add(body)) for name, body in entries.items()) + " >> "
        return "<< " + text + ">>"

    def page(self, contents, resources="<< >>", extra=""):
        refs = [self.add(c if isinstance(c, bytes) else stream("", c)) for c in contents]
        value = refs[0] if len(refs) == 1 else "[" + " ".join(refs) + "]"
        self.kids.append(self.add("<< /Type /Page /Parent 2 0 R /Contents %s /Resources %s %s >>" %
                                  (value, resources, extra)))

    def build(self, trailer_extra="", version="1.4"):
        self.bodies[1] = "<< /Type /Pages /Kids [%s] /Count %d /MediaBox [0 0 612 792] >>" % (
            " ".join(self.kids), len(self.kids))
        return pdf(self.bodies, "/Root 1 0 R " + trailer_extra, version)


def add_font(doc, bodies):
    """Adds a font seed's objects to the document, its references renumbered;
    returns the reference of the font."""
    numbers = [None] * len(bodies)
    for i in reversed(range(len(bodies))):
        numbers[i] = len(doc.bodies) + 1 + i
    renumber = lambda body: re.sub(rb"\b(\d+) 0 R", lambda g: b"%d 0 R" % numbers[int(g.group(1)) - 1], as_bytes(body))
    for body in bodies:
        doc.add(renumber(body))
    return "%d 0 R" % numbers[0]


def pages_doc(contents, categories=None):
    doc = Doc()
    resources = doc.resources(categories or {})
    for content in contents:
        doc.page([content], resources)
    return doc.build()


GRAPHICS = ("q 1 0 0 1 10 10 cm 2 w 1 J 1 j 4 M [3 1] 0 d 50 i /GS1 gs /Perceptual ri "
            "0 0 m 100 100 l 50 0 100 50 100 100 c 10 10 20 20 v 30 30 40 40 y h S "
            "0 0 10 10 re f 0 0 10 10 re f* 0 0 10 10 re B 0 0 10 10 re B* 0 0 m 5 5 l b "
            "0 0 m 5 5 l b* 0 0 m 5 5 l s 0 0 10 10 re W n 0 0 10 10 re W* n Q\n"
            "0.5 g 0.25 G 1 0 0 rg 0 1 0 RG 0 0 0 1 k 1 0 0 0 K /DeviceRGB cs 1 1 0 sc "
            "/DeviceGray CS 0.5 SC /CS1 cs 1 scn /CS2 CS 0.5 SCN /CS3 cs 0.1 0.2 0.3 sc\n")
TEXT = ("BT /F1 12 Tf 1 0 0 1 72 700 Tm 2 Tc 1 Tw 90 Tz 14 TL 3 Ts 0 Tr (Hello) Tj T* "
        "[(A) -120 (B)] TJ (x) ' 1 2 (y) \" 10 10 Td 5 5 TD <48656c6c6f> Tj ET\n")
MARKS = "/Tag BMC EMC /OC /MC1 BDC EMC /P << /MCID 0 >> BDC EMC /Mark MP /Mark /MC1 DP BX /unknown 1 2 EX\n"
FUNCTION = "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>"
AXIAL = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function %s /Extend [true true] >>" % FUNCTION
RADIAL = ("<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [50 50 0 50 50 50] /Function "
          "<< /FunctionType 3 /Domain [0 1] /Functions [%s %s] /Bounds [0.5] /Encode [0 1 0 1] >> >>" % (
              FUNCTION, FUNCTION))
CMYK_TINT = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>"
WHITE = "/WhitePoint [0.9505 1 1.089]"
HELVETICA = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
RESOURCES = {
    "/Font": {"/F1": HELVETICA},
    "/ExtGState": {"/GS1": "<< /Type /ExtGState /LW 2 /LC 1 /LJ 1 /ML 5 /D [[3 2] 0] /RI /Perceptual "
                           "/OP true /op false /OPM 1 /SA true /FL 1 /SM 0.02 >>"},
    "/ColorSpace": {"/CS1": "[/Indexed /DeviceRGB 1 <ff000000ff00>]",
                    "/CS2": "[/Separation /Spot /DeviceCMYK %s]" % CMYK_TINT,
                    "/CS3": "[/CalRGB << %s /Gamma [2.2 2.2 2.2] >>]" % WHITE,
                    "/CS4": "[/DeviceN [/Cyan /Spot] /DeviceCMYK %s]" % CMYK_TINT,
                    "/CS5": "[/Lab << %s /Range [-100 100 -100 100] >>]" % WHITE,
                    "/CS6": "[/CalGray << %s /Gamma 2.2 >>]" % WHITE,
                    "/CS7": "[/Pattern /DeviceRGB]",
                    # Device names are resource names like any other.
                    "/DeviceRGB": "/DeviceRGB", "/DeviceGray": "/DeviceGray"},
    "/Shading": {"/Sh1": AXIAL, "/Sh2": RADIAL},
    "/Pattern": {"/P1": "<< /PatternType 2 /Shading %s >>" % AXIAL},
    "/Properties": {"/MC1": "<< /Type /OCG /Name (Layer) >>"},
}
PAINTS = "/Sh1 sh /Sh2 sh /Pattern cs /P1 scn 0 0 10 10 re f\n"
INLINE = (b"q 2 0 0 2 0 0 cm BI /W 2 /H 2 /CS /G /BPC 8 ID \x00\xff\x00\xff\r\nEI Q\n"
          b"BI /W 2 /H 1 /BPC 8 /CS [/I /RGB 1 <FF000000FF00>] /I true /Intent /Perceptual ID \x00\x01\rEI\n"
          b"BI /Width 8 /Height 2 /BitsPerComponent 1 /ImageMask true /Decode [1 0] /F /AHx ID\nF00F>\r\nEI\n")
ALL_CONTENT = GRAPHICS + TEXT + MARKS + PAINTS
SIMPLE = "0 0 m 100 100 l S BT /F1 12 Tf 72 700 Td (Hi) Tj ET"

# Fonts for the font target: NUL-separated bodies, object 1 the font.
FONT_SEEDS = {
    "type1_standard": ["<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"],
    "type1_differences": ["<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding 2 0 R >>",
                          "<< /Type /Encoding /BaseEncoding /MacRomanEncoding /Differences [32 /space 65 /A /B] >>"],
    "truetype_descriptor": ["<< /Type /Font /Subtype /TrueType /BaseFont /Arial /FirstChar 32 /LastChar 35 "
                            "/Widths 3 0 R /FontDescriptor 2 0 R /Encoding /WinAnsiEncoding >>",
                            "<< /Type /FontDescriptor /FontName /Arial /Flags 32 /FontBBox [-665 -325 2000 1006] "
                            "/ItalicAngle 0 /Ascent 905 /Descent -212 /CapHeight 716 /StemV 80 >>",
                            "[278 278 355 556]"],
    "type1_embedded": ["<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Custom /FirstChar 65 /LastChar 66 "
                       "/Widths [500 600] /FontDescriptor 2 0 R >>",
                       "<< /Type /FontDescriptor /FontName /ABCDEF+Custom /Flags 4 /FontBBox [0 0 1000 1000] "
                       "/ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile 3 0 R >>",
                       stream("/Length1 16 /Length2 8 /Length3 0", b"%!PS-AdobeFont-1.0: Custom\n" + b"\x80" * 8)],
    "truetype_flate_program": ["<< /Type /Font /Subtype /TrueType /BaseFont /Emb /FontDescriptor 2 0 R >>",
                               "<< /Type /FontDescriptor /FontName /Emb /Flags 32 /FontBBox [0 0 1 1] /ItalicAngle 0 "
                               "/Ascent 1 /Descent 0 /CapHeight 1 /StemV 1 /FontFile2 3 0 R >>",
                               stream("/Filter /FlateDecode /Length1 12", zlib.compress(b"\x00\x01\x00\x00" * 3))],
    "type3": ["<< /Type /Font /Subtype /Type3 /FontBBox [0 0 750 750] /FontMatrix [0.001 0 0 0.001 0 0] "
              "/CharProcs 3 0 R /Encoding 4 0 R /FirstChar 97 /LastChar 97 /Widths [1000] >>",
              stream("", "1000 0 0 0 750 750 d1 0 0 750 750 re f"),
              "<< /a 2 0 R >>", "<< /Type /Encoding /Differences [97 /a] >>"],
    "type0_identity": ["<< /Type /Font /Subtype /Type0 /BaseFont /MSMincho /Encoding /Identity-H "
                       "/DescendantFonts [2 0 R] >>",
                       "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /MSMincho /CIDSystemInfo << /Registry (Adobe) "
                       "/Ordering (Identity) /Supplement 0 >> /FontDescriptor 3 0 R /DW 1000 /W [1 [500 600] 10 20 700] >>",
                       "<< /Type /FontDescriptor /FontName /MSMincho /Flags 4 /FontBBox [0 -141 1000 859] "
                       "/ItalicAngle 0 /Ascent 859 /Descent -141 /CapHeight 769 /StemV 78 >>"],
    "type0_cmap": ["<< /Type /Font /Subtype /Type0 /BaseFont /HeiseiMin-W3 /Encoding /UniJIS-UCS2-H "
                   "/DescendantFonts [<< /Type /Font /Subtype /CIDFontType0 /BaseFont /HeiseiMin-W3 "
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> /FontDescriptor 2 0 R >>] >>",
                   "<< /Type /FontDescriptor /FontName /HeiseiMin-W3 /Flags 6 /FontBBox [-123 -257 1001 910] "
                   "/ItalicAngle 0 /Ascent 723 /Descent -241 /CapHeight 709 /StemV 69 >>"],
    "mmtype1": ["<< /Type /Font /Subtype /MMType1 /BaseFont /MinionMM_366_465_11_ /FirstChar 32 /LastChar 33 "
                "/Widths [187 235] /FontDescriptor 2 0 R >>",
                "<< /Type /FontDescriptor /FontName /MinionMM_366_465_11_ /Flags 34 /FontBBox [-27 -250 1122 750] "
                "/ItalicAngle 0 /Ascent 750 /Descent -250 /CapHeight 700 /StemV 80 >>"],
}

# Functions for the function target: NUL-separated bodies, object 1 the function.
RED = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 0 0] /N 1 >>"
FUNCTION_SEEDS = {
    "exponential": [RED],
    "exponential_range": ["<< /FunctionType 2 /Domain [0 2] /Range [0 1 0 1] /C1 [0.5 0.25] /N 2 >>"],
    "stitching": ["<< /FunctionType 3 /Domain [0 1] /Functions [2 0 R 3 0 R 2 0 R] /Bounds [0.25 0.5] "
                  "/Encode [0 1 1 0 0 1] >>", RED,
                  "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 1] /C1 [0 1 0] /N 1 >>"],
    "stitching_nested": ["<< /FunctionType 3 /Domain [0 1] /Functions 4 0 R /Bounds [0.5] /Encode [0 1 0 1] >>",
                         "<< /FunctionType 3 /Domain [0 1] /Functions [ 3 0 R ] /Bounds [] /Encode [1 0] >>",
                         RED, "[2 0 R << /FunctionType 2 /Domain [0 1] /Range [0 1 0 1 0 1] /N 1 >>]"],
    "sampled": [stream("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1] /Size [2] /BitsPerSample 8 "
                       "/Filter /FlateDecode", zlib.compress(b"\x00\x00\x00\xff\x80\x10"))],
    "sampled_2in": [stream("/FunctionType 0 /Domain [0 1 0 1] /Encode [0 1 0 1] /Range [0 1] /Decode [1 0] "
                           "/Size [2 2] /BitsPerSample 4 /Order 3", b"\x12\x34")],
    "postscript": ["<< /FunctionType 4 /Domain [0 1] /Range [0 1] /Length 9 >>\nstream\n{ 1 exch }\nendstream"],
}

# Shadings and patterns for the shading target: NUL-separated bodies, object 1
# loaded as a shading and as a pattern.
MESH_BITS = "/BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
TILING = stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
                "/Resources 2 0 R /Matrix [1 0 0 1 5 5]", "0 0 10 10 re f")
SHADING_SEEDS = {
    "axial": [AXIAL],
    "axial_components": ["<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function [2 0 R 3 0 R 4 0 R] >>",
                         "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>",
                         "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>",
                         "<< /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [0.5] /N 1 >>"],
    "radial": [RADIAL],
    "function_based": ["<< /ShadingType 1 /ColorSpace /DeviceGray /Domain [0 1 0 1] /Matrix [1 0 0 1 0 0] "
                       "/Function 2 0 R /Background [0.5] /BBox [0 0 10 10] /AntiAlias false >>",
                       "<< /FunctionType 2 /Domain [0 1 0 1] /C0 [0] /C1 [1] /N 1 >>"],
    "free_form": [stream("/ShadingType 4 /ColorSpace /DeviceRGB " + MESH_BITS + "/Decode [0 1 0 1 0 1 0 1 0 1]",
                         b"\x00" * 15)],
    "lattice": [stream("/ShadingType 5 /ColorSpace /DeviceGray /BitsPerCoordinate 16 /BitsPerComponent 8 "
                       "/VerticesPerRow 2 /Decode [0 1 0 1 0 1] /Filter /FlateDecode", zlib.compress(b"\x01" * 20))],
    "coons": [stream("/ShadingType 6 /ColorSpace /DeviceCMYK " + MESH_BITS + "/Decode [0 1 0 1 0 1] /Function 2 0 R",
                     b"\x00" * 40), CMYK_TINT],
    "tensor": [stream("/ShadingType 7 /ColorSpace /DeviceGray " + MESH_BITS + "/Decode [0 1 0 1 0 1]", b"\x00" * 40)],
    "shading_pattern": ["<< /PatternType 2 /Shading 2 0 R /Matrix [2 0 0 2 10 10] >>", AXIAL],
    "tiling_pattern": [TILING, "<< /ColorSpace << /CS0 3 0 R >> /ExtGState << /GS0 4 0 R >> /ProcSet [/PDF] "
                               "/Pattern << /P0 1 0 R >> >>", "[/Indexed /DeviceRGB 1 <000000ffffff>]",
                       "<< /Type /ExtGState /LW 2 >>"],
}

# Graphics states for the extgstate target: NUL-separated bodies, object 1
# the graphics state (and, loaded again, a halftone).
HALFTONE1 = ("<< /Type /Halftone /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round "
             "/TransferFunction /Identity >>")
HALFTONE5 = ("<< /Type /Halftone /HalftoneType 5 /Cyan %s /Default << /Type /Halftone /HalftoneType 1 "
             "/Frequency 50 /Angle 0 /SpotFunction << /FunctionType 2 /Domain [-1 1 -1 1] /N 1>>>> >>" % HALFTONE1)
THRESHOLD = stream("/Type /Halftone /HalftoneType 6 /Width 2 /Height 2", b"\x10\x80\xc0\x40")
EXTGSTATE_SEEDS = {
    "line": ["<< /Type /ExtGState /LW 2 /LC 1 /LJ 2 /ML 4 /D [3 2] 1 /FL 5 /RI /Saturation /OP true /op true "
             "/SA false >>"],
    "transfer": ["<< /TR [/Identity 2 0 R /Identity /Identity] /TR2 /Default /BG 2 0 R /BG2 /Default "
                 "/UCR /Identity /UCR2 2 0 R >>", RED],
    "halftone1": ["<< /HT %s /HTP 1 2 /SM 0.5 /LW 3 >>" % HALFTONE1],
    "halftone5": ["<< /HT %s /LW 3 >>" % HALFTONE5],
    "halftone6": ["<< /HT 2 0 R /Font [3 0 R 12] >>", THRESHOLD, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"],
    "halftone_ref": [HALFTONE5, "<< >>"],
}

# XObjects for the xobject target: NUL-separated bodies, object 1 the XObject.
ROWS = bytes(range(18))
XOBJECT_SEEDS = {
    "rgb_flate": [stream("/Subtype /Image /Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
                         "/Filter /FlateDecode", zlib.compress(ROWS))],
    "rgb_predictor": [stream("/Subtype /Image /Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
                             "/Filter /FlateDecode /DecodeParms << /Predictor 15 /Columns 2 /Colors 3 >>",
                             zlib.compress(b"".join(bytes([t]) + ROWS[6 * i:6 * i + 6] for i, t in
                                                    enumerate([1, 2, 4]))))],
    "dct": [stream("/Subtype /Image /Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceGray "
                   "/Filter /DCTDecode", b"\xff\xd8\xff\xd9")],
    "color_key": [stream("/Subtype /Image /Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
                         "/Mask [0 10 0 10 0 10] /Intent /Saturation /Interpolate true", ROWS)],
    "soft_mask": [stream("/Subtype /Image /Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace 3 0 R "
                         "/SMask 2 0 R", ROWS),
                  stream("/Subtype /Image /Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceGray",
                         ROWS[:6]),
                  "[/Indexed /DeviceRGB 5 <000000FFFFFF00FF00FF00000000FFFFFF00>]"],
    "stencil_mask": [stream("/Subtype /Image /Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
                            "/Mask 2 0 R", ROWS),
                     stream("/Subtype /Image /Width 8 /Height 3 /BitsPerComponent 1 /ImageMask true "
                            "/Decode [1 0]", b"abc")],
    "fax": [stream("/Subtype /Image /Width 8 /Height 2 /BitsPerComponent 1 /ColorSpace /DeviceGray "
                   "/Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 8 >>", b"\x26\xa0")],
    "form": [stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1]", "0 0 m")],
    "postscript": [stream("/Subtype /PS", "%!PS\nshowpage\n")],
}

CONTENT_SEEDS = {
    "graphics": GRAPHICS,
    "text": TEXT,
    "marked": MARKS,
    "inline_image": INLINE,
    "two_streams": b"q 1 0 0 1 5 5 cm 0 0 m\xff10 10 l S Q",
    "strings": "BT (a\\(b\\)c\\n\\101) Tj <41 42 4> Tj [(x) 10 <79>] TJ ET % comment\n",
    # /F1 and /F2 (a composite font) are the fuzz page's fonts.
    "text_composite": "BT /F2 10 Tf <00410042> Tj [<0041> -120 <0042> 5] TJ /F1 9 Tf (\\101\\(\\)\\\\) ' "
                      "1 2 (z) \" 1 Tr 1 Tr 0 -14 TD T* <FEFF0041> Tj <414> Tj -5 Ts 0 Tz ET\n",
    "text_two_streams": b"BT /F1 12 Tf 14 TL (a) Tj\xff(b) ' ET BT ET",
}

SAMPLE = b"0 0 m 100 100 l S BT /F1 12 Tf (Hello, hello, hello) Tj ET\n" * 2
# The single-decoder targets take the encoded bytes; ccitt puts K, Columns
# and Rows (modulo 4000 and 300 here) in the first five bytes.
DECODER_SEEDS = {
    "flate": {"text": zlib.compress(SAMPLE), "stored": zlib.compress(SAMPLE, 0)},
    "lzw": {"text": lzw(SAMPLE[:80]), "repeats": lzw(b"ab" * 30)},
    "runlength": {"literal": run_length(SAMPLE), "repeat": b"\xf0A\x05abcdef\x80"},
    "ascii85": {"text": ascii85(SAMPLE + b"\x00\x00\x00\x00"), "short": b"87cURD]i,\"Ebo80~>"},
    "ccitt": {"g4": b"\xff\x00\x08\x00\x08\xff\x00\x10\x01", "mh": b"\x00\x00\x08\x00\x02\x9c\xc0"},
    "stream": {"flate": b"/Filter /FlateDecode " + stream("", zlib.compress(SAMPLE))[3:],
               "chain": b"/Filter [/ASCII85Decode /LZWDecode] " + stream("", ascii85(lzw(SAMPLE[:60])))[3:],
               "fax": b"/Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 8 /Rows 8 >> " +
                      stream("", b"\xff\x00\x10\x01")[3:]},
}


def document_seeds():
    seeds = {}
    seeds["empty_page"] = pdf(["<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> >>"])
    seeds["all_operators"] = pages_doc([stream("", ALL_CONTENT.encode() + INLINE)], RESOURCES)
    seeds["flate"] = pages_doc([stream("/Filter /FlateDecode", zlib.compress(SIMPLE.encode()))], RESOURCES)
    seeds["lzw"] = pages_doc([stream("/Filter /LZWDecode", lzw(SIMPLE.encode()))], RESOURCES)
    seeds["runlength"] = pages_doc([stream("/Filter /RunLengthDecode", run_length(SIMPLE.encode()))], RESOURCES)
    seeds["ascii85_flate"] = pages_doc(
        [stream("/Filter [/ASCII85Decode /FlateDecode]", ascii85(zlib.compress(SIMPLE.encode())))], RESOURCES)
    seeds["lzw_predictor"] = pages_doc(
        [stream("/Filter /LZWDecode /DecodeParms << /EarlyChange 0 >>", lzw(SIMPLE.encode()))], RESOURCES)
    images = dict(RESOURCES)
    images["/XObject"] = {
        "/Im1": stream("/Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceGray "
                       "/BitsPerComponent 1 /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 8 /Rows 8 >>",
                       b"\xff\x00\x10\x01"),
        "/Im2": stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB "
                       "/BitsPerComponent 8 /Filter /DCTDecode", b"\xff\xd8\xff\xd9"),
        "/Im3": stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray "
                       "/BitsPerComponent 8 /Filter /LZWDecode", lzw(b"\x00\xff")),
        "/Fm1": stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 m 10 10 l S"),
        "/PS1": stream("/Type /XObject /Subtype /PS", "%!PS\n0 0 moveto\n"),
    }
    states = {
        "/ExtGState": {"/GS1": EXTGSTATE_SEEDS["line"][0], "/GS2": "<< /HT %s /LW 3 >>" % HALFTONE5,
                       "/GS3": "<< /HT %s /TR [/Identity /Identity /Identity /Identity] /D [0] 0 >>" % HALFTONE1},
        "/ColorSpace": {"/Sep": "[/Separation /Spot /DeviceRGB %s]" % FUNCTION_SEEDS["stitching"][0].replace(
                            "[2 0 R 3 0 R 2 0 R]", "[%s %s %s]" % (RED, RED, RED)),
                        "/Samp": "[/Separation /Ink /DeviceRGB 1 0 R]"},
        "/Shading": {"/Sh1": "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function "
                             "<< /FunctionType 3 /Domain [0 1] /Functions [%s %s] /Bounds [0.25] /Encode [1 0 0 1] "
                             ">> >>" % (RED, FUNCTION)},
    }
    doc = Doc()
    sampled = doc.add(FUNCTION_SEEDS["sampled"][0])
    states["/ColorSpace"]["/Samp"] = states["/ColorSpace"]["/Samp"].replace("1 0 R", sampled)
    doc.page(["/GS1 gs /GS2 gs 0 0 m 10 10 l S /GS3 gs /GS1 gs /Sep cs 0.5 scn /Samp CS 1 SCN /Sh1 sh"],
             doc.resources(states))
    seeds["extgstates_functions"] = doc.build()
    seeds["xobjects"] = pages_doc(["q 8 0 0 8 0 0 cm /Im1 Do /Im2 Do /Im3 Do Q /Fm1 Do /PS1 Do"], images)
    patterns = {"/Shading": {"/Sh1": SHADING_SEEDS["free_form"][0], "/Sh2": SHADING_SEEDS["tensor"][0],
                             "/Sh3": SHADING_SEEDS["axial_components"][0]},
                "/Pattern": {"/P1": TILING, "/P2": "<< /PatternType 2 /Shading %s /Matrix [1 0 0 1 5 5] >>" % RADIAL},
                "/Properties": {"/MC1": "<< /MCID 1 /Nested << /A [1 2] >> >>"}}
    doc = Doc()
    refs = {name: doc.add(body) for name, body in
            [("f1", "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"),
             ("f2", "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>"),
             ("f3", "<< /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [0.5] /N 1 >>"),
             ("res", "<< /ProcSet [/PDF] >>")]}
    patterns["/Shading"]["/Sh3"] = ("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] "
                                    "/Function [%s %s %s] >>" % (refs["f1"], refs["f2"], refs["f3"]))
    patterns["/Pattern"]["/P1"] = TILING.replace(b"2 0 R", refs["res"].encode())
    doc.page(["/Sh1 sh /Sh2 sh /Sh3 sh /Pattern cs /P1 scn 0 0 5 5 re f /P2 scn 0 0 5 5 re f "
              "/Pattern CS /P2 SCN /OC /MC1 BDC 0 0 m EMC 0 0 d0 0 0 0 0 1 1 d1 (x) PS"], doc.resources(patterns))
    seeds["shadings_patterns"] = doc.build()
    doc = Doc()
    fonts = {}
    for name, seed in [("/F1", "truetype_descriptor"), ("/F2", "type3"), ("/F3", "type0_identity"),
                       ("/F4", "type1_differences"), ("/F5", "type1_standard")]:
        fonts[name] = add_font(doc, FONT_SEEDS[seed])
    fonts = "<< /Font << %s >> >>" % " ".join("%s %s" % item for item in fonts.items())
    doc.page(["BT /F1 10 Tf (AB) Tj /F2 10 Tf (ab) Tj /F3 10 Tf <00010002> Tj ET"], fonts)
    doc.page(["BT /F4 9 Tf (x) Tj /F5 9 Tf (y) Tj ET"], fonts)
    seeds["fonts"] = doc.build()
    # Two-level tree with inherited boxes, rotation and resources.
    seeds["page_tree"] = pdf([
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 /MediaBox [0 0 612 792] /Rotate 90 "
        "/Resources << /Font << /F1 8 0 R >> >> >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 /CropBox [10 10 600 780] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents [7 0 R 7 0 R] >>",
        "<< /Type /Page /Parent 3 0 R /Contents 7 0 R >>",
        "<< /Type /Page /Parent 3 0 R /Rotate 180 /TrimBox [0 0 100 100] /BleedBox [0 0 100 100] "
        "/ArtBox [0 0 100 100] >>",
        stream("", "BT /F1 10 Tf (a) Tj ET"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>",
    ])
    seeds["info_id"] = pdf(["<< /Type /Catalog /Pages 2 0 R >>",
                            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> >>",
                            "<< /Title (Seed) /Producer (make_corpus) >>"],
                           "/Root 1 0 R /Info 4 0 R /ID [<00112233445566778899aabbccddeeff> "
                           "<00112233445566778899aabbccddeeff>]")
    seeds["encrypted"] = pdf(["<< /Type /Catalog /Pages 2 0 R >>",
                              "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> >>",
                              "<< /Filter /Standard /V 1 /R 2 /O (%s) /U (%s) /P -44 >>" % ("o" * 32, "u" * 32)],
                             "/Root 1 0 R /Encrypt 4 0 R /ID [<00112233445566778899aabbccddeeff> "
                             "<00112233445566778899aabbccddeeff>]")
    seeds["update"] = pdf(["<< /Type /Catalog /Pages 2 0 R >>",
                           "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> >>"],
                          update={3: "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Resources << >> /Contents 4 0 R >>",
                                  4: stream("", "0 0 m 1 1 l S")})
    # Every colour space family, nested spaces and both lookup forms, with a
    # colour set in each.
    seeds["colour_spaces"] = pdf([
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 612 792] >>",
        "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Resources << /ColorSpace 5 0 R >> >>",
        stream("", "/G cs 0.5 sc /RGB CS 1 0 0 SC /CMYK cs 0 0 0 1 sc /CalCMYK cs 0 0 0 1 sc /CG CS 0.5 SC "
                   "/CR cs 0.1 0.2 0.3 sc /Lab CS 50 0 0 SC /ICC cs 0.1 0.2 0.3 scn /ICC4 CS 0 0 0 1 SCN "
                   "/Sep cs 0.5 scn /DN CS 0.2 0.7 SCN /Ix cs 1 sc /IxS CS 2 SC /IxN cs 0 sc /P cs 0.5 g "
                   "/PU CS 0 G q 0.5 g Q\n"),
        "<< /G 27 0 R /RGB 6 0 R /CMYK 7 0 R /CalCMYK 8 0 R /CG 9 0 R /CR 10 0 R /Lab 11 0 R /ICC 12 0 R "
        "/ICC4 13 0 R /Sep 14 0 R /DN 15 0 R /Ix 16 0 R /IxS 17 0 R /IxN 18 0 R /P 19 0 R /PU 20 0 R >>",
        "[/DeviceRGB]", "/DeviceCMYK", "[/CalCMYK << %s >> ]" % WHITE,
        "[/CalGray << %s /BlackPoint [0 0 0] /Gamma 1.8 >>]" % WHITE,
        "[/CalRGB << %s /Gamma [1.8 1.8 1.8] /Matrix [0.4 0.2 0 0.3 0.7 0.1 0.2 0.1 0.9] >>]" % WHITE,
        "[/Lab << %s /Range [-200 200 50 -50] >>]" % WHITE,
        "[/ICCBased 21 0 R]", "[/ICCBased 22 0 R]",
        "[/Separation /Spot#20Blue [/ICCBased 21 0 R] 23 0 R]",
        "[/DeviceN [/Cyan /Spot#2341] /DeviceCMYK %s ]" % CMYK_TINT,
        "[/Indexed [/CalRGB << %s >> ] 1 <ff0000 00ff00>]" % WHITE,
        "[/Indexed 6 0 R 2 24 0 R]",
        "[/Indexed [/DeviceN [/A] /DeviceGray 25 0 R ] 0 <80> ]",
        "[/Pattern]", "[/Pattern [/Indexed /DeviceGray 1 <00ff> ] ]",
        stream("/N 3 /Alternate /CalRGB << %s >> /Range [0 1 0 1 0 1]" % WHITE, "profile"),
        stream("/N 4 /Filter /FlateDecode", zlib.compress(b"cmyk profile")),
        "<< /FunctionType 3 /Domain [0 1] /Functions [26 0 R 26 0 R] /Bounds [0.5] /Encode [1 0 0 1] >>",
        stream("", b"\x00\x00\xff\xff\x00\x00\x00\xff\x00"),
        "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>",
        "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 0.5 0] /N 1 >>",
        "/DeviceGray",
    ], version="1.5")
    # NUL-separated form: trailer keys, then object bodies.
    seeds["pieces_simple"] = b"\x00".join(as_bytes(x) for x in [
        "/Root 1 0 R", "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 612 792] >>",
        "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> "
        "/ExtGState << /GS1 6 0 R >> /Shading << /Sh1 7 0 R >> >> >>",
        stream("", GRAPHICS.replace("/CS1 cs 1 scn /CS2 CS 0.5 SCN /CS3 cs 0.1 0.2 0.3 sc", "") + TEXT + "/Sh1 sh"),
        HELVETICA, RESOURCES["/ExtGState"]["/GS1"], AXIAL])
    seeds["pieces_two_pages"] = b"\x00".join(as_bytes(x) for x in [
        "/Root 1 0 R", "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 612 792] >>",
        "<< /Type /Page /Parent 2 0 R /Contents 5 0 R /Resources << /Font << /F1 6 0 R >> >> >>",
        "<< /Type /Page /Parent 2 0 R /Contents 5 0 R /Resources 7 0 R >>",
        stream("/Filter /FlateDecode", zlib.compress(TEXT.encode())),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>",
        "<< /Font << /F1 6 0 R >> /ProcSet [/PDF /Text] >>"])
    return seeds

# Number token text: plain decimals of the short path and forms left to the
# full conversion.
NUMBER_SEEDS = {"integer": "12", "negative": "-0.5", "point_first": ".25", "point_last": "3.", "zero": "-0",
                "exponent": "1e5", "small": "0.00000000000000000000001", "long": "123456789012345.6",
                "sixteen": "9999999999999999", "trailing": " 1.5x"}


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(as_bytes(data))


def main():
    write("document", document_seeds())
    write("content", CONTENT_SEEDS)
    write("font", {name: b"\x00".join(as_bytes(b) for b in bodies) for name, bodies in FONT_SEEDS.items()})
    write("shading", {name: b"\x00".join(as_bytes(b) for b in bodies) for name, bodies in SHADING_SEEDS.items()})
    write("extgstate", {name: b"\x00".join(as_bytes(b) for b in bodies) for name, bodies in EXTGSTATE_SEEDS.items()})
    write("function", {name: b"\x00".join(as_bytes(b) for b in bodies) for name, bodies in FUNCTION_SEEDS.items()})
    write("xobject", {name: b"\x00".join(as_bytes(b) for b in bodies) for name, bodies in XOBJECT_SEEDS.items()})
    for target, seeds in DECODER_SEEDS.items():
        write(target, seeds)
    write("numbers", NUMBER_SEEDS)


if __name__ == "__main__":
    main()
