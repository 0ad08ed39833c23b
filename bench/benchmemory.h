#pragma once

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// The peak memory of one benchmark: the process's peak resident memory is reset at its start
// (after the heap has given its free pages back), so peak_MB is the peak while it ran.
inline void ResetPeakMemory()
{
    malloc_trim(0);
    std::FILE *refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs)
        throw std::runtime_error("the peak memory of the process cannot be reset");
    std::fputs("5", refs);
    std::fclose(refs);
}

inline double StatusKilobytes(const char *key)
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double value = 0;
    const size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':')
            value = std::atof(line + keyLength + 1);
    }
    std::fclose(status);
    return value;
}

// The peak since ResetPeakMemory, as the counter peak_MB (benchmain.h's ReportPeakMemory gives
// the process's peak so far instead).
inline void ReportPeakSinceReset(benchmark::State &state)
{
    state.counters["peak_MB"] = StatusKilobytes("VmHWM") / 1024.0;
}
