// Number arrays of shading and pattern dictionaries: a token array read in
// place or through a reference, each element converted as a real.
#pragma once

#include <cstddef>
#include <vector>

class CPDFObject;
class CPDFParser;

// Reads "[ ... ]" into out; failures are left in owner.
bool PDFReadReals(CPDFParser& parser, CPDFObject& owner, std::vector<double>& out);
// Reads exactly n reals, else status 8 with the given reason.
bool PDFReadRealsExactly(CPDFParser& parser, CPDFObject& owner, std::vector<double>& out, size_t n, const char* reason);
// Reads /Matrix a b c d e f into the rows a b 0, c d 0, e f 1 (six elements,
// else status 8 with the given reason).
bool PDFReadMatrix(CPDFParser& parser, CPDFObject& owner, double (&matrix)[9], const char* reason);
