/*
 * Checks the text handling beneath the HTTP clients: splitting a URL into credentials, authority
 * and the part that is sent, encoding script queries, paths and form bodies, and masking secrets
 * in text. Everything runs on plain strings, without a server.
 */
#include "modules/HTTP/HTTPAddress.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(HTTPAddress, TakesTheUserInformationOutAndKeepsTheRestAsWritten) {
    struct Case {
        QString URL;
        QString User, Password, Authority;
        QByteArray Encoded;
    };
    // The first colon ends the user, so later ones belong to the password, which is
    // percent-decoded. The rest keeps its escapes, such as %41, but loses the fragment.
    const Case cases[] = {
        {"http://dj:p%40ss:w@host:8000/a%20b/c?x=%41&y#top", "dj", "p@ss:w", "host:8000",
         "http://host:8000/a%20b/c?x=%41&y"},
        {"https://[::1]:8443?q", "", "", "[::1]:8443", "https://[::1]:8443?q"},
        {"http://u@host", "u", "", "host", "http://host"},
        {"host/p", "", "", "host", "host/p"},
    };
    for (const Case& c : cases) {
        const THTTPAddress address = THTTPAddress::Parse(c.URL);
        EXPECT_EQ(address.User, c.User) << c.URL.toStdString();
        EXPECT_EQ(address.Password, c.Password) << c.URL.toStdString();
        EXPECT_EQ(address.Authority(), c.Authority) << c.URL.toStdString();
        EXPECT_EQ(address.Encoded(), c.Encoded) << c.URL.toStdString();
    }
}

TEST(HTTPAddress, ScriptEncodingsAndFormBodies) {
    // A percent sign is itself encoded, so %20 in the input becomes %2520.
    EXPECT_EQ(EncodeScriptQuery(QString::fromUtf8("a=1 2&b=%20+/?\x7F\xC3\xA9\xF0\x9F\x98\x80{|}")),
              "a=1%202&b=%2520+/?\x7F%C3%A9%F0%9F%98%80%7B%7C%7D");
    EXPECT_EQ(EncodeScriptPath("/a+b c/d.php"), "/a%2Bb%20c/d.php");
    EXPECT_EQ(FormBody({"a=1", "b=x y", "c=1=2&3", "plain ~", "=v", "n="}),
              "a=1&b=x+y&c=1%3D2%263&plain+%7E&=v&n=");
    // With false, é is the single Latin-1 byte E9 instead of the UTF-8 pair C3 A9.
    EXPECT_EQ(FormBody({QString::fromUtf8("t=caf\xC3\xA9")}, false), "t=caf%E9");
}

TEST(HTTPAddress, SecretsAreMaskedInEveryFormTheyTakeInAText) {
    const THTTPAddress address =
        THTTPAddress::Parse("http://u:url-pw@h/x?song=Title&pass=a%20b&partnerKey=K-1");
    const QStringList secrets = SecretsOf(address, "p&w d");
    EXPECT_EQ(secrets, (QStringList{"p&w d", "url-pw", "a%20b", "K-1"}));
    // Matching ignores case: k-1 is masked by the secret K-1.
    EXPECT_EQ(RedactSecrets("p&w d|p%26w%20d|p%26w+d|url-pw|a b|a%20b|a+b|k-1|Title", secrets),
              "***|***|***|***|***|***|***|***|Title");
}

} // namespace
