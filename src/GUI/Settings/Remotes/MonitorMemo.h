#pragma once

#include <QPlainTextEdit>

// The read-only page of a remote's dialog on which the remote's traffic goes by: each line
// stamped with the date and time, the oldest dropped beyond the window's bound, the newest
// at the bottom in view.
class TMonitorMemo : public QPlainTextEdit {
public:
    static constexpr int cDefaultLines = 50;

    explicit TMonitorMemo(QWidget* iParent, int iMaxLines = cDefaultLines);

    void AddLine(const QString& iText);
    QStringList Lines() const;
};
