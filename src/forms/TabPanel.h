#pragma once
// The tab control: a tab strip over three pages that all cover the whole control, so that the
// controls inside are placed in the control's own coordinates, as the layout arithmetic expects.
#include <QWidget>

class QTabBar;

namespace lv {

class TabPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TabPanel(const QStringList &captions, QWidget *parent = nullptr);

    int Tab() const;
    void setTab(int tab);
    QWidget *page(int tab) const;
    int count() const;
    QTabBar *tabBar() const { return bar_; }

signals:
    // The active tab is now `tab`, before its page shows.
    void tabSet(int tab);
    // After the active tab changed; `previousTab` is the one left.
    void tabChanged(int previousTab);

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void showActive();
    QTabBar *bar_;
    QList<QWidget *> pages_;
    int current_ = 0;
};

} // namespace lv
