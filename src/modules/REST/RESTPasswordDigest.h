#pragma once

#include <QString>

// The digest that an account of the REST server keeps in place of its password: a salted
// slow hash with a salt of its own for each account, never the text.
QString RESTPasswordDigest(const QString& iUser, const QString& iPassword);
// The form that older installations stored: 32 lower-case hexadecimal digits of the MD5 of
// the user name, a fixed salt word and the password, each in the ANSI code page. It is
// only checked, never written again.
QString LegacyRESTPasswordDigest(const QString& iUser, const QString& iPassword);
bool IsLegacyRESTPasswordDigest(const QString& iDigest);
// Whether the password is the one the stored digest (of either form) was made of; the
// compare takes the same time wherever the texts differ. An empty or unknown digest lets
// nobody in.
bool VerifyRESTPassword(const QString& iUser, const QString& iPassword, const QString& iDigest);
