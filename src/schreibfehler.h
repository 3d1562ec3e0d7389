// Standard output and the first failure to write it, kept with its reason.
#pragma once

// Puts standard output on a stream whose writes remember the reason of a failure at the failing
// call itself, before anything else can change errno. A reader that has gone (a closed pipe)
// ends the program by SIGPIPE, quietly, as standard filters end.
void ausgabe_einrichten();

// Flushes standard output; a failure is remembered with the reason errno gives.
void ausgabe_leeren();

// True when writing standard output has failed; a failure shown only by the error flag of the
// stream is remembered with the reason errno gives.
bool ausgabe_gescheitert();

// The errno of the first failure; -1 for a failure without a reason; 0 if there was none.
int erster_schreibfehler();

// Forgets every failure, for a new run in the same process.
void schreibfehler_vergessen();
