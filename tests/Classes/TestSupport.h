#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "QtPrinters.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

// The message of the Exception that iCall raises, or "(no error)".
template <class F>
QString ErrorOf(F&& iCall) {
    try {
        iCall();
    } catch (const Exception& error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

// The lines of a string list, for comparing with an expected list.
inline QStringList Lines(const IStringsPtr& iList) {
    QStringList result;
    for (int i = 0; i < iList->GetCount(); ++i)
        result.append(iList->GetItem(i));
    return result;
}

// Waits until iCondition holds, asking it every 2 ms; false when it still does not hold
// after iTimeout. For states that announce no change a test could wait on.
inline bool WaitUntil(const std::function<bool()>& iCondition,
                      std::chrono::milliseconds iTimeout = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + iTimeout;
    while (!iCondition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
