#pragma once

namespace platform {

// Routes Qt's messages, and with them the warnings of the picture libraries
// (libpng, libtiff, libjpeg report through Qt), through one handler: the
// user reads our German message, not the libraries' English notes. With
// TAFELIX_VERBOSE=1 in the environment they appear on stderr as before.
void InstallMessageFilter();

// Whether TAFELIX_VERBOSE asks for the libraries' messages.
bool VerboseMessages();

} // namespace platform
