#pragma once

// The system's sound libraries print what they find while they look for devices (cards
// that are not there, a JACK server that does not run) on the terminal, dozens of lines at
// every start. What the program needs of a failure comes back to it as an error code and
// is reported in words; their own lines are kept off the terminal. Once per process, before
// the first use of either library.
void QuietSoundLibraryMessages();
