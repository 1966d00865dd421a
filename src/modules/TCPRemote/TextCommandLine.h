#pragma once

#include <QByteArray>
#include <QString>

// The command that one received text line stands for: with a prefix word set, only a line
// that begins with the word and one blank counts (exact case), and both are removed. An
// empty result means the line is dropped.
QString CommandOfLine(const QString& iLine, const QString& iPrefix);

// Whether two secrets are equal, in a time that does not tell how much of them matched.
bool SameSecret(const QByteArray& iLeft, const QByteArray& iRight);
