#pragma once
// The program's side of the LZH archive library unlha32.so: the start-up probe, listing and
// extraction commands.
#include <QString>
#include <memory>

namespace lv {

class App;
class Library;

class LhaLibrary
{
public:
    explicit LhaLibrary(App &app);
    ~LhaLibrary();

    // Opens AppDir/unlha32.so and asks its version; false (and nothing shown) when the file
    // or an entry is missing.
    bool Probe();
    // Extracts `member` of `archive` into TempDir; reports nothing.
    void LhaExtract(const QString &archive, const QString &member);
    // LhaExtract with TempDir set to `folder` for the length of the call.
    void LhaExtractInto(const QString &folder, const QString &archive, const QString &member);
    // Runs "l" on an archive; false when the library failed. `listing` is the text up to its first NUL.
    bool ListArchiveText(const QString &archive, QString &listing);

    // A path between double quotes, every quote inside written twice, as unlha32 reads it back.
    static QString quoted(const QString &path);

    static constexpr unsigned OutputSize = 8000;

private:
    int run(const QString &command, QByteArray *output);

    App &app_;
    std::unique_ptr<Library> lib_;
    using UnlhaFn = int (*)(void *, const char *, char *, unsigned int);
    UnlhaFn unlha_ = nullptr;
};

} // namespace lv
