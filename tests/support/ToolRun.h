// Runs the command-line host, vexpdf, as a person would from a shell.
#pragma once

#include <string>

struct ToolRun {
  int exitCode = -1;  // -1 when it did not run or did not exit
  std::string out;    // standard output, then standard error when asked for
};

// The text quoted for the shell, as one word.
std::string Quote(const std::string& text);

// `vexpdf <arguments>`: the arguments are a shell command line, quoted by the
// caller where they need it.
ToolRun RunVexpdf(const std::string& arguments, bool withErrors = false);

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
