#pragma once

#include <QString>

// Whether two secrets (passwords, tokens) are equal, in a time that tells neither where
// they differ nor how long they are: their SHA-256 digests are compared in constant time.
bool SecretsEqual(const QString& iSecret, const QString& iOther);

// A keyed hash (HMAC-SHA-256 with iKey) that stands for a secret in memory, for telling
// later whether the same secret comes again without keeping it.
QByteArray SecretTag(const QByteArray& iKey, const QString& iSecret);
// Whether two tags are equal, in constant time.
bool SameTag(const QByteArray& iTag, const QByteArray& iOther);
