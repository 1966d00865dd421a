#pragma once

#include <QString>

// Puts a value into the text format of a time window: every "%s" receives the value and
// "%%" is a percent sign. The format comes from the configuration, so nothing else is
// taken as a directive: any other "%" raises "Invalid text format: %1", which the window
// shows in place of its time.
QString ApplyTextFormat(const QString& iFormat, const QString& iValue);
