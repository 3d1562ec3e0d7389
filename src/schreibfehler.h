// Standard output in blocks of whole lines, and the first failure to write it with its reason.
#pragma once

// Puts standard output on a stream whose writes remember the reason of a failure at the failing
// call itself, before anything else can change errno. The output goes out in blocks of at most
// 64 KiB that end at the last complete line (at a terminal, each line at once; to a pipe in
// writes of whole lines of at most PIPE_BUF bytes, which a pipe takes whole or not at all), so
// that a run that is stopped leaves only whole lines: SIGTERM, SIGINT or SIGHUP ends the program
// at once where the output ends at a line end or a pipe takes whole lines; during any other
// write it lets the line being written end first, for at most half a second. A regular file
// loses the part line of a write that failed, where nothing of the file follows it. A reader
// that has gone (a closed pipe) ends the program by SIGPIPE, quietly, as standard filters end.
void ausgabe_einrichten();

// True when standard output is a terminal (asked of the descriptor, not of the stream).
bool ausgabe_ist_terminal();

// Writes out everything written so far, a line begun included (a prompt); a failure is
// remembered with the reason errno gives.
void ausgabe_leeren();

// True when writing standard output has failed; a failure shown only by the error flag of the
// stream is remembered with the reason errno gives.
bool ausgabe_gescheitert();

// The errno of the first failure; -1 for a failure without a reason; 0 if there was none.
int erster_schreibfehler();

// Forgets every failure, for a new run in the same process.
void schreibfehler_vergessen();
