/*
 * Passes the command line to RunExportCommand and exits with its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/export_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return quillbox::RunExportCommand(args, std::cout, std::cerr);
}
