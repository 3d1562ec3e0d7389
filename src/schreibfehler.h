// The first failure to write standard output, kept with its reason for the final report.
#pragma once

// Flushes standard output; a failure is remembered with the reason errno gives.
void ausgabe_leeren();

// Remembers a failure shown by the error flag of standard output, if none is remembered yet.
void schreibfehler_merken();

// The errno of the first failure; -1 for a failure without a reason; 0 if there was none.
int erster_schreibfehler();

// Forgets every failure, for a new run in the same process.
void schreibfehler_vergessen();
