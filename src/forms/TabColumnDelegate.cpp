/*
 * Paints a row that holds a TAB in two steps: the style draws the row without text, then the two
 * halves of the text are drawn over it. secondColumn() finds where the second half starts by
 * measuring the whole model at each call, so a changed row moves the column with no cache to
 * reset. paint() and sizeHint() both use it and must agree on the margins. Rows without a TAB go
 * to the base class.
 */
#include "forms/TabColumnDelegate.h"

#include <QApplication>
#include <QPainter>

namespace lv {

namespace {

// The text before the TAB without the blanks that padded it, and the text after it.
QString firstPart(const QString &text) { return text.left(text.indexOf(u'\t')).trimmed(); }
// Both helpers are called only on text with a TAB; without one, each part would hold the whole
// text.
QString secondPart(const QString &text) { return text.mid(text.indexOf(u'\t') + 1); }

} // namespace

// Only column 0 of top-level rows with a TAB counts. A widest first part of 80 pixels and an
// average character width of 7 give 80 + 14 = 94.
int TabColumnDelegate::secondColumn(const QAbstractItemModel &model, const QFontMetrics &metrics)
{
    int widest = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString text = model.index(row, 0).data(Qt::DisplayRole).toString();
        if (text.contains(u'\t'))
            widest = std::max(widest, metrics.horizontalAdvance(firstPart(text)));
    }
    return widest + 2 * metrics.averageCharWidth();
}

void TabColumnDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (!opt.text.contains(u'\t')) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = opt.text;
    // The background, selection and focus as for any row, the text drawn here.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    const int column = secondColumn(*index.model(), opt.fontMetrics);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, firstPart(text));
    painter->drawText(area.adjusted(column, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, secondPart(text));
    painter->restore();
}

QSize TabColumnDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.contains(u'\t')) {
        const QFontMetrics metrics(option.font);
        // The 4 covers the 2 pixels that paint() trims off either side of the text area.
        size.setWidth(secondColumn(*index.model(), metrics) + metrics.horizontalAdvance(secondPart(text)) + 4 +
                      2 * QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin));
    }
    return size;
}

} // namespace lv
