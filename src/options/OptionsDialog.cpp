#include "options/OptionsDialog.h"

#include "albums/AlbumCatalogue.h"
#include "browser/FolderTree.h"
#include "browser/GridMeasures.h"
#include "browser/Navigator.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"
#include "core/ColorPalette.h"
#include "core/HelpViewer.h"
#include "core/MainWindow.h"
#include "forms/ButtonBar.h"
#include "forms/FrmOption.h"
#include "forms/FrmPanel.h"
#include "sources/FileTypes.h"
#include "viewer/KeyBindings.h"
#include "viewer/Player.h"
#include "viewer/ViewerWindow.h"
#include "viewer/WindowLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

namespace lv {

namespace {

void paintSwatch(QFrame &swatch, int color)
{
    QPalette p = swatch.palette();
    p.setColor(QPalette::Window, paletteColor(color));
    swatch.setPalette(p);
}

int checked(const QCheckBox *box) { return box->isChecked() ? 1 : 0; }

} // namespace

QStringList OptionsDialog::KeyLabels() const
{
    QStringList labels;
    for (int k = 0; k < CommandKeyCount; ++k)
        labels << QString::fromUtf8(keys::command(k).name);
    return labels;
}

void OptionsDialog::mnuOption()
{
    App &a = app_;
    FrmPanel &f = a.panel();
    // The show stops while the settings change.
    a.slideShow().StopShow();

    FrmOption form(&f);
    Load(form);
    QObject::connect(form.HSrlTime, &QScrollBar::valueChanged, &form, [this, &form] { TimeChanged(form); });
    QObject::connect(form.CmbColor, &QComboBox::activated, &form, [this, &form] { ColorChosen(form); });
    QObject::connect(form.VSclCache, &QScrollBar::valueChanged, &form, [this, &form] { CacheScrolled(form); });
    QObject::connect(form.TxtLowCache, &QLineEdit::textChanged, &form, [this, &form] { CacheTextChanged(form); });
    QObject::connect(form.LstDir, &QListWidget::itemClicked, &form, [this, &form] { FolderRowClicked(form); });
    QObject::connect(form.TxtFolda, &QLineEdit::textEdited, &form, [this, &form] { FolderTextEdited(form); });
    QObject::connect(form.CmdDir, &QPushButton::clicked, &form, [this, &form] { CmdDirClick(form); });
    QObject::connect(&form, &FrmOption::keyListPressed, &form,
                     [this, &form](Qt::MouseButton b, QPoint p) { KeyListPressed(form, b, p); });
    QObject::connect(form.CmbKeyTbl, &QComboBox::activated, &form, [this, &form] { KeyChosen(form); });
    QObject::connect(form.CmdHelp, &QPushButton::clicked, &form, [this, &form] { HelpClick(form); });
    QObject::connect(form.CmdCancel, &QPushButton::clicked, &form, &QDialog::reject);
    QObject::connect(form.CmdOK, &QPushButton::clicked, &form, [this, &form] {
        const options::OptionValues values = Read(form);
        form.accept();
        // Nothing changes under a running tree build: it ends first.
        app_.folderTree().whenIdle([this, values] { Apply(values); });
    });
    a.dialogs().showModal(form);
    a.player.OptionTab = form.SSTab1->currentIndex();
    a.layout().UpdateCommands();
}

void OptionsDialog::Load(FrmOption &form)
{
    App &a = app_;
    // 1. Centred on the screen.
    if (const QScreen *screen = a.panel().screen()) {
        const QRect s = screen->availableGeometry();
        form.move(s.center() - QPoint(form.width() / 2, form.height() / 2));
    }
    // 2. The interval.
    form.HSrlTime->setValue(int(std::lround(a.cfg.PlaySpeed)));
    TimeChanged(form);
    // 3. The background colour.
    for (int i = 0; i < PaletteSize; ++i)
        form.CmbColor->addItem(paletteName(i));
    form.CmbColor->setCurrentIndex(a.cfg.Color);
    paintSwatch(*form.ShpBG, a.cfg.Color);
    // 4. The folders and programs.
    rows_ = options::FolderRows(a.types, a.cfg.AlbumFolder, a.cfg.GvFolder);
    for (const options::FolderRow &row : std::as_const(rows_))
        form.LstDir->addItem(row.text);
    // 5. The switches and the threshold.
    const std::pair<QCheckBox *, int> switches[] = {
        {form.ChkEndSave, a.cfg.EndSave},       {form.ChkFname, a.cfg.ErsName},         {form.ChkBrowserGet, a.cfg.AutoBrowser},
        {form.ChkSearchGet, a.cfg.AutoSearch},  {form.ChkStart, a.cfg.AutoStart},       {form.ChkAlbum, a.cfg.AutoAlbum},
        {form.ChkCacheFolder, a.cfg.CacheFolder}, {form.ChkCacheAlbum, a.cfg.CacheAlbum},
    };
    for (const auto &[box, value] : switches)
        box->setChecked(value != 0);
    settingCache_ = true;
    form.VSclCache->setValue(a.cfg.CacheLow);
    form.TxtLowCache->setText(QString::number(a.cfg.CacheLow));
    settingCache_ = false;
    // 6. The thumbnail size, with a row of its own when it is none of the four.
    for (int size : options::PictSizes)
        form.CmbSize->addItem(QStringLiteral("%1 x %1").arg(size), size);
    int sizeRow = form.CmbSize->findData(a.cfg.PictSize);
    if (sizeRow < 0) {
        form.CmbSize->addItem(QStringLiteral("%1 x %1").arg(a.cfg.PictSize), a.cfg.PictSize);
        sizeRow = form.CmbSize->count() - 1;
    }
    form.CmbSize->setCurrentIndex(sizeRow);
    // 7. The key names, then one row per command with its code.
    for (const KeyNameEntry &e : options::KeyComboRows())
        form.CmbKeyTbl->addItem(e.name, e.code);
    const QStringList labels = KeyLabels();
    for (int k = 0; k < CommandKeyCount; ++k) {
        const int code = a.keys.CommandKeys[k];
        auto *item = new QListWidgetItem(options::KeyRowText(labels[k], options::KeyName(code)));
        // A code without a row of its own is kept, so that OK never changes a binding unasked.
        item->setData(Qt::UserRole, code);
        form.LstKey->addItem(item);
    }
    form.CmbKeyTbl->setCurrentIndex(std::max(0, form.CmbKeyTbl->findData(a.keys.CommandKeys[0])));
    form.SSTab1->setCurrentIndex(std::clamp(a.player.OptionTab, 0, 3));
    // 8.
    a.help().KeepNotTopmost();
}

void OptionsDialog::TimeChanged(FrmOption &form) { form.LblTime->setText(options::IntervalText(form.HSrlTime->value())); }

void OptionsDialog::ColorChosen(FrmOption &form) { paintSwatch(*form.ShpBG, form.CmbColor->currentIndex()); }

void OptionsDialog::CacheScrolled(FrmOption &form)
{
    if (settingCache_)
        return;
    settingCache_ = true;
    form.TxtLowCache->setText(QString::number(form.VSclCache->value()));
    settingCache_ = false;
}

void OptionsDialog::CacheTextChanged(FrmOption &form)
{
    if (settingCache_)
        return;
    settingCache_ = true;
    bool number = false;
    const int value = form.TxtLowCache->text().trimmed().toInt(&number);
    if (number && value >= 1 && value <= 9999)
        form.VSclCache->setValue(value);
    else
        form.TxtLowCache->setText(QString::number(form.VSclCache->value()));
    settingCache_ = false;
}

void OptionsDialog::FolderRowClicked(FrmOption &form)
{
    const int row = form.LstDir->currentRow();
    if (row >= 0 && row < rows_.size())
        form.TxtFolda->setText(rows_[row].value);
}

void OptionsDialog::FolderTextEdited(FrmOption &form)
{
    const int row = form.LstDir->currentRow();
    if (row >= 0 && row < rows_.size() && form.LstDir->currentItem() && form.LstDir->currentItem()->isSelected())
        rows_[row].value = form.TxtFolda->text();
}

void OptionsDialog::CmdDirClick(FrmOption &form)
{
    const int row = form.LstDir->currentRow();
    if (row < 0 || row >= rows_.size() || !form.LstDir->currentItem()->isSelected())
        return;
    QString chosen;
    if (row <= 1) {
        // A folder is picked as a folder.
        chosen = app_.dialogs().chooseFolder({QStringLiteral("フォルダー選択"), rows_[row].value, QString(), QString()});
        if (!chosen.isEmpty() && !chosen.endsWith(u'/'))
            chosen += u'/';
    } else {
        FileDialogRequest request{QStringLiteral("外部プログラム選択"), QFileInfo(rows_[row].value).path(), QString(),
                                  QStringLiteral("実行ﾌｧｲﾙ (*);;all (*)")};
        request.executables = true;
        chosen = app_.dialogs().openFile(request);
    }
    if (chosen.isEmpty())
        return;
    rows_[row].value = chosen;
    form.TxtFolda->setText(chosen);
}

void OptionsDialog::KeyListPressed(FrmOption &form, Qt::MouseButton button, QPoint pagePoint)
{
    QComboBox &combo = *form.CmbKeyTbl;
    if (button != Qt::LeftButton) {
        combo.hide();
        return;
    }
    const QListWidgetItem *item = form.LstKey->currentItem();
    if (!item)
        return;
    const int height = combo.sizeHint().height();
    combo.move(form.LstKey->geometry().right() + 1, pagePoint.y() - height / 4);
    combo.setCurrentIndex(std::max(0, combo.findData(item->data(Qt::UserRole))));
    combo.show();
    combo.raise();
}

void OptionsDialog::KeyChosen(FrmOption &form)
{
    QListWidgetItem *item = form.LstKey->currentItem();
    if (!item || form.CmbKeyTbl->isHidden())
        return;
    const int k = form.LstKey->row(item);
    const int code = form.CmbKeyTbl->currentData().toInt();
    item->setText(options::KeyRowText(KeyLabels().value(k), form.CmbKeyTbl->currentText()));
    item->setData(Qt::UserRole, code);
}

void OptionsDialog::HelpClick(FrmOption &form)
{
    const int tab = form.SSTab1->currentIndex();
    if (tab >= 0 && tab <= 3)
        app_.help().ShowHelp(tab + 2);
}

options::OptionValues OptionsDialog::Read(const FrmOption &form) const
{
    options::OptionValues v;
    v.Color = form.CmbColor->currentIndex();
    v.PlaySpeed = form.HSrlTime->value();
    v.AlbumFolder = options::withoutFinalSlash(rows_.value(0).value);
    v.GvFolder = options::withoutFinalSlash(rows_.value(1).value);
    v.programs = rows_.mid(2);
    v.EndSave = checked(form.ChkEndSave);
    v.ErsName = checked(form.ChkFname);
    v.AutoBrowser = checked(form.ChkBrowserGet);
    v.AutoSearch = checked(form.ChkSearchGet);
    v.AutoStart = checked(form.ChkStart);
    v.AutoAlbum = checked(form.ChkAlbum);
    v.CacheFolder = checked(form.ChkCacheFolder);
    v.CacheAlbum = checked(form.ChkCacheAlbum);
    // The text is always a valid threshold: any other text was put back at once.
    v.CacheLow = form.VSclCache->value();
    for (int k = 0; k < CommandKeyCount; ++k)
        v.CommandKeys[k] = form.LstKey->item(k)->data(Qt::UserRole).toInt();
    v.PictSize = form.CmbSize->currentData().toInt();
    return v;
}

void OptionsDialog::Apply(const options::OptionValues &v)
{
    App &a = app_;
    SettingsState &c = a.cfg;
    // 1. The background at once.
    c.Color = v.Color;
    a.mainWindow().viewer().setBackground(paletteColor(c.Color));
    // 2-3.
    c.PlaySpeed = float(v.PlaySpeed);
    c.AlbumFolder = v.AlbumFolder;
    c.GvFolder = v.GvFolder;
    // 4. Every row of an extension takes its program.
    for (const options::FolderRow &row : v.programs)
        for (int t = 0; t <= a.types.TypeLast; ++t)
            if (a.types.TypeTable[t].Ext == row.ext)
                a.types.TypeTable[t].ExtProgram = row.value;
    // 5.
    c.EndSave = v.EndSave;
    c.ErsName = v.ErsName;
    c.AutoBrowser = v.AutoBrowser;
    c.AutoSearch = v.AutoSearch;
    c.AutoStart = v.AutoStart;
    c.AutoAlbum = v.AutoAlbum;
    c.CacheFolder = v.CacheFolder;
    c.CacheAlbum = v.CacheAlbum;
    c.CacheLow = v.CacheLow;
    // 6.
    a.fileTypes().GVFolderChk();
    // 7.
    a.keys.CommandKeys = v.CommandKeys;
    // 8.
    c.PictSize = v.PictSize;
    const int cell = a.window.Thumbnails ? c.PictSize : grid::UnthumbnailedCell;
    const bool cellChanged = cell != a.grid.CellSize;
    a.grid.CellSize = cell;

    // 9. The catalogue again, keeping the place that is shown current.
    Navigator &nav = a.navigator();
    const int place = nav.currentPlace();
    const QString placePath = place >= 0 ? nav.placePath(place) : QString();
    const bool album = place >= 0 && nav.placeCode(place) == PlaceAlbum;
    a.catalogue().GetTitleList();
    if (album) {
        CatalogueState &cat = a.cat;
        int row = -1;
        for (int i = 0; i < cat.LstTitleList.size(); ++i)
            if (cat.LstTitleList[i].text == placePath)
                row = i;
        if (row < 0) {
            cat.LstTitleList.append({placePath, CodeSavedAlbum});
            row = int(cat.LstTitleList.size()) - 1;
        }
        cat.TitleIndex = row;
    }
    if (a.list.ViewKind == int(ViewKindCode::Shelf) && place == 0) {
        nav.showCatalogueOnShelf();
    } else if (cellChanged && a.list.ViewKind > 0) {
        // The cells the user clicks are the cells drawn.
        nav.drawBrowser();
    }
}

} // namespace lv
