/*
 * Packs RGBA pixels into an in-memory PNG and turns bytes into base64 text. SvgEncodePng checks
 * the sizes and owns the row table, then Encode drives libpng, whose output reaches the caller's
 * string through AppendToString.
 */
#include "host/SvgPng.h"

#ifdef VEXPDF_HAVE_PNG
#  include <png.h>
#endif

namespace {

#ifdef VEXPDF_HAVE_PNG
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// The output is already in memory. Passing null instead would select libpng's default flush, which
// expects a FILE pointer.
void NoFlush(png_structp) {}

// libpng reports errors by longjmp, so this function keeps no object with a
// destructor between setjmp and the end of the encoding.
bool Encode(const uint8_t* rgba, uint32_t width, uint32_t height, png_bytep* rows, std::string* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // Both structs are created before setjmp, so their pointers are still valid when an error jumps
  // back here to free them.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendToString, NoFlush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // The cast to size_t comes before the multiplication so that large offsets do not wrap at 32
  // bits. libpng only reads these rows.
  for (uint32_t y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
#endif

}  // namespace

bool SvgCanEncodePng() {
#ifdef VEXPDF_HAVE_PNG
  return true;
#else
  return false;
#endif
}

bool SvgEncodePng(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, std::string& png) {
  png.clear();
  // The buffer must match the dimensions exactly, as Encode reads it without further checks.
  if (width == 0 || height == 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
#ifdef VEXPDF_HAVE_PNG
  // The row table lives here, outside Encode, so that a longjmp skips no destructor. After a
  // libpng failure the string may hold part of a file.
  std::vector<png_bytep> rows(height);
  return Encode(rgba.data(), width, height, rows.data(), &png);
#else
  return false;
#endif
}

std::string SvgBase64(const uint8_t* data, size_t size) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap for sizes below 2.
  for (; i + 2 < size; i += 3) {
    const uint32_t v = static_cast<uint32_t>(data[i]) << 16 | static_cast<uint32_t>(data[i + 1]) << 8 | data[i + 2];
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // One leftover byte gives two digits and "==", two give three digits and "=". The single byte
  // 0x4D becomes "TQ==".
  if (i < size) {
    const uint32_t v =
        static_cast<uint32_t>(data[i]) << 16 | (i + 1 < size ? static_cast<uint32_t>(data[i + 1]) << 8 : 0u);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < size ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}
