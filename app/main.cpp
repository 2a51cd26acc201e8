/*
 * Turns the arguments into options and hands them to the host, whose result becomes the exit code;
 * a parse error returns 2 and help returns 0, both before a host is made.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameHost.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fennrick::CommandLine cl = fennrick::CommandLine::Parse(args);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "fennrick: %s\n%s", cl.error.c_str(), fennrick::CommandLine::Usage().c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(fennrick::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  return fennrick::GameHost(cl).Run();
}
