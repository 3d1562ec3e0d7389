// The run of the program: the stages in their order, and the exit status.
#pragma once

#include <cstdio>

// Stages 2 to 14, after eingabe has accepted five coefficients. False when a write failed: the
// stages after it did not run.
bool rechenstufen();

// The whole run for the command line argv, with quelle as standard input.
int programm_mit(int argc, char** argv, std::FILE* quelle);

// The whole run for the command line argv, standard output set up first. Returns the exit status: 0
// after a complete transcript (or help, version, the lines of the roots-only mode), 1 when the
// input or the command line was refused, 2 when standard output could not be written.
int programm(int argc, char** argv);
