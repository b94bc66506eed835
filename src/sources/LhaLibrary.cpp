/*
 * Loads unlha32.so from the program's folder and drives it with command lines. Probe must succeed
 * first, as it sets the entry pointer that run calls and the LhaReady flag other code reads.
 * Extraction and listing both build a quoted command and pass it to run, which also collects the
 * text output.
 */
#include "sources/LhaLibrary.h"

#include "core/App.h"
#include "platform/Library.h"
#include "platform/VbError.h"

#include <QFile>

namespace lv {

LhaLibrary::LhaLibrary(App &app) : app_(app) {}
// Defined here because Library is incomplete in the header and lib_ needs its full type to be
// destroyed.
LhaLibrary::~LhaLibrary() = default;

bool LhaLibrary::Probe()
{
    using VersionFn = unsigned short (*)();
    using ModeFn = int (*)(int);
    try {
        auto lib = std::make_unique<Library>(app_.core.AppDir + QStringLiteral("/unlha32.so"));
        const auto version = lib->entry<VersionFn>("UnlhaGetVersion");
        const auto cursorMode = lib->entry<ModeFn>("UnlhaSetCursorMode");
        const auto backgroundMode = lib->entry<ModeFn>("UnlhaSetBackGroundMode");
        // This pointer is valid only while the library stays loaded, so lib_ takes ownership
        // below, and a failure clears both.
        unlha_ = lib->entry<UnlhaFn>("Unlha");
        app_.core.LhaVersion = version();
        app_.core.LhaReady = true;
        cursorMode(1);
        backgroundMode(1);
        lib_ = std::move(lib);
    } catch (const VbError &) {
        app_.core.LhaVersion = 0;
        app_.core.LhaReady = false;
        unlha_ = nullptr;
        lib_.reset();
    }
    return app_.core.LhaReady;
}

QString LhaLibrary::quoted(const QString &path)
{
    // For example, a"b.lzh becomes "a""b.lzh".
    QString q = path;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

int LhaLibrary::run(const QString &command, QByteArray *output)
{
    // Without a library the answer is -1, whose low 16 bits are not zero, so ListArchiveText
    // reports failure.
    if (!unlha_)
        return -1;
    QByteArray buffer(OutputSize, '\0');
    const QByteArray cmd = QFile::encodeName(command);
    const int result = unlha_(nullptr, cmd.constData(), buffer.data(), OutputSize);
    if (output) {
        // The buffer starts zero-filled, so a short answer ends at its first NUL; one without any
        // NUL is taken whole.
        const qsizetype nul = buffer.indexOf('\0');
        *output = nul < 0 ? buffer : buffer.left(nul);
    }
    return result;
}

void LhaLibrary::LhaExtract(const QString &archive, const QString &member)
{
    BusyPointer pointer(app_.dialogs());
    app_.busy.LhaBusy = true;
    // The result is dropped, so a caller learns of a failure only by the file not being there.
    run(QStringLiteral("e -n ") + quoted(archive) + u' ' + quoted(app_.core.TempDir + u'/') + u' ' + quoted(member), nullptr);
    app_.busy.LhaBusy = false;
}

void LhaLibrary::LhaExtractInto(const QString &folder, const QString &archive, const QString &member)
{
    const QString tempDir = app_.core.TempDir;
    app_.core.TempDir = folder;
    // TempDir is shared by the whole program, so it is put back on an exception too; otherwise
    // later extractions would land in this folder.
    try {
        LhaExtract(archive, member);
    } catch (...) {
        app_.core.TempDir = tempDir;
        throw;
    }
    app_.core.TempDir = tempDir;
}

bool LhaLibrary::ListArchiveText(const QString &archive, QString &listing)
{
    QByteArray out;
    const int result = run(QStringLiteral("l ") + quoted(archive), &out);
    // Only the low 16 bits count as an error: 0x10000 passes, -1 does not. On failure `listing`
    // stays untouched.
    if ((result & 0xffff) != 0)
        return false;
    listing = QFile::decodeName(out);
    return true;
}

} // namespace lv
