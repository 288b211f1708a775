#pragma once

struct ConsoleOptions;

// Reads the project named by --input, solves (or optimises) it, prints its
// results and, with --performance, the performance tables. Failures reach the
// caller as exceptions.
void runAnalysis(const ConsoleOptions& options);
