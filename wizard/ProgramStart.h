#pragma once

namespace wizard {

// The program's main block: command-line modes run without a window,
// otherwise the wizard window runs until it is closed.
int programMain(int argc, char **argv);

// The windows are laid out for a 9-point sans serif of the width of Segoe
// UI; Liberation Sans comes closest where it is installed, else the
// desktop's own font stays.
void installDesignFont();

} // namespace wizard
