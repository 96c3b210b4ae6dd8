/*
 * Runs the tool through a shell pipe, reading all its output before pclose collects the exit
 * status.
 */
#include "ToolRun.h"

#include <sys/wait.h>

#include <cstdio>

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  // Inside single quotes nothing can be escaped, so a quote closes the word, adds an escaped quote
  // and reopens it.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ToolRun RunVexpdf(const std::string& arguments, bool withErrors) {
  ToolRun run;
  const std::string command = Quote(VEXPDF_TOOL) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}
