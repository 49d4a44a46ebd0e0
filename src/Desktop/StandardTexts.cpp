/*
 * Loads Qt's Catalan texts once and installs them if found; the static pointer stops later calls,
 * even after a failed load, while the application lives.
 */
#include "Desktop/StandardTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace nelm::StandardTexts {

void useCatalan() {
    static QPointer<QTranslator> translator;
    if (translator)
        return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load("qtbase_ca", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace nelm::StandardTexts
