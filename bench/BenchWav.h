#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <cstdint>
#include <vector>

// A 16-bit PCM WAV file of interleaved samples.
inline QByteArray PcmWav(const std::vector<int16_t>& iSamples, quint16 iChannels, quint32 iSampleRate) {
    const auto bytes = quint32(iSamples.size() * 2);
    QByteArray result;
    QDataStream out(&result, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << iChannels << iSampleRate << quint32(iSampleRate * iChannels * 2)
        << quint16(iChannels * 2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    for (const int16_t sample : iSamples)
        out << sample;
    return result;
}

// A WAV file of iSamples samples of 16-bit mono silence at 8 kHz.
inline QByteArray SilentWav(quint32 iSamples) {
    return PcmWav(std::vector<int16_t>(iSamples), 1, 8000);
}
