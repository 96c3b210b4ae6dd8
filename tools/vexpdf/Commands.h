// The vexpdf commands. Each takes the words after its name and returns the
// process exit code: 0 success, 1 a file did not pass, 2 a usage error.
#pragma once

#include <string>
#include <vector>

using CommandArgs = std::vector<std::string>;

int RunTrace(const CommandArgs& args);
int RunCheck(const CommandArgs& args);

// Prints the usage text for a wrong command line and returns 2.
int UsageError(const char* message);
