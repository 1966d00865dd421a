#pragma once

#include <functional>
#include <memory>
#include <mutex>

// Lets another thread end a request of a backend while it runs. The backend arms it with
// what breaks its work for as long as the request runs; an interruption before that ends
// the request when it is armed, one after it reaches nothing else the backend does.
class TDBRequestInterrupt {
public:
    void Interrupt();
    bool IsInterrupted() const;
    // iBreak ends the work that runs now; it is called at most once, under this object's lock.
    void Arm(std::function<void()> iBreak);
    // Returns once no Interrupt is inside iBreak any more.
    void Disarm();

private:
    mutable std::mutex fLock;
    bool fInterrupted = false;
    std::function<void()> fBreak;
};
using TDBRequestInterruptPtr = std::shared_ptr<TDBRequestInterrupt>;
