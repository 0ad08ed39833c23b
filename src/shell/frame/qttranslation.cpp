/*
 * Loads Qt's Hungarian base translation once and installs it on the application.
 */
#include "qttranslation.h"

#include "platform/log/logcategories.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

const QString TranslationName = QStringLiteral("qtbase_hu");

} // namespace

bool InstallQtTranslation()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return false;
    // The translator is named after its file, so a second call finds the installed one and returns
    // true without loading it again.
    if (application->findChild<QTranslator *>(TranslationName, Qt::FindDirectChildrenOnly))
        return true;
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(TranslationName, directory)) {
        qCWarning(lcShell) << "Qt's Hungarian translation is missing:" << TranslationName
                           << "in" << directory;
        return false;
    }
    translator->setObjectName(TranslationName);
    // The application becomes the translator's owner; release() hands the pointer over.
    translator->setParent(application);
    return QCoreApplication::installTranslator(translator.release());
}
