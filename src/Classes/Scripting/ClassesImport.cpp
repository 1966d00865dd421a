/*
 * Registers the stream classes with the script engine and supplies the native code behind their
 * members. A script object owns a QIODevice, either a QFile from OpenFile or a QBuffer, and the
 * members of TStream work on it through Device(), so that one set of lambdas serves files and
 * memory alike. Device() is also the gate that raises once Free has run. Failures leave as
 * exceptions: EMessage for files that cannot be opened, read or saved by name, Exception for
 * misuse of a stream and errors in its reads and writes. Bytes and script characters are converted
 * one to one as Latin-1.
 */
#include "Classes/Scripting/ClassesImport.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Classes/Scripting/ScriptStream.h"
#include "Platform/Script/ScriptEngine.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// The file modes as scripts pass them to TFileStream.Create: an access in the low bits,
// or fmCreate, and a share flag.
constexpr qint64 fmCreate = 0xFF00;
constexpr qint64 fmOpenRead = 0;
constexpr qint64 fmOpenWrite = 1;
constexpr qint64 fmOpenReadWrite = 2;

// One Read gives at most this many bytes, the length of the longest string a script has by
// default; it says how many it gave.
constexpr qint64 cMaxRead = qint64{64} * 1024 * 1024;
// CopyFrom moves its bytes in pieces of this size, so the memory it takes does not grow with the
// source.
constexpr qint64 cCopyChunk = qint64{64} * 1024;

// A stream object of a script. Free closes its device and empties it at once; the object
// itself, with the closed device that a native may still hold, goes with its last reference.
class TScriptStreamObject : public IScriptStream {
public:
    // Takes over the device, which must be open already or be opened by the derived class.
    TScriptStreamObject(QString iClass, std::unique_ptr<QIODevice> iDevice)
        : fClass(std::move(iClass)), fDevice(std::move(iDevice)) {}

    // The members reach the device through here, so a freed stream raises instead of working on a
    // closed device. The reference stays valid as long as the stream object does, even after Free.
    QIODevice& Device() override {
        if (fFreed)
            throw Exception(QStringLiteral("The %1 is used after Free").arg(fClass));
        return *fDevice;
    }
    // Raises on a second call. The device is closed but not deleted, because a reference given out
    // by Device() may still be in use. For a QBuffer, close() alone would keep the bytes, so they
    // are dropped by an empty setData, which QBuffer accepts only while closed.
    void Free() {
        if (fFreed)
            throw Exception(QStringLiteral("The %1 is freed twice").arg(fClass));
        fFreed = true;
        fDevice->close();
        if (auto* buffer = qobject_cast<QBuffer*>(fDevice.get()))
            buffer->setData(QByteArray());
    }

protected:
    QString fClass;
    std::unique_ptr<QIODevice> fDevice;
    bool fFreed = false;
};

// Adds no code. Its own type is what lets ScriptSupports tell a TFileStream from the other
// streams.
class TScriptFileStream final : public TScriptStreamObject {
public:
    using TScriptStreamObject::TScriptStreamObject;
};

// The streams in memory: their bytes in a buffer, which seeks go no further than.
class TScriptMemoryStream : public TScriptStreamObject {
public:
    explicit TScriptMemoryStream(const QString& iClass, const QByteArray& iData = {})
        : TScriptStreamObject(iClass, std::make_unique<QBuffer>()) {
        SetData(iData);
    }
    // The cast holds because the constructor puts a QBuffer into fDevice and nothing replaces it.
    // Going through Device() makes this raise after Free.
    QBuffer& Buffer() { return static_cast<QBuffer&>(Device()); }
    // Replaces the whole content and leaves the position at 0. The buffer has to be closed first,
    // since QBuffer ignores setData while it is open. On a freed stream Buffer() raises before
    // anything changes.
    void SetData(const QByteArray& iData) {
        QBuffer& buffer = Buffer();
        buffer.close();
        buffer.setData(iData);
        buffer.open(QIODevice::ReadWrite);
    }
};

// Shares the buffer code of TScriptMemoryStream, but Declare gives TStringStream the script parent
// TStream, and LoadFromFile, SaveToFile and Clear are declared on TMemoryStream.
class TScriptStringStream final : public TScriptMemoryStream {
public:
    using TScriptMemoryStream::TScriptMemoryStream;
};

// A file opened as TFileStream.Create opens it. The access is the one asked for, so that
// fmOpenWrite neither creates nor truncates the file; fmCreate makes a plain file (or
// empties the one there), written in place. The share flags ask the other programs to keep
// off, which files here do not enforce: they are accepted and have no effect.
std::unique_ptr<QFile> OpenFile(const QString& iName, qint64 iMode) {
    // All eight high bits must be set. Mode 0xFF20 (fmCreate with a share flag) creates, while
    // 0x42 has none of them and gives 0x42 & 3 = 2, which is fmOpenReadWrite.
    const bool create = (iMode & fmCreate) == fmCreate;
    // O_CLOEXEC keeps the descriptor out of programs that this process starts with exec.
    int flags = O_CLOEXEC;
    // Without a buffer in QFile, a failed write shows in the result of that very write, which
    // WriteAll and WriteFile rely on, and not at a later flush.
    QIODevice::OpenMode mode = QIODevice::Unbuffered;
    if (create) {
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        mode |= QIODevice::ReadWrite;
    } else if ((iMode & 3) == fmOpenRead) {
        flags |= O_RDONLY;
        mode |= QIODevice::ReadOnly;
    } else if ((iMode & 3) == fmOpenWrite) {
        flags |= O_WRONLY;
        mode |= QIODevice::WriteOnly;
    } else if ((iMode & 3) == fmOpenReadWrite) {
        flags |= O_RDWR;
        mode |= QIODevice::ReadWrite;
    } else {
        // Reached when both low bits are set: mode 0x43 gives 0x43 & 3 = 3 and is reported as $43.
        throw EMessage(QStringLiteral("Cannot open file \"%1\". Invalid file mode $%2")
                           .arg(QDir::toNativeSeparators(iName))
                           .arg(iMode, 0, 16));
    }
    const QString failed = create ? QStringLiteral("Cannot create file \"%1\". %2")
                                  : QStringLiteral("Cannot open file \"%1\". %2");
    // The file is opened by the system call because QFile's own WriteOnly creates a missing file
    // and truncates an existing one. The rights 0666 matter when a file is created, and the
    // process's umask reduces them.
    const int handle = ::open(QFile::encodeName(iName).constData(), flags, 0666);
    if (handle < 0)
        throw EMessage(failed.arg(QDir::toNativeSeparators(iName), qt_error_string(errno)));
    // A folder opens for reading, but is no stream of bytes.
    struct stat status = {};
    // Matters for fmOpenRead, as the system itself refuses to open a folder for writing. The
    // handle has no owner yet, so it is closed by hand before the throw.
    if (::fstat(handle, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(handle);
        throw EMessage(failed.arg(QDir::toNativeSeparators(iName), qt_error_string(EISDIR)));
    }
    auto file = std::make_unique<QFile>();
    // With AutoCloseHandle the QFile closes the descriptor when it is closed or destroyed. If open
    // fails, the QFile has not taken it over and it is closed here.
    if (!file->open(handle, mode, QFileDevice::AutoCloseHandle)) {
        // Copied before the handle is closed, so the message tells why open failed.
        const QString reason = file->errorString();
        ::close(handle);
        throw EMessage(failed.arg(QDir::toNativeSeparators(iName), reason));
    }
    return file;
}

// The object a member is called on, as the native type T. T must fit the class that the member is
// declared for.
template <class T>
T& Self(const TScriptCall& iCall) {
    return *ScriptSelf<T>(iCall.fSelf);
}

// Hands back the device it was given, so the test can wrap the expression that uses it. A device
// opened with fmOpenWrite fails here with a clear text.
QIODevice& Readable(QIODevice& iDevice) {
    if (!iDevice.isReadable())
        throw Exception(QStringLiteral("Stream read error: the stream is not open for reading"));
    return iDevice;
}

QIODevice& Writable(QIODevice& iDevice) {
    if (!iDevice.isWritable())
        throw Exception(QStringLiteral("Stream write error: the stream is not open for writing"));
    return iDevice;
}

// The one place that moves a position at a script's request. For a QBuffer open for writing, seek
// would fill the gap past the end with zero bytes, hence the test against size(): with 10 bytes,
// position 10 is allowed and 11 raises. A file may be positioned past its end.
void SeekTo(QIODevice& ioDevice, qint64 iPosition) {
    // A stream in memory has no bytes past its end to be at.
    if (iPosition < 0 || (qobject_cast<QBuffer*>(&ioDevice) && iPosition > ioDevice.size()) ||
        !ioDevice.seek(iPosition))
        throw Exception(QStringLiteral("Invalid stream position %1").arg(iPosition));
}

// A short write counts as a failure, so callers may take it that all bytes were accepted.
void WriteAll(QIODevice& ioDevice, const char* iData, qint64 iCount) {
    if (Writable(ioDevice).write(iData, iCount) != iCount)
        throw Exception(QStringLiteral("Stream write error: %1").arg(ioDevice.errorString()));
}

// The file's whole content, as TMemoryStream.LoadFromFile reads it.
QByteArray ReadFile(const QString& iName) {
    // Readable by mode, and closed when the pointer goes, also on the throw below.
    const std::unique_ptr<QFile> file = OpenFile(iName, fmOpenRead);
    // readAll gives an empty array both for an empty file and for a failed read, so error() has to
    // decide between them.
    QByteArray data = file->readAll();
    if (file->error() != QFileDevice::NoError)
        throw EMessage(QStringLiteral("Cannot read file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(iName), file->errorString()));
    return data;
}

// OpenFile with fmCreate has emptied the file before the first byte is written, so the data must
// be complete before this is called.
void WriteFile(const QString& iName, const QByteArray& iData) {
    const std::unique_ptr<QFile> file = OpenFile(iName, fmCreate);
    if (file->write(iData) != iData.size())
        throw EMessage(QStringLiteral("Cannot write file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(iName), file->errorString()));
}

// Declares the members shared by all streams. TStream has to be known to the engine before, and so
// does TSeekOrigin, which Seek names.
void DeclareStream(TScriptEngine& ioEngine) {
    const QString stream = QStringLiteral("TStream");
    // Free belongs to TScriptStreamObject, so it needs that type, while the members below ask for
    // IScriptStream.
    ioEngine.AddFree(stream, [](TScriptCall& ioCall) { Self<TScriptStreamObject>(ioCall).Free(); });
    ioEngine.AddInterfaceProperty(
        stream, QStringLiteral("Position : Int64"),
        [](TScriptCall& ioCall) { ioCall.ReturnInt(Self<IScriptStream>(ioCall).Device().pos()); },
        [](TScriptCall& ioCall) { SeekTo(Self<IScriptStream>(ioCall).Device(), ioCall.Int(0)); });
    ioEngine.AddInterfaceProperty(stream, QStringLiteral("Size : Int64"), [](TScriptCall& ioCall) {
        ioCall.ReturnInt(Self<IScriptStream>(ioCall).Device().size());
    });
    ioEngine.AddInterfaceMethod(
        stream, QStringLiteral("Function Seek( Offset : Int64; Origin : TSeekOrigin) : Int64"),
        [](TScriptCall& ioCall) {
            QIODevice& device = Self<IScriptStream>(ioCall).Device();
            // Origins 1 and 2 match soCurrent and soEnd, and others count from the start. With 10
            // bytes, Seek(-4, 2) gives 10 - 4 = 6.
            const qint64 origin = ioCall.Int(1) == 1 ? device.pos() : ioCall.Int(1) == 2 ? device.size() : 0;
            SeekTo(device, origin + ioCall.Int(0));
            ioCall.ReturnInt(device.pos());
        });
    // Bytes travel as the characters of their codes, one a byte.
    ioEngine.AddInterfaceMethod(
        stream, QStringLiteral("Function Read( var Buffer : string; Count : Longint) : Longint"),
        [](TScriptCall& ioCall) {
            QIODevice& device = Readable(Self<IScriptStream>(ioCall).Device());
            // The count is cut to what is left, so a huge Count allocates no more than needed: 10
            // bytes at position 8 and Count 5 give 2. A negative Count reads nothing. The inner
            // max keeps the upper bound from falling below 0, which std::clamp requires.
            const qint64 count = std::clamp<qint64>(
                ioCall.Int(1), 0, std::min(cMaxRead, std::max<qint64>(0, device.bytesAvailable())));
            QByteArray bytes(count, Qt::Uninitialized);
            const qint64 got = device.read(bytes.data(), count);
            if (got < 0)
                throw Exception(QStringLiteral("Stream read error: %1").arg(device.errorString()));
            // The device may give fewer bytes than asked, and the uninitialized rest must not
            // reach the script.
            bytes.truncate(got);
            // Argument 0 is the var parameter, so storing into it is how the script gets the
            // bytes.
            ioCall.fArgs.at(0).fString = QString::fromLatin1(bytes);
            ioCall.ReturnInt(got);
        });
    ioEngine.AddInterfaceMethod(
        stream, QStringLiteral("Function Write( Buffer : string; Count : Longint) : Longint"),
        [](TScriptCall& ioCall) {
            const QString& text = ioCall.String(0);
            // Count is limited to the length of the text: Write('abc', 10) writes and returns 3,
            // and a negative Count writes nothing.
            const QByteArray bytes = text.left(std::clamp<qint64>(ioCall.Int(1), 0, text.size())).toLatin1();
            WriteAll(Self<IScriptStream>(ioCall).Device(), bytes.constData(), bytes.size());
            ioCall.ReturnInt(bytes.size());
        });
    // Count bytes of the source from its position, or with 0 the whole source from its start.
    ioEngine.AddInterfaceMethod(
        stream, QStringLiteral("Function CopyFrom( Source : TStream; Count : Int64) : Int64"),
        [](TScriptCall& ioCall) {
            QIODevice& target = Self<IScriptStream>(ioCall).Device();
            // ScriptStreamDevice raises for nil and for a freed source, and Readable for one
            // opened just for writing, all before a byte is copied.
            QIODevice& source = Readable(ScriptStreamDevice(ioCall.Object(0)));
            qint64 count = ioCall.Int(1);
            if (count < 0)
                throw Exception(QStringLiteral("Invalid count %1 for CopyFrom").arg(count));
            if (count == 0) {
                SeekTo(source, 0);
                // The size is taken once, before copying. An empty source gives 0, the loop does
                // not run and the result is 0.
                count = source.size();
            }
            // Small copies get a small buffer. 150 KiB go in pieces of 64, 64 and 22 KiB.
            QByteArray chunk(std::min(count, cCopyChunk), Qt::Uninitialized);
            for (qint64 left = count; left > 0;) {
                const qint64 got = source.read(chunk.data(), std::min(left, cCopyChunk));
                // A source that ends before Count bytes is an error and not a short result. The
                // pieces copied until then stay in the target.
                if (got <= 0)
                    throw Exception(
                        QStringLiteral("Stream read error: %1")
                            .arg(got < 0 ? source.errorString() : QStringLiteral("the source ended")));
                WriteAll(target, chunk.constData(), got);
                left -= got;
            }
            ioCall.ReturnInt(count);
        });
}

// Adds what TMemoryStream has beyond TStream. The class name must have been added before, as
// Declare does.
void DeclareMemoryStream(TScriptEngine& ioEngine) {
    const QString memory = QStringLiteral("TMemoryStream");
    ioEngine.AddConstructor(
        memory, QStringLiteral("Function Create : TMemoryStream"), [](TScriptCall& ioCall) {
            ioCall.ReturnObject(
                ToScript(std::make_shared<TScriptMemoryStream>(QStringLiteral("TMemoryStream"))));
        });
    ioEngine.AddInterfaceMethod(memory, QStringLiteral("Procedure LoadFromFile( FileName : string)"),
                                [](TScriptCall& ioCall) {
                                    auto& self = Self<TScriptMemoryStream>(ioCall);
                                    // A freed stream fails before the file is read.
                                    self.Buffer();
                                    // ReadFile finishes or raises before SetData starts, so a
                                    // failed load leaves the old content and position as they
                                    // were.
                                    self.SetData(ReadFile(ioCall.String(0)));
                                });
    ioEngine.AddInterfaceMethod(
        memory, QStringLiteral("Procedure SaveToFile( FileName : string)"), [](TScriptCall& ioCall) {
            // Both arguments are evaluated before WriteFile runs, so a freed stream raises before
            // the file is emptied. The whole buffer is saved, whatever the position.
            WriteFile(ioCall.String(0), Self<TScriptMemoryStream>(ioCall).Buffer().data());
        });
    ioEngine.AddInterfaceMethod(memory, QStringLiteral("Procedure Clear"),
                                [](TScriptCall& ioCall) { Self<TScriptMemoryStream>(ioCall).SetData({}); });
}

} // namespace

// The way for natives to get at the device of a script's stream. The device belongs to the stream
// object, so the caller must hold iObject for as long as it uses the reference.
QIODevice& ScriptStreamDevice(const std::shared_ptr<void>& iObject) {
    const IScriptStreamPtr stream = FromScript<IScriptStream>(iObject);
    if (!stream)
        throw Exception(QStringLiteral("A stream expected, nil given"));
    return stream->Device();
}

// Order matters for whoever adds to this: types and constants first, then TStream ahead of the
// classes that name it as their parent, then the members and constructors whose declarations use
// those names.
void TPSImport_Classes::Declare(TScriptEngine& ioEngine) {
    // The three constants below must keep the values that Seek compares with.
    ioEngine.AddType(QStringLiteral("TSeekOrigin = 0..2"));
    ioEngine.AddIntConstant(QStringLiteral("soBeginning"), 0);
    ioEngine.AddIntConstant(QStringLiteral("soCurrent"), 1);
    ioEngine.AddIntConstant(QStringLiteral("soEnd"), 2);
    ioEngine.AddIntConstant(QStringLiteral("fmCreate"), fmCreate);
    ioEngine.AddIntConstant(QStringLiteral("fmOpenRead"), fmOpenRead);
    ioEngine.AddIntConstant(QStringLiteral("fmOpenWrite"), fmOpenWrite);
    ioEngine.AddIntConstant(QStringLiteral("fmOpenReadWrite"), fmOpenReadWrite);
    // The share flags lie outside the bits that OpenFile tests (0xFF00 and 3), so they can be
    // combined with an access: 0x40 + 2 still opens for reading and writing.
    ioEngine.AddIntConstant(QStringLiteral("fmShareExclusive"), 0x10);
    ioEngine.AddIntConstant(QStringLiteral("fmShareDenyWrite"), 0x20);
    ioEngine.AddIntConstant(QStringLiteral("fmShareDenyRead"), 0x30);
    ioEngine.AddIntConstant(QStringLiteral("fmShareDenyNone"), 0x40);

    // The classes have no GUIDs: a script tells them apart with "is" and "as".
    ioEngine.AddInterface(QStringLiteral("TStream"), QString(), QString(), ScriptSupports<IScriptStream>());
    ioEngine.AddInterface(QStringLiteral("TFileStream"), QString(), QStringLiteral("TStream"),
                          ScriptSupports<TScriptFileStream>());
    ioEngine.AddInterface(QStringLiteral("TMemoryStream"), QString(), QStringLiteral("TStream"),
                          ScriptSupports<TScriptMemoryStream>());
    ioEngine.AddInterface(QStringLiteral("TStringStream"), QString(), QStringLiteral("TStream"),
                          ScriptSupports<TScriptStringStream>());
    DeclareStream(ioEngine);
    DeclareMemoryStream(ioEngine);
    ioEngine.AddConstructor(
        QStringLiteral("TFileStream"),
        QStringLiteral("Function Create( FileName : string; Mode : Word) : TFileStream"),
        [](TScriptCall& ioCall) {
            // OpenFile raises before the stream object is made, so a script gets no object for a
            // file that failed to open.
            ioCall.ReturnObject(ToScript(std::make_shared<TScriptFileStream>(
                QStringLiteral("TFileStream"), OpenFile(ioCall.String(0), ioCall.Int(1)))));
        });
    ioEngine.AddConstructor(QStringLiteral("TStringStream"),
                            QStringLiteral("Function Create( AString : string) : TStringStream"),
                            [](TScriptCall& ioCall) {
                                // The stream starts at position 0 and not behind the text: on
                                // 'abcdef', a first Write of 'XY' gives 'XYcdef'.
                                ioCall.ReturnObject(ToScript(std::make_shared<TScriptStringStream>(
                                    QStringLiteral("TStringStream"), ioCall.String(0).toLatin1())));
                            });
    ioEngine.AddInterfaceProperty(
        QStringLiteral("TStringStream"), QStringLiteral("DataString : string"), [](TScriptCall& ioCall) {
            // The whole content, whatever the position, and without moving it.
            ioCall.ReturnString(QString::fromLatin1(Self<TScriptStringStream>(ioCall).Buffer().data()));
        });
}
