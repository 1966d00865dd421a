#pragma once

#include <QString>

// Whether two secrets (passwords, tokens) are equal, in a time that tells neither where
// they differ nor how long they are: their SHA-256 digests are compared in constant time.
bool SecretsEqual(const QString& iSecret, const QString& iOther);
