// The main of a fuzz target in the ordinary build: the empty input, then every file named
// on the command line and every file below every folder named there, is handed to the
// target once, in name order. A target that crashes or aborts on one fails the test; the name of the input is
// printed before it runs so that the failing one is known.

#include "FuzzSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

QStringList InputsOf(const QString& iPath) {
    if (!QFileInfo(iPath).isDir())
        return {iPath};
    QStringList files;
    QDirIterator it(iPath, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <input file or folder>...\n", argv[0]);
        return 2;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(""), 0);
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (!QFileInfo::exists(path)) {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 2;
        }
        for (const QString& input : InputsOf(path)) {
            QFile file(input);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", input.toLocal8Bit().constData());
                return 2;
            }
            const QByteArray bytes = file.readAll();
            std::printf("%s (%lld bytes)\n", input.toLocal8Bit().constData(),
                        static_cast<long long>(bytes.size()));
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   std::size_t(bytes.size()));
            ++count;
        }
    }
    if (count == 0) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    FuzzEnd();
    std::printf("replayed %d inputs\n", count);
    return 0;
}
