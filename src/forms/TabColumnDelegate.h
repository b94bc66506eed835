#pragma once
// Draws a list row's text in two columns split at its first TAB: what stands before the TAB,
// then what follows it, starting where the widest first part of the list ends. Rows padded
// with blanks to a number of characters line up only in a font where every character is one
// column wide, and no font on this desktop draws full- and half-width text so.
#include <QStyledItemDelegate>

namespace lv {

class TabColumnDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the second column starts, in pixels from the text's left edge.
    static int secondColumn(const QAbstractItemModel &model, const QFontMetrics &metrics);
};

} // namespace lv
