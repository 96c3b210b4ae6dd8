// The shortest text that reads back as the same double, exactly as
// std::to_chars(first, last, value) writes it, with a short path for values
// that are a short decimal (coordinates, widths, colour components): those are
// most of a trace's numbers, and the general algorithm costs several times
// more per number.
#pragma once

#include <cstddef>

// Writes value into [first, last) and returns the end of the text; last must
// leave room for 32 characters. NaN and infinities are the caller's to avoid.
char* FormatShortestDouble(double value, char* first, char* last);
