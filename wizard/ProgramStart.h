#pragma once

namespace wizard {

// The program's main block: command-line modes run without a window,
// otherwise the wizard window runs until it is closed.
int programMain(int argc, char **argv);

} // namespace wizard
