// The keyboard tests play on the same small test scene as the play tests;
// each test folder builds into its own program, so the scene is compiled in
// here as well.
#include "tests/play/MiniLevel.cpp"
