// Linked into every program of an AddressSanitizer build (ONDALIS_SANITIZE=address) only: the
// test programs, and the program itself, which the start-up tests run.

// The stream caster's library (libshout 2.4) never frees a handle once it is closed, and every
// handle is closed before it is freed. The casters keep their closed handles for reuse
// (TShoutHandlePool), so what stays at exit is what the pools held: the library's leak, one
// handle per connection, not the program's. Closing a connection whose server went away also
// drops the data it still had queued (a few kB per lost connection) without freeing it.
//
// On an X display Qt's platform plug-in opens a session bus connection, whose library keeps
// a buffer of its own until the process ends.
//
// A JACK client (the MIDI inputs' when a JACK server answers) opens JACK's metadata store, a
// Berkeley DB environment that the client library keeps until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:shout_new\nleak:shout_queue_data\nleak:libdbus-1.so\nleak:libdb-5.3.so\n";
}
