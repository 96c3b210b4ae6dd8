// The byte classes of PDF syntax: white space and delimiters, as the format
// defines them. Every other byte is a regular character.
#pragma once

inline bool PDFIsWhiteSpace(char c) {
  return c == ' ' || c == '\0' || c == '\t' || c == '\f' || c == '\r' || c == '\n';
}

inline bool PDFIsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}
