/*
 * Entry point that forwards the command-line arguments to wizard::programMain and returns its
 * result as the exit status.
 */
#include "wizard/ProgramStart.h"

int main(int argc, char **argv)
{
    return wizard::programMain(argc, argv);
}
