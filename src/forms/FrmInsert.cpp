/*
 * Runs the modal picker from folder to chosen path. Dir1Change is its centre: the constructor, the
 * drive list and the folder list all go through it, and it sets folder_, rebuilds the folder rows
 * and ends in FillFileList. A new pattern goes straight to FillFileList, which lists what matches
 * pattern_ in folder_. A click on a file stores chosen_, which the preview reads and CmdOKClick
 * hands out as InsertResult.
 */
#include "forms/FrmInsert.h"

#include "albums/InsertFiles.h"
#include "core/App.h"
#include "core/HelpViewer.h"
#include "platform/Drives.h"
#include "platform/VbError.h"
#include "sources/FileTypes.h"
#include "sources/PictureLoader.h"
#include "sources/SusieHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace lv {

namespace {

// The preview area, 1440 by 1440 twips.
constexpr double PreviewTwips = 1440;
const QString OpenFolderMark = QStringLiteral("▽ ");
const QString FolderMark = QStringLiteral("　");

// Paths are joined here by plain appending, so a folder must end in a slash: "/home/a" becomes
// "/home/a/", while "/" stays as it is.
QString withSlash(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

QLabel *caption(const char *text, QWidget *parent) { return new QLabel(QString::fromUtf8(text), parent); }

} // namespace

FrmInsert::FrmInsert(App &app, QWidget *parent) : QDialog(parent), app_(app)
{
    setWindowTitle(QStringLiteral("ファイルを追加"));
    setModal(true);

    TxtExt = new QLineEdit(this);
    LstFile = new QListWidget(this);
    CmbKind = new QComboBox(this);
    Dir1 = new QListWidget(this);
    LblPath = new QLabel(this);
    Drive1 = new QComboBox(this);
    ChkPrev = new QCheckBox(QStringLiteral("Preview"), this);
    PicContena = new QFrame(this);
    PicContena->setFrameShape(QFrame::Box);
    ImgPic = new QLabel(PicContena);
    // The label stretches its pixmap to its own size, so ShowPreview scales a picture merely by
    // setting the label's geometry.
    ImgPic->setScaledContents(true);
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    const int previewPixels = app_.twips.toPixelsX(PreviewTwips);
    PicContena->setFixedSize(previewPixels, app_.twips.toPixelsY(PreviewTwips));
    // The label's text must not widen its column: showPathLabel cuts the text to the label's
    // width, so that width has to come from the grid alone.
    LblPath->setMinimumWidth(1);
    LblPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    TxtExt->setObjectName(QStringLiteral("TxtExt"));
    LstFile->setObjectName(QStringLiteral("LstFile"));
    CmbKind->setObjectName(QStringLiteral("CmbKind"));
    Dir1->setObjectName(QStringLiteral("Dir1"));
    LblPath->setObjectName(QStringLiteral("LblPath"));
    Drive1->setObjectName(QStringLiteral("Drive1"));
    ChkPrev->setObjectName(QStringLiteral("ChkPrev"));
    PicContena->setObjectName(QStringLiteral("PicContena"));
    ImgPic->setObjectName(QStringLiteral("ImgPic"));
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(caption("ファイル名：", this), 0, 0);
    grid->addWidget(TxtExt, 1, 0);
    grid->addWidget(LstFile, 2, 0, 3, 1);
    grid->addWidget(caption("ファイルの種類：", this), 5, 0);
    grid->addWidget(CmbKind, 6, 0);
    grid->addWidget(caption("フォルダ：", this), 0, 1);
    grid->addWidget(LblPath, 1, 1);
    grid->addWidget(Dir1, 2, 1, 3, 1);
    grid->addWidget(caption("ドライブ：", this), 5, 1);
    grid->addWidget(Drive1, 6, 1);
    grid->addWidget(CmdOK, 0, 2, 2, 1);
    grid->addWidget(CmdCancel, 2, 2);
    grid->addWidget(ChkPrev, 3, 2);
    grid->addWidget(PicContena, 4, 2, 3, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    resize(app_.twips.toPixelsX(6600), app_.twips.toPixelsY(4200));

    // Each row carries its drive's root as item data; Drive1Change and Dir1Change find rows by
    // that root, not by the text shown.
    const QList<DriveInfo> drives = app_.drives().list();
    for (const DriveInfo &d : drives)
        Drive1->addItem(d.text(), d.root);
    CmbKind->addItem(QStringLiteral("Search Picture"));
    CmbKind->addItem(QStringLiteral("All Picture"));

    // QComboBox sends activated for the user's choice but not for setCurrentIndex, so Dir1Change
    // can move Drive1 to the right row without starting Drive1Change again.
    connect(CmbKind, &QComboBox::activated, this, [this](int row) { CmbKindClick(row); });
    connect(Drive1, &QComboBox::activated, this, [this](int row) { Drive1Change(row); });
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { Dir1Open(Dir1->row(item)); });
    connect(LstFile, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { LstFileClick(LstFile->row(item)); });
    connect(ChkPrev, &QCheckBox::clicked, this, [this] { ChkPrevClick(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOKClick(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancelClick(); });
    TxtExt->installEventFilter(this);
    Dir1->installEventFilter(this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in another control
    // would then press one and end the dialog.
    CmdOK->setAutoDefault(false);
    CmdCancel->setAutoDefault(false);

    // Loading: centred on the screen, the patterns, "Search Picture", the current folder.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    searchPattern_ = insertfiles::pattern(app_.types, true);
    allPattern_ = insertfiles::pattern(app_.types, false);
    // Cleared at the start because Escape and the close box end the dialog without passing through
    // CmdCancelClick; they too must leave an empty result.
    InsertResult.clear();
    CmbKind->setCurrentIndex(0);
    // Setting the index above sends no activated signal, so the pattern is put in place by hand.
    // It must be set before Dir1Change, which already lists files with it.
    pattern_ = searchPattern_;
    TxtExt->setText(pattern_);
    if (!Dir1Change(withSlash(QDir::currentPath())))
        Dir1Change(driveRootOf(app_.core.AppDir + u'/'));
    app_.help().KeepNotTopmost();
}

QString FrmInsert::driveRootOf(const QString &path) const { return Drives::rootOfPath(path, app_.drives().list()); }

// Enter in TxtExt is consumed whether or not TxtExtEnter accepts the text, so it goes no further
// to the dialog. Enter and Space in Dir1 open the current row as an activation does.
bool FrmInsert::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == TxtExt && enter) {
            TxtExtEnter();
            return true;
        }
        if (watched == Dir1 && (enter || key->key() == Qt::Key_Space)) {
            Dir1Open(Dir1->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmInsert::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    showPathLabel();
}

// Before the first show the layout has not yet given LblPath its real width, so the text fitted
// during construction is fitted again.
void FrmInsert::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showPathLabel();
}

void FrmInsert::CmbKindClick(int row)
{
    pattern_ = row == 1 ? allPattern_ : searchPattern_;
    TxtExt->setText(pattern_);
    FillFileList();
}

bool FrmInsert::TxtExtEnter()
{
    // A text without '*' is no pattern: the list stays.
    if (!TxtExt->text().contains(u'*'))
        return false;
    pattern_ = TxtExt->text();
    FillFileList();
    return true;
}

// Tries a drive until one opens or the user gives up. Say row 2 fails and the user cancels: Drive1
// goes to the home row, perhaps 0, and its root is tried. If that fails too, row becomes 0 and the
// question names that drive; a second cancel finds homeRow equal to row and ends the loop.
void FrmInsert::Drive1Change(int row)
{
    if (row < 0 || row >= Drive1->count())
        return;
    for (;;) {
        const QString root = Drive1->itemData(row).toString();
        if (Dir1Change(root))
            return;
        if (app_.dialogs().retryCancel(Drive1->itemText(row) + QStringLiteral("ﾄﾞﾗｲﾌﾞの準備されていません。")))
            continue;
        // Back to the drive of the program's folder.
        const QString home = driveRootOf(app_.core.AppDir + u'/');
        const int homeRow = Drive1->findData(home);
        if (homeRow >= 0)
            Drive1->setCurrentIndex(homeRow);
        if (homeRow == row || homeRow < 0 || Dir1Change(home))
            return;
        row = homeRow;
    }
}

bool FrmInsert::Dir1Change(const QString &path)
{
    QList<FsEntry> entries;
    try {
        // The folder is read before anything is changed, so a failure leaves the folder, the lists
        // and the choice as they were.
        entries = app_.fs().readFolder(path);
    } catch (const VbError &) {
        return false;
    }
    if (ChkPrev->isChecked())
        ClearPreview();
    folder_ = withSlash(path);
    // The old choice belonged to the folder being left; until a file is clicked, OK now gives an
    // empty path.
    chosen_.clear();

    // The folder list: the folders down to this one, then its own folders.
    Dir1->clear();
    // `path` may refer to an element of this very list, since Dir1Open passes dirPaths_[row]. It
    // must not be used after this line; folder_ holds the copy.
    dirPaths_.clear();
    const QString root = driveRootOf(folder_);
    // Each step adds one folder to the path before it: root "/" and folder "/a/b/" give "/", "/a/"
    // and "/a/b/".
    QStringList trail{root};
    for (const QString &piece : folder_.mid(root.size()).split(u'/', Qt::SkipEmptyParts))
        trail << trail.last() + piece + u'/';
    for (int i = 0; i < trail.size(); ++i) {
        // The trailing slash leaves an empty last section, so the name is the one before it: "b"
        // for "/a/b/".
        const QString name = i == 0 ? root : trail[i].section(u'/', -2, -2);
        Dir1->addItem(QString(i, u' ') + OpenFolderMark + name);
        dirPaths_ << trail[i];
    }
    const int depth = int(trail.size());
    // Subfolders are indented one step deeper than the open folder. Every addItem is paired with
    // an append to dirPaths_, which keeps row numbers and paths in step.
    for (const FsEntry &e : std::as_const(entries)) {
        if (!e.isDirectory() || (e.attributes & AttrHidden))
            continue;
        Dir1->addItem(QString(depth, u' ') + FolderMark + e.name);
        dirPaths_ << folder_ + e.name + u'/';
    }
    // The last row of the trail, depth - 1, is the folder just opened.
    Dir1->setCurrentRow(depth - 1);
    const int driveRow = Drive1->findData(root);
    if (driveRow >= 0)
        Drive1->setCurrentIndex(driveRow);
    showPathLabel();
    FillFileList();
    return true;
}

void FrmInsert::Dir1Open(int row)
{
    if (row >= 0 && row < dirPaths_.size())
        Dir1Change(dirPaths_[row]);
}

void FrmInsert::showPathLabel()
{
    const QFontMetrics fm(LblPath->font());
    const int room = std::max(1, LblPath->width());
    LblPath->setText(insertfiles::shortenedPath(folder_, driveRootOf(folder_),
                                                [&](const QString &t) { return fm.horizontalAdvance(t) <= room; }));
}

// The list is emptied before the folder is read, so a failed read shows no files instead of the
// former ones.
void FrmInsert::FillFileList()
{
    LstFile->clear();
    QStringList files;
    try {
        files = insertfiles::matchingFiles(app_, folder_, pattern_);
    } catch (const VbError &) {
        return;
    }
    LstFile->addItems(insertfiles::listRows(app_, folder_, files));
}

void FrmInsert::LstFileClick(int row)
{
    if (row < 0 || row >= LstFile->count())
        return;
    chosen_ = folder_ + LstFile->item(row)->text();
    if (ChkPrev->isChecked())
        ShowPreview();
}

void FrmInsert::ChkPrevClick()
{
    if (ChkPrev->isChecked())
        ShowPreview();
    else
        ClearPreview();
}

// The zero size takes the label out of sight until ShowPreview places it again. chosen_ stays, so
// ticking the box once more brings the same picture back.
void FrmInsert::ClearPreview()
{
    ImgPic->clear();
    ImgPic->setGeometry(0, 0, 0, 0);
}

void FrmInsert::ShowPreview()
{
    if (chosen_.isEmpty())
        return;
    App &a = app_;
    // The depth in bits becomes a number of colours: 8 gives 256, 24 gives 16777216. On a
    // 256-colour screen the first is loaded and the second gets the text. A screen with more
    // colours skips the question, and the 0 is then not looked at.
    const double colours = a.core.ScreenColors > 256 ? 0 : std::pow(2.0, a.susie().GetColorSize(FileTypes::DiskFile(chosen_)));
    if (a.core.ScreenColors > 256 || colours <= 256)
        a.loader().PicLoad(chosen_);
    else
        a.loader().ShowText(QStringLiteral("Over 256"));
    const QImage &picture = a.buffer.PicLoad;
    // The picture's pixels are turned into twips to be compared with the 1440-twip square: at 15
    // twips per pixel, 200 pixels are 3000 twips. The resulting place is turned back into pixels
    // for the label.
    const insertfiles::PreviewPlace place =
        insertfiles::previewPlace(picture.width() * double(a.twips.perPixelX), picture.height() * double(a.twips.perPixelY),
                                  PreviewTwips, PreviewTwips);
    ImgPic->setGeometry(a.twips.toPixelsX(place.left), a.twips.toPixelsY(place.top), a.twips.toPixelsX(place.width),
                        a.twips.toPixelsY(place.height));
    ImgPic->setPixmap(QPixmap::fromImage(picture));
}

// The dialog is accepted even when no file was chosen, so a caller has to look at InsertResult and
// not just at the dialog's result code.
void FrmInsert::CmdOKClick()
{
    InsertResult = chosen_;
    accept();
}

void FrmInsert::CmdCancelClick()
{
    InsertResult.clear();
    reject();
}

} // namespace lv
