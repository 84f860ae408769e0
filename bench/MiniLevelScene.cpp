// The benchmarks play on the small test scene of the play tests; it is
// compiled into the benchmark program here.
#include "tests/play/MiniLevel.cpp"
