/*
 * Collects received bytes in fData and runs each line ended by CR, keeping an unfinished tail for
 * the next chunk.
 */
#include "modules/AdvancedCoreRemote/SerialRemote.h"

#include "Classes/Routines/AnsiCodePage.h"

void TSerialRemote::DataReceived(const QByteArray& iData) {
    fData.append(iData);
    for (qsizetype end = fData.indexOf('\r'); end >= 0; end = fData.indexOf('\r')) {
        const QByteArray line = fData.left(end);
        // The line leaves the buffer before it runs, so a command that throws is not run again
        // with the next chunk.
        fData.remove(0, end + 1);
        ExecuteCommand(AnsiToString(line));
    }
}
