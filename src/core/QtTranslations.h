#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) in Japanese, as the rest of
// the program speaks, whatever the user's locale.
#include <QTranslator>
#include <memory>

namespace lv {

// Installs Qt's Japanese translations into the application; null when they are not installed.
// The translator leaves the application when it is destroyed.
std::unique_ptr<QTranslator> installQtJapanese();

} // namespace lv
