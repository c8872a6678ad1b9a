#pragma once

#include <QStringList>

namespace wizard {

// The command line's print run:
//   tafelix --print PICTURE --format I [--landscape|--portrait]
//           (--pdf FILE | --printer NAME) [--copies N] [--margins L,T,R,B]
//           [--glue MM | --no-glue] [--cut-lines] [--color RRGGBB] [--sheets 1,3-5]
// args are the arguments after the program name, starting with "--print".
// Prints the poster through the same tile printer as the wizard; progress
// and messages go to stderr. Returns 0 when printed, 1 on errors (and when
// nothing was printed), 2 on usage errors.
int runPrintCommand(const QStringList &args);

// The usage text of --print.
QString printUsage();

} // namespace wizard
