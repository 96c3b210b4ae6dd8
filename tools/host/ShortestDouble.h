// The shortest text that reads back as the same double, exactly as
// std::to_chars(first, last, value) writes it, with a short path for values
// that are a short decimal (coordinates, widths, colour components): those are
// most of a trace's numbers, and the general algorithm costs several times
// more per number.
#pragma once

#include <cmath>
#include <cstddef>

// The same text for every value, without the first step below.
char* FormatShortestDoubleDigits(double value, char* first, char* last);

// Writes value into [first, last) and returns the end of the text; last must
// leave room for 32 characters. NaN and infinities are the caller's to avoid.
inline char* FormatShortestDouble(double value, char* first, char* last) {
  // The integers 0 to 9 first, the most frequent values by far (matrices
  // are mostly 0 and 1), in a few instructions where they are written: the
  // general digits cost several times more, and this branch is well
  // predicted, as records repeat their shapes.
  const double magnitude = std::fabs(value);
  if (magnitude < 10) {
    const auto digit = static_cast<int>(magnitude);
    if (static_cast<double>(digit) == magnitude) {
      *first = '-';
      first += std::signbit(value) ? 1 : 0;
      *first = static_cast<char>('0' + digit);
      return first + 1;
    }
  }
  return FormatShortestDoubleDigits(value, first, last);
}
