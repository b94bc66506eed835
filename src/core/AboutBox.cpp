/*
 * Builds the About box's texts from the state that start-up has filled in and passes them to the
 * box belonging to the main window. The texts are made afresh for each new box and not kept here.
 * Opening needs an existing main window; closing does not.
 */
#include "core/AboutBox.h"

#include "core/AboutWindow.h"
#include "core/App.h"
#include "core/HelpViewer.h"
#include "core/MainWindow.h"
#include "sources/SusieHost.h"

#ifndef LUMIVUE_VERSION_MAJOR
#define LUMIVUE_VERSION_MAJOR 0
#endif
#ifndef LUMIVUE_VERSION_MINOR
#define LUMIVUE_VERSION_MINOR 0
#endif

namespace lv {

QString AboutBox::productName() { return QStringLiteral("Lumivue"); }

QString AboutBox::versionText()
{
    // The minor number is padded with a zero: major 1 and minor 5 give " Version 1.05".
    return QStringLiteral(" Version ") + QString::number(LUMIVUE_VERSION_MAJOR) + u'.' +
           QStringLiteral("%1").arg(LUMIVUE_VERSION_MINOR, 2, 10, QLatin1Char('0'));
}

QString AboutBox::legalNotice() { return QStringLiteral("Copyright (C) 2026 The Lumivue developers"); }

QStringList AboutBox::infoLines()
{
    App &a = app_;
    QStringList lines;
    // The colour count as a whole number, with the blank that stands for its plus sign.
    const double colors = a.core.ScreenColors;
    // ScreenColors is a power of two, which a float holds exactly, so 24 bits per pixel print as
    // 16777216.
    const QString count = QString::number(colors, 'f', 0);
    lines << (colors > 0 ? u' ' + count : count) + QStringLiteral("色まで表示出来ます");
    if (a.core.LhaReady) {
        lines << QStringLiteral("LZHﾌｧｲﾙ内の表示が出来ます");
        // LhaVersion counts hundredths: 255 shows as 2.55.
        lines << QStringLiteral("Unlha32 Version ") + QString::number(a.core.LhaVersion / 100.0, 'f', 2);
    } else {
        lines << QStringLiteral("LZHﾌｧｲﾙは検索出来ません");
    }
    const QStringList &names = a.susie().PluginNames;
    if (!names.isEmpty() && !names.first().isEmpty()) {
        lines << QStringLiteral("SUSIE 32Bit Plug-Inが利用できます");
        for (const QString &name : names) {
            // An empty name ends the list, even if others follow it.
            if (name.isEmpty())
                break;
            lines << name;
        }
    }
    lines << (a.types.GvReady ? QStringLiteral("GVが利用できます") : QStringLiteral("GVが見つかりません"));
    return lines;
}

void AboutBox::mnuAbout()
{
    App &a = app_;
    AboutWindow &box = a.mainWindow().about();
    if (box.isOpen()) {
        box.bringToFront();
        return;
    }
    a.help().KeepNotTopmost();
    box.open(productName(), versionText(), legalNotice(), infoLines());
}

void AboutBox::close()
{
    // The App destructor calls this even when start-up never made a window, and mainWindow() would
    // then dereference null.
    if (app_.hasMainWindow())
        app_.mainWindow().about().close();
}

} // namespace lv
