/*
 * Shows either three text labels side by side or one label across the whole width. All four exist
 * from construction and setSimple() only switches which are visible, so a text set on a hidden one
 * is there once it is shown. place() computes the geometry and runs again after a resize or new
 * widths. Texts are cut on the way in, so the getters return the shortened text.
 */
#include "forms/StatusPanel.h"

#include <QLabel>

namespace lv {

namespace {
QString shownPart(const QString &text)
{
    return text.size() > StatusPanel::MaxShownChars ? text.left(StatusPanel::MaxShownChars) : text;
}

QLabel *makePanel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextFormat(Qt::PlainText);
    l->setIndent(3);
    return l;
}
} // namespace

StatusPanel::StatusPanel(QWidget *parent) : QWidget(parent)
{
    for (QLabel *&p : panels_)
        p = makePanel(this);
    simpleLabel_ = makePanel(this);
    simpleLabel_->hide();
    place();
}

void StatusPanel::setPanelWidths(int first, int second)
{
    first_ = first;
    second_ = second;
    place();
}

void StatusPanel::setSimple(bool simple)
{
    simple_ = simple;
    for (QLabel *p : panels_)
        p->setVisible(!simple);
    simpleLabel_->setVisible(simple);
}

void StatusPanel::setSimpleText(const QString &text) { simpleLabel_->setText(shownPart(text)); }
QString StatusPanel::simpleText() const { return simpleLabel_->text(); }

void StatusPanel::setPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= 3)
        panels_[panel - 1]->setText(shownPart(text));
}

QString StatusPanel::panelText(int panel) const
{
    return panel >= 1 && panel <= 3 ? panels_[panel - 1]->text() : QString();
}

void StatusPanel::resizeEvent(QResizeEvent *) { place(); }

void StatusPanel::place()
{
    const int h = height();
    panels_[0]->setGeometry(0, 0, first_, h);
    panels_[1]->setGeometry(first_, 0, second_, h);
    // At widths 353 and 235 a bar of 500 pixels leaves 500 - 588, held at 0.
    panels_[2]->setGeometry(first_ + second_, 0, std::max(0, width() - first_ - second_), h);
    simpleLabel_->setGeometry(0, 0, width(), h);
}

} // namespace lv
