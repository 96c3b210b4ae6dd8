// The sample file shipped as examples/sample.pdf: a few pages of paths and a
// page of text in standard and composite fonts, made with the fixture builder.
#pragma once

#include <string>

std::string SampleDocument();
