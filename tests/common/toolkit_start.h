#pragma once
// The toolkit's start in a QtTest program, with a command line of its own.
#include <string>

#include "toolkit/toolkit.h"

namespace qhtest {

// Starts the toolkit for the test program `program` (its argv[0]).
inline void InitialiseToolkit(const char* program) {
  static std::string name;
  name = program;
  static char* argv[] = {name.data(), nullptr};
  static int argc = 1;
  tk::Initialise(argc, argv);
}

}  // namespace qhtest
