// The language of the help and the messages, chosen by the user's locale through gettext.
#pragma once

// Chooses the language of the help and of the messages on standard error as gettext does: by
// LANGUAGE and the locale's LC_MESSAGES (LC_ALL, LC_MESSAGES, LANG). Only LC_MESSAGES is taken
// from the environment; numbers are read and written in the C locale whatever it says. The
// catalogs lie in ordner: a folder of the form share/locale, absolute, or relative to the folder
// that holds the program itself. A program run with more rights than its caller (set-user-ID)
// reads no catalog and speaks German.
void sprache_einrichten(const char* ordner);

// The text in the user's language: the German text itself when there is no catalog for it.
const char* uebersetzt(const char* text) __attribute__((format_arg(1)));

// The C library's reason for the error number, as it reads in the C locale: the same words in
// every language, as they have always been.
const char* systemgrund(int fehler);
