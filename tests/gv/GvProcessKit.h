#pragma once
// A Lumivue over a sandbox whose AppDir holds a GV (the real one or a stand-in that
// misbehaves) and the LVGVEXT.TXT the build made, in a private runtime folder of the test's own.
#include "AppSandbox.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

namespace gvtest {

enum class Stand { RealGv, Silent, Hang, Crash, Nonsense, Babble, Mute, Slow, Trickle, Plodding };

class GvSandbox
{
public:
    // `eventsRun`: the program lets events run where it would with a window (not by default).
    explicit GvSandbox(Stand stand = Stand::RealGv, bool eventsRun = false);
    explicit GvSandbox(Stand stand, lv::test::SandboxOptions options);
    ~GvSandbox();
    lv::App &app() { return box_.app(); }
    lv::test::AppSandbox &box() { return box_; }

private:
    lv::test::AppSandbox box_;
};

// A private runtime folder for this test program's sockets (made once).
void usePrivateRuntimeFolder();
// The fixture picture of GV's formats for an extension.
QString quarters(const QString &ext);
// Red, green, blue, white in the four quarters, within what lossy formats keep; `turn` says
// where the source's top left went: 0 unturned, 'R' to the top right, 'L' to the bottom left.
bool showsQuarters(const QImage &p, char turn = 0);

// The browser with thumbnails on in cells of 100 pixels, over a new folder of `count` pictures of
// 48 x 32 named p<k>.<ext>, each filled with `colour(k)`; gives the folder.
QString gridOverPictures(GvSandbox &gv, int count, const QString &ext, const std::function<QColor(int)> &colour);

} // namespace gvtest
