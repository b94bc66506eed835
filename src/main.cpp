#include "core/App.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    lv::App app;
    app.Main(QApplication::arguments().mid(1));
    return qapp.exec();
}
