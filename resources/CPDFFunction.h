// Function objects loaded from a dictionary (or, for the identity, a name):
// the common base, and the identity that the name "/Identity" stands for.
#pragma once

#include "document/CPDFDictionary.h"

// Owners that hold either kind (a transfer function is a standard function or
// the identity) destroy them through this base.
class CPDFFunction : public CPDFDictionary {
 public:
  virtual ~CPDFFunction() = default;
};

// Reads nothing: the name was consumed by whoever recognised it.
class CPDFIdentityFunction final : public CPDFFunction {
 public:
  bool Parse(CPDFParser&) override { return true; }
  bool Load(CPDFParser&, LoadKind, bool) override { return true; }
  bool LoadFrom(CPDFParser&, LoadKind, const CPDFReference&) override { return true; }
};
