// PNG and base64 encoding of the pictures the SVG host embeds. PNG encoding
// needs libpng; a build without it embeds no raster images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// True when this build can encode PNG.
bool SvgCanEncodePng();

// Encodes 8-bit RGBA pixels, rows top first, as a PNG file; false when the
// build has no PNG support or libpng fails.
bool SvgEncodePng(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, std::string& png);

std::string SvgBase64(const uint8_t* data, size_t size);
