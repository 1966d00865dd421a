/*
 * Writes failures to the logging category and turns the exception in flight into text.
 */
#include "Platform/Sound/Library/SoundLog.h"

#include "Platform/Sound/Library/SoundTypes.h"

#include <exception>

Q_LOGGING_CATEGORY(lcOndalisSound, "ondalis.sound", QtWarningMsg)

void ReportSoundFailure(const QString& iText) {
    qCWarning(lcOndalisSound).noquote() << iText;
}

QString CurrentExceptionText() {
    try {
        // Rethrows the current exception to find its type; with none being handled, this would
        // terminate the program.
        throw;
    } catch (const ESoundError& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}
