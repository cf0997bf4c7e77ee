#include "res/CUiLanguage.h"

#include "model/image/ModelGlobals.h"
#include "platform/CLog.h"
#include "res/CFileTypeTranslator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <string>
#include <utility>

namespace {

// Qt's widgets and print dialog take their texts from its base catalogue; the "qt_" one
// only lists it with catalogues of modules the program does not use.
constexpr char kChineseCatalogue[] = "qtbase_zh_CN";

struct QtCatalogue
{
    QPointer<QTranslator> pInstalled; // Qt's Chinese catalogue while it is installed
    QPointer<QTranslator> pFileTypes; // the program's words for the file list, likewise
    QString strFolder;                // empty: Qt's translations folder
    bool bMissingLogged = false;      // the missing catalogue is logged once a run
};

QtCatalogue& TheCatalogue()
{
    static QtCatalogue catalogue;
    return catalogue;
}

// Removing a translator sends every window the language change, as installing it does.
void Remove(QPointer<QTranslator>& pTranslator)
{
    if (!pTranslator)
        return;
    QCoreApplication::removeTranslator(pTranslator);
    delete pTranslator.data();
}

} // namespace

bool CUiLanguage::IsChinese()
{
    return g_bChineseUi.load() != 0;
}

bool CUiLanguage::ApplyToQt()
{
    QtCatalogue& catalogue = TheCatalogue();
    QCoreApplication* pApp = QCoreApplication::instance();
    if (!IsChinese()) {
        Remove(catalogue.pInstalled);
        Remove(catalogue.pFileTypes);
        return true;
    }
    if (pApp == nullptr)
        return false;
    // Owned by the application, so that they go with it.
    if (!catalogue.pFileTypes) {
        catalogue.pFileTypes = new CFileTypeTranslator(pApp);
        QCoreApplication::installTranslator(catalogue.pFileTypes);
    }
    if (catalogue.pInstalled)
        return true;
    const QString strFolder = catalogue.strFolder.isEmpty()
                                  ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                  : catalogue.strFolder;
    auto* pTranslator = new QTranslator(pApp);
    if (!pTranslator->load(QLatin1String(kChineseCatalogue), strFolder)) {
        delete pTranslator;
        if (!catalogue.bMissingLogged) {
            catalogue.bMissingLogged = true;
            CLog::Line(
                "Qt's Chinese texts (" + std::string(kChineseCatalogue) + ".qm in " +
                strFolder.toStdString() +
                ") cannot be loaded: the file dialogs' labels and text menus stay in English");
        }
        return false;
    }
    QCoreApplication::installTranslator(pTranslator);
    catalogue.pInstalled = pTranslator;
    return true;
}

QString CUiLanguage::SetQtFolder(QString strFolder)
{
    QtCatalogue& catalogue = TheCatalogue();
    Remove(catalogue.pInstalled);
    catalogue.bMissingLogged = false;
    return std::exchange(catalogue.strFolder, std::move(strFolder));
}
