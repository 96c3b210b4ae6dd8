// The sample document shipped as examples/sample.pdf: one letter-size page
// with a filled rectangle, a stroked path and a line of Helvetica text.
#pragma once

#include <string>

std::string SampleDocument();
