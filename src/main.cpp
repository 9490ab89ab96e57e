/*
 * Hands the command line to runProgram and returns its result as the exit code.
 */
#include "ui/program.h"

int main(int argc, char* argv[]) {
    return tornelle::runProgram(argc, argv);
}
