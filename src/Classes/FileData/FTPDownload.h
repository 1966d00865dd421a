#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QString>

// The password of FTP logins whose URL has none: "Ondalis"/"FileManagement"/"FTPDefaultPassword",
// a stored password.
QString FTPDefaultPassword(const IInstanceDataPtr& iInstance);

// Downloads one file by FTP (passive mode, binary) into iDestFile. An empty user logs in as
// "anonymous", an empty password uses the configured default password; a port that is not
// a number is 21. The file arrives in a temporary file beside iDestFile and replaces it only
// when the whole transfer succeeded, so a failure leaves an existing file as it was.
// Raises EMessage with the reason on failure.
void FTPDownloadFile(const IInstanceDataPtr& iInstance, const QString& iHost, const QString& iPort,
                     const QString& iSourceFile, const QString& iDestFile, const QString& iUser,
                     const QString& iPassword);
