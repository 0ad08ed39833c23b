#pragma once

#include <cstdio>
#include <iostream>
#include <string>

// How a peer program talks to the test that started it: a word a line on its standard output,
// and "quit" on its standard input to end what it holds.
inline void Say(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

inline void WaitForQuit()
{
    std::string line;
    while (std::getline(std::cin, line) && line != "quit") {
    }
}
