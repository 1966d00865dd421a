// Linked into every program of a ThreadSanitizer build (ONDALIS_SANITIZE=thread) only: the
// test programs, and the program itself, which the start-up tests run.

#include <dlfcn.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>

#ifndef CLONE_PIDFD
#define CLONE_PIDFD 0x00001000
#endif

// QProcess starts its children with clone(CLONE_VM | CLONE_VFORK): until it runs the program,
// the child works in the parent's memory, the sanitizer's state of the calling thread
// included, and leaves that state broken. The sanitizer then misses that thread's locks and
// atomics and reports races that are not there, in any code the thread runs afterwards. Here
// such a start becomes a plain fork (which the sanitizer follows); the child runs the same
// function in its own copy of the memory and the parent gets the same answer, with the pidfd
// that CLONE_PIDFD asks for.
extern "C" int clone(int (*iFunction)(void*), void* iStack, int iFlags, void* iArgument, ...) noexcept {
    va_list rest;
    va_start(rest, iArgument);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    if ((iFlags & CLONE_VM) && (iFlags & CLONE_VFORK) && !(iFlags & CLONE_THREAD)) {
        const pid_t pid = fork();
        if (pid == 0)
            _exit(iFunction(iArgument));
        if (pid > 0 && (iFlags & CLONE_PIDFD) && parentTid)
            *reinterpret_cast<int*>(parentTid) = int(syscall(SYS_pidfd_open, pid, 0));
        return pid;
    }
    using TClone = int (*)(int (*)(void*), void*, int, void*, ...);
    static const auto next = reinterpret_cast<TClone>(dlsym(RTLD_NEXT, "clone"));
    return next(iFunction, iStack, iFlags, iArgument, parentTid, tls, childTid);
}

// Reports on memory of third-party libraries that are not built with the sanitizer, whose own
// synchronisation it cannot see. A race in our code stays reported.
extern "C" const char* __tsan_default_suppressions() {
    return
        // PulseAudio's client library (also under PortAudio's ALSA devices, through ALSA's pulse
        // plug-in) hands memory between its threads through its own lock-free lists and
        // shared-memory channels.
        "race:libpulsecommon-\n"
        "race:libpulse.so\n"
        // JACK's port buffers live in the server's shared memory, and the server orders the
        // clients that write and read them from its own process. Only the accesses made right
        // in the two functions that copy to and from the ports are skipped (race_top: the
        // function must be the innermost frame).
        "race_top:TJackClient::ReadPorts\n"
        "race_top:TJackClient::WritePorts\n"
        // The HTTP library (the REST server's and the stream server's) is not built with the
        // sanitizer either: the first use of its function-local statics is ordered by guards
        // that the library reads inline, so a second worker reading what the first one made
        // looks like a race.
        "race:libcpp-httplib.so\n"
        // The MIDI library hands each event from JACK's process thread to the thread that takes
        // it through a queue of its own, without a lock or atomics the sanitizer could see.
        "called_from_lib:librtmidi.so\n"
        // The C library keeps its time zone state under a lock of its own.
        "race:tzset_internal\n"
        // Qt is not built with the sanitizer. Its own code hands memory from thread to thread
        // under atomics and locks that the sanitizer cannot see: posted events and their
        // arguments, made on one thread and deleted by the receiver's; the thread pool's tasks;
        // implicitly shared data (a string's text, a file's details) copied, grown and freed on
        // other threads than made it; the GUI library's own render and font threads. What it
        // sees are the allocations, frees and copies that Qt's code makes through the
        // sanitizer's interceptors, so these lines ignore exactly those calls, made from inside
        // the two libraries: without them the whole suite gave 3,862 reports in 211 tests, each
        // with at least one side in Qt's code and none with both in ours. Accesses of our own
        // code are still recorded, so two of them that race are reported, on Qt's memory too;
        // a race between ours and one inside Qt goes unseen, as with any library built
        // without the sanitizer.
        // Qt's X11 platform plug-in frees its events on the thread that reads them from another
        // that queued them, without a lock the sanitizer sees (the local hotkeys' test runs the
        // program's window on an X display).
        "race:libQt6XcbQpa.so\n"
        "called_from_lib:libQt6Core.so\n"
        "called_from_lib:libQt6Gui.so\n"
        // The widgets library frees the same way: a window's copy of a string that one of our
        // objects let go of on the dispatch thread (a closed cartwall page's caption) is freed
        // inside the widget's destructor, after a reference count of its own dropped to zero.
        "called_from_lib:libQt6Widgets.so\n"
        // The bus libraries (Qt's and the C library under it) and the event loop they run on (the real-time
        // broker is asked over the system bus from an output's own thread) pass their messages between their
        // threads under orders of their own too.
        "called_from_lib:libQt6DBus.so\n"
        "called_from_lib:libdbus-1.so\n"
        "called_from_lib:libglib-2.0.so\n"
        // JACK's ring buffer hands its bytes from one thread to the other under memory
        // barriers of the uninstrumented client library (a MIDI client's events between its
        // own thread and JACK's process thread).
        "race:jack_ringbuffer_\n";
}
