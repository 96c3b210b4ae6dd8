// The sample file shipped as examples/sample.pdf: a few pages of paths with
// fonts in their resources, made with the fixture builder.
#pragma once

#include <string>

std::string SampleDocument();
