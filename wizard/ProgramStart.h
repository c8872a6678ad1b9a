#pragma once

namespace wizard {

// The program's main block: command-line modes run without a window,
// otherwise the wizard window runs until it is closed.
int programMain(int argc, char **argv);

// Qt's own texts (standard dialogs and buttons, the option parser) in
// German, whatever the machine's language: the program speaks German
// throughout. False when Qt's German translation is not installed.
bool installQtGerman();

} // namespace wizard
