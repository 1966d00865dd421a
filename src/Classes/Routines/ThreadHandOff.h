#pragma once

// Qt hands a posted event from one thread to another under a lock of its own, which the
// thread sanitizer cannot see (Qt is not built with it): what the poster wrote into the event
// before posting it would be reported as racing with the receiver's reads. The poster marks
// the event released, the receiver acquires it before it reads it; outside thread-sanitizer
// builds both are nothing.

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* iAddress);
extern "C" void __tsan_release(void* iAddress);

inline void HandOffReleased(void* iObject) {
    __tsan_release(iObject);
}
inline void HandOffAcquired(void* iObject) {
    __tsan_acquire(iObject);
}
#else
inline void HandOffReleased(void*) {}
inline void HandOffAcquired(void*) {}
#endif
