/*
 * Moves settings between the key store and the running program. GetRegster loads them into the
 * App's state, the frame window, the menus and the toolbar, ending with readRemainingKeys;
 * SaveRegster collects them from the same places and writes them back. Reads run in small guarded
 * steps that catch VbError, so one unreadable value does not stop the keys after it. Type
 * selections and per-type programs are applied to rows already in the type table, so the table has
 * to hold its rows by then.
 */
#include "core/SettingsStore.h"

#include "albums/AlbumCatalogue.h"
#include "core/App.h"
#include "core/ColorPalette.h"
#include "core/CommandWindow.h"
#include "core/FrameWindow.h"
#include "core/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/SettingsBackend.h"
#include "platform/VbError.h"
#include "platform/VbMath.h"
#include "sources/FileTypes.h"
#include "viewer/PictureDisplay.h"
#include "viewer/ViewerWindow.h"


#include <algorithm>
#include <cmath>

namespace lv {

namespace {

// The stretches of GetRegster: an error inside one is mended by that stretch's recovery,
// then reading goes on with the next statement.
// The largest thumbnail side taken from the settings, the largest the options offer.
constexpr int MaxPictSize = 256;

// The value picks the repair, not the statement that failed: one stretch covers several
// statements, so an error in any of them resets the same window property.
enum Stretch { BeforeStretches = 0, SetLeft = 2600, SetWidth = 2610, SetTop = 2620, SetHeight = 2630, Rest = 2640 };

// Width and Height are kept as 16-bit numbers: a window is placed, and saved, at most this big.
constexpr qint64 MaxPlacementTw = 32767;
// What the options dialog offers: the interval in half seconds, and the cache threshold.
constexpr float LeastSpeed = 1, MostSpeed = 600, DefaultSpeed = 6;
constexpr int MostCacheLow = 9999;

// Drops one slash at most, and leaves a lone "/" as it is, since chopping that would turn the root
// folder into an empty path. "/a/" becomes "/a".
QString dropTrailingSlash(QString s)
{
    if (s.endsWith(u'/') && s.size() > 1)
        s.chop(1);
    return s;
}

} // namespace

// The shipped value is looked up first and handed to the user's store as its fallback, so the
// literal passed by the caller counts only when neither has the key.
QString SettingsStore::get(const QString &key, const QString &fallback) const
{
    return app_.settingsBackend().get(key, shipped_.get(key, fallback));
}

// The frame, viewer and command windows must exist already, because values are applied to them as
// they are read. Placement is worked out in twips as local numbers first, then set on the frame
// step by step.
void SettingsStore::GetRegster()
{
    App &a = app_;
    FrameWindow &f = a.mainWindow().frame();
    ViewerWindow &viewer = a.mainWindow().viewer();
    CommandWindow &commands = a.mainWindow().commands();
    a.trace(QStringLiteral("GetRegster"));
    // Has to come before the first get(), which consults these defaults for each key.
    shipped_.read(a.core.AppDir);

    const QSize screenPx = a.screenPixels();
    const double screenW = double(screenPx.width()) * a.twips.perPixelX;
    const double screenH = double(screenPx.height()) * a.twips.perPixelY;

    // A placement key that cannot be read is said and then taken at its default, so that the
    // rest of the store is still read. The arithmetic is wide: half of a screen wider than
    // 4369 pixels is more twips than a 16-bit width holds.
    auto placementKey = [&](const char *key, qint64 fallback) -> qint64 {
        try {
            // The fallback travels as text through the same conversion as a stored value, so both
            // take one path.
            return vb::textToInt32(get(QString::fromLatin1(key), QString::number(fallback)));
        } catch (const VbError &e) {
            a.dialogs().ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬGetRegsterでｴﾗｰが発生しました。ｴﾗｰ番号:") + QString::number(e.number()) +
                           QStringLiteral(" ｴﾗｰ行:0"));
            return fallback;
        }
    };
    // A window placed above or left of the screen's free area keeps its title bar on it.
    const QRect free = a.screenFreeArea();
    qint64 top = std::max<qint64>(placementKey("Top", 2000), qint64(free.top() * a.twips.perPixelY));
    // Held off until the position, size and window state are all set, so that the program's own
    // changes are not handled as a resize by the user.
    a.busy.ResizeEnabled = false;
    qint64 left = std::max<qint64>(placementKey("Left", 780), qint64(free.left() * a.twips.perPixelX));
    qint64 width = placementKey("Width", 5745);
    // A left edge less than 100 twips from the right of the screen, or beyond it, is pulled back
    // by the window's width. With 1920 pixels at 15 twips the screen is 28800 wide, so Left 28750
    // and Width 5745 give 23055.
    if (left + 100.0 >= screenW)
        left = std::max<qint64>(0, qint64(screenW - width));
    // A window reaching the right edge gets half the screen's width instead: 14400 on a screen of
    // 28800 twips.
    if (width + double(left) >= screenW)
        width = qint64(vb::roundHalfEven(screenW / 2));
    // Comes after the screen checks, so the minimum wins over them. The default of 5745 is itself
    // raised to 6915 here.
    width = std::clamp<qint64>(width, 6915, MaxPlacementTw);

    int stretch = BeforeStretches;
    auto recover = [&] {
        switch (stretch) {
        case SetLeft: f.setLeftTw(0); break;
        case SetWidth: f.setWidthTw(5745); break;
        case SetTop: f.setTopTw(0); break;
        case SetHeight: f.setHeightTw(3240); break;
        default: viewer.setBackground(paletteColor(0)); break;
        }
    };
    // One statement: run it, and on an error mend by the stretch and go on.
    auto statement = [&](int s, const std::function<void()> &body) {
        // Noted before the body runs, because recover() reads it to choose the repair.
        stretch = s;
        try {
            body();
        } catch (const VbError &) {
            // The repair sets a window property and may itself raise an error; that one is dropped
            // so that the next statement still runs.
            try {
                recover();
            } catch (const VbError &) {
            }
        }
    };

    // Stays 0 when the Height key cannot be read; the clamp below then lifts it to 4000.
    qint64 height = 0;
    statement(SetLeft, [&] { f.setLeftTw(double(left)); });
    statement(SetWidth, [&] { f.setWidthTw(double(width)); });
    // Still in the SetWidth stretch: an unreadable Height puts the frame's width to 5745.
    statement(SetWidth, [&] { height = vb::textToInt32(get(QStringLiteral("Height"), QStringLiteral("3240"))); });
    statement(SetWidth, [&] {
        if (top + 500.0 >= screenH)
            top = std::max<qint64>(0, qint64(vb::roundHalfEven(screenH / 2)));
    });
    // Uses the top as just corrected. On a screen 16200 twips high, a top of 8100 and a height of
    // 10000 overrun it, and the height becomes 8100.
    statement(SetWidth, [&] {
        if (top + double(height) >= screenH)
            height = qint64(vb::roundHalfEven(screenH - top));
    });
    statement(SetWidth, [&] { height = std::clamp<qint64>(height, 4000, MaxPlacementTw); });
    statement(SetTop, [&] { f.setTopTw(double(top)); });
    statement(SetHeight, [&] { f.setHeightTw(double(height)); });
    // From here to the end of this method the stretch stays SetHeight. An unreadable WindowState,
    // Size, Speed, Repeat or Color therefore sets the frame's height to 3240 and leaves the
    // setting at the value it had.
    statement(SetHeight, [&] {
        const int state = vb::textToInt16(get(QStringLiteral("WindowState"), QStringLiteral("0")));
        // Only 2 is kept; any other number, 1 included, opens the window in state 0.
        f.setWindowStateVb(state == 2 ? 2 : 0);
    });
    a.busy.ResizeEnabled = true;
    statement(SetHeight, [&] {
        const int size = vb::textToInt16(get(QStringLiteral("Size"), QStringLiteral("3")));
        // SaveRegster stores Fit as its plain number, so the numbers of BigOnly and Frame must
        // agree with the 1 and 2 tested here. Any other size leaves Fit as it was, and ShowFit
        // runs in each case.
        if (size == 1) {
            a.view.Fit = FitMode::BigOnly;
        } else if (size == 2) {
            a.view.Fit = FitMode::Frame;
            commands.setMenuEnabled(QStringLiteral("mnuMag"), false);
        }
        a.display().ShowFit();
    });
    statement(SetHeight, [&] {
        // Any number may stand in the store; the player counts its ticks from this one.
        const float speed = vb::textToSingle(get(QStringLiteral("Speed"), QStringLiteral("6")));
        // Clamping alone would let a NaN through, since it compares false with both bounds; NaN
        // and infinity become 6, which is three seconds. A stored 0 becomes 1, and 1000 becomes
        // 600.
        a.cfg.PlaySpeed = std::isfinite(speed) ? std::clamp(speed, LeastSpeed, MostSpeed) : DefaultSpeed;
    });
    statement(SetHeight, [&] {
        a.playerState.Repeat = vb::textToBool(get(QStringLiteral("Repeat"), QStringLiteral("0")));
        commands.setMenuChecked(QStringLiteral("mnuRepeat"), a.playerState.Repeat);
    });
    statement(SetHeight, [&] { a.cfg.Color = vb::textToInt16(get(QStringLiteral("Color"), QStringLiteral("0"))); });
    readRemainingKeys();
}

// Second half of GetRegster. Every failure here has the same repair, the viewer's background in
// palette colour 0, and the setting concerned keeps the value it had.
void SettingsStore::readRemainingKeys()
{
    App &a = app_;
    ViewerWindow &viewer = a.mainWindow().viewer();
    auto statement = [&](const std::function<void()> &body) {
        try {
            body();
        } catch (const VbError &) {
            viewer.setBackground(paletteColor(0));
        }
    };
    auto int16Key = [&](const char *key, const char *fallback) {
        return vb::textToInt16(get(QString::fromLatin1(key), QString::fromLatin1(fallback)));
    };

    // GetRegster read the number without a range check. Throwing here sends an index outside the
    // palette to the same repair as a failed read, before paletteColor is asked for it.
    statement([&] {
        if (a.cfg.Color < 0 || a.cfg.Color >= PaletteSize)
            throw VbError(ErrNo::InvalidCall);
        viewer.setBackground(paletteColor(a.cfg.Color));
    });
    statement([&] {
        a.cfg.GvFolder = dropTrailingSlash(get(QStringLiteral("Gv"), QString()));
        a.fileTypes().GVFolderChk();
    });
    statement([&] {
        // "-" stands for a missing key. An empty TypeExt is a valid answer, written when no type
        // is switched on, and must not fall back to the Type list.
        QString typeExt = get(QStringLiteral("TypeExt"), QStringLiteral("-"));
        if (typeExt == QLatin1String("-"))
            typeExt = get(QStringLiteral("Type"), QStringLiteral("bmp wmf ico"));
        SetTypeSelection(typeExt);
    });
    statement([&] {
        a.cfg.SearchPat = get(QStringLiteral("SearchPat"), QStringLiteral("*"));
        if (a.cfg.SearchPat.isEmpty())
            a.cfg.SearchPat = QStringLiteral("*");
    });
    statement([&] { a.cfg.EndSave = int16Key("EndSave", "0"); });
    for (int i = 0; i < CommandKeyCount; ++i) {
        statement([&] {
            // -1 means nothing is stored, and the key code already in the table stays. 0 is a real
            // value and replaces it.
            const double v = vb::val(get(QStringLiteral("Key%1").arg(i), QStringLiteral("-1")));
            if (v > -1)
                a.keys.CommandKeys[i] = vb::cInt(v);
        });
    }
    statement([&] {
        a.cfg.AlbumFolder = dropTrailingSlash(get(QStringLiteral("Dat"), QString()));
        if (a.cfg.AlbumFolder.isEmpty())
            a.cfg.AlbumFolder = a.core.WritableDir;
    });
    statement([&] {
        a.cfg.PictSize = int16Key("PictSize", "100");
        // Far above the offered sizes a cell would be a huge blank allocation: corrected alike.
        if (a.cfg.PictSize <= 10 || a.cfg.PictSize > MaxPictSize)
            a.cfg.PictSize = 100;
    });
    statement([&] {
        // Needs PictSize as corrected just above, since it becomes the cell size when pictures are
        // on. The flag, the button and the cell size are set together so that they agree; without
        // pictures the cell is 60.
        if (vb::val(get(QStringLiteral("Pict"), QStringLiteral("1"))) == 1) {
            a.window.Thumbnails = true;
            a.mainWindow().commands().setButtonPressed(Toolbar::Browser, QStringLiteral("pict"), true);
            a.grid.CellSize = a.cfg.PictSize;
        } else {
            a.grid.CellSize = 60;
        }
    });
    statement([&] { a.cfg.AutoBrowser = int16Key("AutoBrowser", "1"); });
    statement([&] { a.cfg.AutoSearch = int16Key("AutoSearch", "1"); });
    statement([&] { a.cfg.AutoStart = int16Key("AutoStart", "1"); });
    statement([&] { a.cfg.AutoAlbum = int16Key("AutoAlbum", "0"); });
    statement([&] { a.cfg.CacheFolder = int16Key("CacheFolder", "0"); });
    statement([&] { a.cfg.CacheAlbum = int16Key("CacheAlbum", "1"); });
    statement([&] {
        a.cfg.CacheLow = std::clamp<int>(int16Key("CacheLow", "1"), 1, MostCacheLow);
    });
    // TypeLast is the index of the last row, not a count, hence the <=. Rows with the same Ext
    // read the same key.
    for (int row = 0; row <= a.types.TypeLast; ++row) {
        statement([&] {
            TypeEntry &e = a.types.TypeTable[row];
            e.ExtProgram = get(QStringLiteral("TYPE-") + e.Ext, QString());
        });
    }
    statement([&] { a.cfg.ErsName = int16Key("ErsName", "0"); });
    statement([&] { a.catalogue().GetTitleList(); });
}

// Clears the whole selection, then switches on one row for each word that finds a match. Words
// must stand in table order, as TypeExtText writes them: with rows bmp, wmf, ico the text "wmf
// bmp" selects only wmf, because the search never goes back.
void SettingsStore::SetTypeSelection(const QString &typeExt)
{
    TypeTableState &t = app_.types;
    for (int row = 0; row <= t.TypeLast; ++row)
        t.TypeTable[row].Selected = 0;
    int start = 0;
    for (const QString &word : typeExt.split(u' ')) {
        TypeKind wanted;
        bool anyKind = false;
        QString ext;
        // The mark in front of the extension tells apart rows that share an Ext: "GV-jpg" matches
        // only a jpg row of kind Gv.
        if (word.contains(QLatin1String("GV-"))) {
            wanted = TypeKind::Gv;
            ext = word.mid(3);
        } else if (word.contains(QLatin1String("SUSIE-"))) {
            wanted = TypeKind::Susie;
            ext = word.mid(6);
        } else {
            wanted = TypeKind::Builtin;
            // A word without a mark takes the next row with that Ext whatever its kind, because
            // the Type list carries no kinds.
            anyKind = true;
            ext = word;
        }
        for (int row = start; row <= t.TypeLast; ++row) {
            const TypeEntry &e = t.TypeTable[row];
            if (e.Ext == ext && (anyKind || e.Kind == wanted)) {
                t.TypeTable[row].Selected = -1;
                // Going on behind the match lets a repeated word reach the next row of the same
                // Ext: "jpg jpg" selects two jpg rows, not the first one twice. A word that finds
                // nothing leaves the start where it was.
                start = row + 1;
                break;
            }
        }
    }
}

// Each word brings its own leading blank, as in " bmp GV-jpg", so the result starts with a blank,
// or is empty when nothing is selected. SetTypeSelection reads this form back.
QString SettingsStore::TypeExtText(const TypeTableState &types)
{
    QString typeExt;
    for (int row = 0; row <= types.TypeLast; ++row) {
        const TypeEntry &e = types.TypeTable[row];
        if (e.Selected)
            typeExt += (e.Kind == TypeKind::Gv ? QStringLiteral(" GV-") : e.Kind == TypeKind::Susie ? QStringLiteral(" SUSIE-") : QStringLiteral(" ")) + e.Ext;
    }
    return typeExt;
}

// Shutdown calls this at the end of the run when EndSave is not 0. The frame must still exist,
// since the placement is taken from the window itself.
void SettingsStore::SaveRegster()
{
    App &a = app_;
    const FrameWindow &f = a.mainWindow().frame();
    SettingsBackend &s = a.settingsBackend();
    a.trace(QStringLiteral("SaveRegster"));
    auto put = [&s](const char *key, const QString &value) { s.set(QString::fromLatin1(key), value); };
    auto putInt = [&put](const char *key, int value) { put(key, QString::number(value)); };

    // Only state 0 writes the placement. In state 2 the stored numbers stay untouched, so the last
    // normal position and size survive; any other state is saved as 0, also without a placement.
    switch (f.windowStateVb()) {
    case 0:
        put("Top", vb::singleText(float(f.topTw())));
        put("Left", vb::singleText(float(f.leftTw())));
        put("Width", vb::singleText(float(std::min<double>(f.widthTw(), MaxPlacementTw))));
        put("Height", vb::singleText(float(std::min<double>(f.heightTw(), MaxPlacementTw))));
        putInt("WindowState", 0);
        break;
    case 2: putInt("WindowState", 2); break;
    default: putInt("WindowState", 0); break;
    }
    putInt("Size", int(a.view.Fit));
    put("Speed", vb::singleText(a.cfg.PlaySpeed));
    putInt("Repeat", a.playerState.Repeat ? 1 : 0);
    putInt("Color", a.cfg.Color);
    put("Gv", a.cfg.GvFolder);
    // Type holds the bare extensions and TypeExt the same rows with their kinds. GetRegster turns
    // to Type only when TypeExt is missing.
    QString type;
    for (int row = 0; row <= a.types.TypeLast; ++row)
        if (a.types.TypeTable[row].Selected)
            type += u' ' + a.types.TypeTable[row].Ext;
    put("Type", type);
    put("TypeExt", TypeExtText(a.types));
    put("SearchPat", a.cfg.SearchPat);
    putInt("EndSave", a.cfg.EndSave);
    for (int i = 0; i < CommandKeyCount; ++i)
        s.set(QStringLiteral("Key%1").arg(i), QString::number(a.keys.CommandKeys[i]));
    // An empty Dat was replaced by WritableDir on loading, so from then on that folder is stored
    // by its full name.
    put("Dat", a.cfg.AlbumFolder);
    putInt("PictSize", a.cfg.PictSize);
    putInt("Pict", a.window.Thumbnails ? 1 : 0);
    putInt("AutoBrowser", a.cfg.AutoBrowser);
    putInt("AutoSearch", a.cfg.AutoSearch);
    putInt("AutoStart", a.cfg.AutoStart);
    putInt("AutoAlbum", a.cfg.AutoAlbum);
    putInt("CacheFolder", a.cfg.CacheFolder);
    putInt("CacheAlbum", a.cfg.CacheAlbum);
    putInt("CacheLow", a.cfg.CacheLow);
    for (int row = 0; row <= a.types.TypeLast; ++row)
        s.set(QStringLiteral("TYPE-") + a.types.TypeTable[row].Ext, a.types.TypeTable[row].ExtProgram);
    putInt("ErsName", a.cfg.ErsName);
    // One write of the file for the whole save (each key's own took seconds at the end).
    s.flush();
}

} // namespace lv
