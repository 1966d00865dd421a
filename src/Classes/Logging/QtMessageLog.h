#pragma once

#include <memory>

class ILogger;

// While it lives, the Qt messages of the sound layer's logging category become lines of the
// logger's system log; every other message goes on to the handler that was installed
// before. Qt has one message handler per process, so one of these at a time: the program
// makes it for the instance it runs and ends it before the instance goes.
class TQtMessageLog {
public:
    explicit TQtMessageLog(const std::shared_ptr<ILogger>& iLogger);
    ~TQtMessageLog();
    TQtMessageLog(const TQtMessageLog&) = delete;
    TQtMessageLog& operator=(const TQtMessageLog&) = delete;
};
