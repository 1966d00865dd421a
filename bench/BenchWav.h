#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

// A WAV file of iSamples samples of 16-bit mono silence at 8 kHz.
inline QByteArray SilentWav(quint32 iSamples) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + iSamples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(iSamples * 2);
    bytes.append(QByteArray(int(iSamples * 2), '\0'));
    return bytes;
}
