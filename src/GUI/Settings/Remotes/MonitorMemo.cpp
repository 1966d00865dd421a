/*
 * Keeps a bounded log in a plain text widget, where the block limit set in the constructor does
 * the dropping of old lines.
 */
#include "GUI/Settings/Remotes/MonitorMemo.h"

#include <QDateTime>
#include <QLocale>
#include <QScrollBar>

TMonitorMemo::TMonitorMemo(QWidget* iParent, int iMaxLines) : QPlainTextEdit(iParent) {
    setObjectName(QStringLiteral("memMonitor"));
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setMaximumBlockCount(iMaxLines);
}

void TMonitorMemo::AddLine(const QString& iText) {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    appendPlainText(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                    locale.toString(now.time(), QLocale::LongFormat) + QStringLiteral(": ") + iText);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QStringList TMonitorMemo::Lines() const {
    const QString text = toPlainText();
    // Splitting an empty string would give one empty entry, so an empty page is answered with an
    // empty list instead.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
