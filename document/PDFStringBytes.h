// The bytes of a string token as the PDF format defines them, for the
// tolerant reader: a literal string with its escapes (octal of one to three
// digits, a backslash before a line end continuing the line) or a hexadecimal
// string whose white space is ignored and whose odd last digit is followed by
// 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The decoded bytes, or nothing when the token is not a whole string token.
std::optional<std::string> PDFStringBytes(std::string_view token);
