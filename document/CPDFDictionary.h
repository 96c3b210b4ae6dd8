// Base of every object read from PDF syntax, with the load protocol: a value
// is read in place or through an indirect reference, and Parse reads the body.
#pragma once

#include "document/CPDFObject.h"
#include "document/CPDFReference.h"

class CPDFParser;

enum class LoadKind : int {
  Dictionary = 0,     // "[" refused
  NotDictionary = 1,  // "<<" refused
  DictionaryOrArray = 2,
  Any = 3,  // opening token looked at, consumed only for "<" and "[ "
};

class CPDFDictionary : public CPDFObject {
 public:
  // Reads the body from the token stream, normally through the closing ">>".
  virtual bool Parse(CPDFParser& parser) = 0;
  // Loads the value at the parser's position; isReference skips the look-ahead.
  virtual bool Load(CPDFParser& parser, LoadKind kind, bool isReference);
  // Loads the value of the given reference and comes back.
  virtual bool LoadFrom(CPDFParser& parser, LoadKind kind, const CPDFReference& reference);

 protected:
  ~CPDFDictionary() = default;
  CPDFDictionary() = default;
  CPDFDictionary(const CPDFDictionary&) = default;
  CPDFDictionary& operator=(const CPDFDictionary&) = default;

 private:
  bool ConsumeOpening(CPDFParser& parser, LoadKind kind, bool anyBracket);
  // Fails (with the callee's failure, when given) in the object read through
  // the reference, at the parser's line, unless a nested object named its own.
  bool FailIn(const CPDFReference& reference, const CPDFParser& parser, const CPDFObject* callee);
};
