// The first pass of dictionaries whose class depends on a type key
// (/ShadingType, /PatternType): the key's value is found ahead, and the
// parser is put back where it was so that the chosen class reads the whole
// dictionary.
#pragma once

#include <cstdint>
#include <string_view>

class CPDFObject;
class CPDFParser;

// Reads tokens up to the key and converts the token after it to an integer.
// Reaching "endobj" first is status 8 with the given reason. The position is
// restored in either case; failures are left in owner.
bool PDFFindTypeKey(CPDFParser& parser, CPDFObject& owner, std::string_view key, int64_t& value, const char* reason);

// Tolerant mode: reads the dictionary's own keys and values from the parser's
// position up to its ">>" and stops right after `key`, so that a key inside a
// nested value, or in an object after this one, is never taken for it. found
// is false at ">>". Failures are left in owner.
bool PDFFindOwnKey(CPDFParser& parser, CPDFObject& owner, std::string_view key, bool& found);
