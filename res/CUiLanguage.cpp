#include "res/CUiLanguage.h"

#include "model/image/ModelGlobals.h"
#include "platform/CLog.h"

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
    QPointer<QTranslator> pInstalled; // the Chinese catalogue while it is installed
    QString strFolder;                // empty: Qt's translations folder
    bool bMissingLogged = false;      // the missing catalogue is logged once a run
};

QtCatalogue& TheCatalogue()
{
    static QtCatalogue catalogue;
    return catalogue;
}

void RemoveInstalled(QtCatalogue& catalogue)
{
    if (!catalogue.pInstalled)
        return;
    QCoreApplication::removeTranslator(catalogue.pInstalled);
    delete catalogue.pInstalled.data();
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
        RemoveInstalled(catalogue);
        return true;
    }
    if (catalogue.pInstalled)
        return true;
    if (pApp == nullptr)
        return false;
    const QString strFolder = catalogue.strFolder.isEmpty()
                                  ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                  : catalogue.strFolder;
    // Owned by the application, so that it goes with it; removing it sends every window the
    // language change, as installing it does.
    auto* pTranslator = new QTranslator(pApp);
    if (!pTranslator->load(QLatin1String(kChineseCatalogue), strFolder)) {
        delete pTranslator;
        if (!catalogue.bMissingLogged) {
            catalogue.bMissingLogged = true;
            CLog::Line("Qt's Chinese texts (" + std::string(kChineseCatalogue) + ".qm in " +
                       strFolder.toStdString() +
                       ") cannot be loaded: file dialogs and text menus stay in English");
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
    RemoveInstalled(catalogue);
    catalogue.bMissingLogged = false;
    return std::exchange(catalogue.strFolder, std::move(strFolder));
}
