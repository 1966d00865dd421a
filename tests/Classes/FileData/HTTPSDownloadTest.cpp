/*
 * Downloads a short body over TLS from a local Python server whose certificate is self-signed,
 * once with certificate checks in force and once with them switched off. The fixture makes a key
 * and certificate with the openssl tool, starts the server with them and builds the URL from the
 * port it reports. Fetch folds success and failure into one string that the test can compare.
 */
#include "Classes/FileData/CachedHTTPFileData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "FileDataReading.h"
#include "PythonServer.h"
#include "RequiredOnCI.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An HTTPS server on 127.0.0.1 with a self-signed certificate, answering every GET with "secure".
const char* const cHTTPSServerScript = R"(
import http.server, ssl, sys
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header('Content-Length', '6')
        self.end_headers()
        self.wfile.write(b'secure')
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

class HTTPSDownloadTest : public testing::Test {
protected:
    void SetUp() override {
        const QString cert = fDir.filePath(QStringLiteral("cert.pem"));
        const QString key = fDir.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                       QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("1"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
        // Waiting also fails when the openssl program cannot be started, so a machine without it
        // takes this path too.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            SKIP_OR_FAIL_ON_CI("openssl cannot make a test certificate: " +
                               QString::fromUtf8(openssl.readAllStandardError()).toStdString());
        if (!fServer.Start(fDir.filePath(QStringLiteral("server.py")), cHTTPSServerScript, {cert, key}))
            SKIP_OR_FAIL_ON_CI("the HTTPS test server does not start: " + fServer.Error().toStdString());
        // The server binds to port 0 and the system picks a free one, so the URL can be formed
        // only after the start.
        fURL = QStringLiteral("https://127.0.0.1:%1/item.mp3").arg(fServer.Port());
    }
    // The body, or the error the download raised.
    QString Fetch() {
        std::shared_ptr<TCachedHTTPFileData> data;
        // A failure can surface while the object is being created or later while its data is read,
        // so both steps are caught separately. With no object there is nothing to read, and the
        // first error is the result.
        QString error = ErrorOf([&] { data = CreateObject<TCachedHTTPFileData>(IInstanceDataPtr(fInstance), fURL, 1000); });
        if (!data)
            return error;
        QByteArray body;
        error = ErrorOf([&] { body = ReadAll(*data); });
        return error == QStringLiteral("(no error)") ? QString::fromLatin1(body) : error;
    }

    QTemporaryDir fDir;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    // Declared after the folder and therefore destroyed before it: the server process is stopped
    // before its script and certificate are deleted.
    TPythonServer fServer;
    QString fURL;
};

} // namespace

TEST_F(HTTPSDownloadTest, AnUntrustedCertificateIsRefusedUnlessTheSettingSwitchesChecksOff) {
    const QString refused = Fetch();
    EXPECT_TRUE(refused.contains(QStringLiteral("certificate"), Qt::CaseInsensitive)) << refused.toStdString();

    // The watcher is created before the second download so that the warning logged during it is
    // not missed.
    TLogWatcher log(fInstance);
    // The instance was built on this same configuration object, so the change reaches the next
    // download without a new instance.
    fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Options"), QStringLiteral("HTTPVerifyCertificates"),
                 QStringLiteral("off"));
    EXPECT_EQ(Fetch(), QStringLiteral("secure"));
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_TRUE(log.fLines.WaitFor(1));
    const IBaseMessagePtr line = log.fLines.Messages().front();
    EXPECT_EQ(line->GetData(0).toInt(), int(TLogCategory::lcWarning));
    // The warning names the host alone, without the port.
    EXPECT_EQ(line->GetData(1).toString(), QStringLiteral("TLS certificate verification is switched off for 127.0.0.1"));
}
