/*
 * Loads Qt's qtbase_ja catalogue from the library's own translations folder and gives the caller
 * the only owner, which must outlive every text shown.
 */
#include "core/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace lv {

std::unique_ptr<QTranslator> installQtJapanese()
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace lv
