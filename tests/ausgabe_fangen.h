// Captures what a stage writes to standard output.
#pragma once

#include <cstdio>
#include <string>
#include <unistd.h>

// Points descriptor 1 at a temporary file while stufe runs, then restores it and returns the bytes
// written.
template <typename Stufe>
std::string fange_ausgabe(Stufe stufe)
{
    std::fflush(stdout);
    std::FILE* ablage = std::tmpfile();
    int gesichert = dup(1);
    dup2(fileno(ablage), 1);
    stufe();
    // Without this flush, text still buffered would go to the restored output instead.
    std::fflush(stdout);
    dup2(gesichert, 1);
    close(gesichert);
    std::string text;
    std::rewind(ablage);
    for (int zeichen; (zeichen = std::fgetc(ablage)) != EOF;)
        text.push_back(static_cast<char>(zeichen));
    std::fclose(ablage);
    return text;
}
