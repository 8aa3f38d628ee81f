/*
 * Loads Qt's base texts from its translations folder into one static translator, static because Qt
 * does not take ownership of it; once loaded, further calls return true without installing it
 * twice.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace fwui {

bool installQtTranslations() {
    static QTranslator translator; // lives as long as the program
    if (!translator.isEmpty())
        return true;
    if (!translator.load(QLocale(QLocale::Turkish, QLocale::Turkey), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace fwui
