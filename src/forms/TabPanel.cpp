/*
 * Keeps a tab strip and its pages in step: a click or setTab changes the bar's index, and the
 * bar's signal then updates current_, shows the matching page and emits tabSet before and
 * tabChanged after.
 */
#include "forms/TabPanel.h"

#include <QTabBar>

namespace lv {

TabPanel::TabPanel(const QStringList &captions, QWidget *parent) : QWidget(parent), bar_(new QTabBar(this))
{
    bar_->setDrawBase(true);
    bar_->setExpanding(false);
    bar_->setFocusPolicy(Qt::NoFocus);
    for (const QString &c : captions) {
        bar_->addTab(c);
        auto *p = new QWidget(this);
        pages_.append(p);
    }
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged.
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0 || index == current_)
            return;
        const int previous = current_;
        current_ = index;
        emit tabSet(index);
        showActive();
        emit tabChanged(previous);
    });
    showActive();
}

int TabPanel::Tab() const { return current_; }

void TabPanel::setTab(int tab)
{
    if (tab >= 0 && tab < count())
        bar_->setCurrentIndex(tab);
}

// Gives null for an index out of range, as QList::value does.
QWidget *TabPanel::page(int tab) const { return pages_.value(tab); }
int TabPanel::count() const { return int(pages_.size()); }

void TabPanel::resizeEvent(QResizeEvent *)
{
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
    for (QWidget *p : pages_)
        p->setGeometry(0, 0, width(), height());
    // The pages cover the strip's area too, so the strip must be on top to be seen and clicked.
    bar_->raise();
}

void TabPanel::showActive()
{
    for (int i = 0; i < count(); ++i)
        pages_[i]->setVisible(i == current_);
    bar_->raise();
}

} // namespace lv
