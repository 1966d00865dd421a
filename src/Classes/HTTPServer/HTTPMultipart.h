#pragma once

#include <QIODevice>

#include <string>
#include <vector>

// One part of a "multipart/form-data" body: where its content lies in the body.
struct THTTPPart {
    std::string Name;
    std::string Filename;
    std::string ContentType;
    qint64 Offset = 0;
    qint64 Length = 0;
};

// The parts of a "multipart/form-data" body of iContentType, read from iBody (in memory
// or a file: it is read a block at a time, never whole). Raises EMessage when the body is
// none or broken.
std::vector<THTTPPart> ParseMultipart(QIODevice& iBody, const std::string& iContentType);

// The content of a part, for parts that are small texts.
QByteArray PartContent(QIODevice& iBody, const THTTPPart& iPart);
