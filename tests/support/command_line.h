// Windows command lines for the tests that start child processes: each word quoted as the
// runtime library's argument parser reads it back. Windows only (command_line_windows.cpp).
#pragma once

#include <string>
#include <vector>

namespace zavo_test {

// The program and its arguments as one command line for CreateProcess.
std::string CommandLine(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace zavo_test
