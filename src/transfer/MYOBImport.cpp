#include "transfer/MYOBImport.h"

#include "app/StoredLocations.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "transfer/MYOBAppleScripts.h"
#include "transfer/MYOBImportLog.h"
#include "transfer/MYOBPassword.h"
#include "ui/WaitCursor.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

// A step's text as the user may see it: the password never shows, even
// when the other program repeats it back.
QString withoutPassword(QString text, const QString& password)
{
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("\u2022\u2022\u2022\u2022"));
    return text;
}

} // namespace

namespace MYOBImport {

QString CompanyFile()
{
    return Trail("MYOBImport.CompanyFile", [&]() -> QString {
        if (!Prefs::BoolPrefs(Prefs::kAccountEdgeAutoImport))
            return {};
        const QString company = StoredLocations::GetFileAlias(Prefs::kAccountEdgeFile);
        const QFileInfo info(company);
        if (company.isEmpty() || !info.exists() || info.isDir())
            return {};
        return company;
    });
}

void OfferImport(const QString& slipsFile)
{
    Trail("MainWindow.HandleMYOBAutoImport", [&] {
        const QString company = CompanyFile();
        if (company.isEmpty())
            return;
        if (Globals::MyConfirm(QStringLiteral("Would you like to import your data into AccountEdge now?"), false,
                               QString(), false))
            HandleMYOBAutoImport(company, slipsFile);
    });
}

void HandleMYOBAutoImport(const QString& companyFile, const QString& slipsFile)
{
    Trail("MainWindow.HandleMYOBAutoImport", [&] {
        MYOBAppleScripts& scripting = MYOBAppleScripts::Current();
        if (!scripting.Available()) {
            Globals::MyAlert(QStringLiteral("AccountEdge cannot be made to import the slips from this program on "
                                            "this system, because it cannot be scripted here. Open the company "
                                            "file \"%1\" in AccountEdge and import the activity slips file "
                                            "\"%2\" yourself.")
                                 .arg(QDir::toNativeSeparators(companyFile), QDir::toNativeSeparators(slipsFile)));
            return;
        }
        const std::optional<QString> password = MYOBPassword::Read();
        if (!password) {
            Globals::MyAlert(QStringLiteral("The AccountEdge password could not be read from the keyring, so "
                                            "nothing was imported into AccountEdge."));
            return;
        }
        const QString user = MYOBPassword::UserName();
        QString result;
        {
            WaitCursor wait;
            result = scripting.OpenAccountEdge(companyFile, user, *password);
            if (!result.isEmpty()) {
                Globals::MyAlert(QStringLiteral("Problem opening AccountEdge file:\n\n") +
                                 withoutPassword(result, *password));
                return;
            }
            result = scripting.ASWait(3);
            if (!result.isEmpty()) {
                Globals::MyAlert(QStringLiteral("Problem with delay command:\n\n") + withoutPassword(result, *password));
                return;
            }
            result = scripting.ImportActivitySlipsFile(slipsFile, user, *password);
            if (result.contains(QLatin1String("error"), Qt::CaseInsensitive)) {
                Globals::MyAlert(QStringLiteral("Problem importing activity slips into AccountEdge file:\n\n") +
                                 withoutPassword(result, *password));
                return;
            }
        }
        MYOBImportLog::ReadImportLogFile(QFileInfo(companyFile).absolutePath());
    });
}

} // namespace MYOBImport
