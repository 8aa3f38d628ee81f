#include "BandedReports.h"

#include "AppContext.h"
#include "BandedOutput.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "Parameters.h"
#include "ReportHost.h"
#include "Rights.h"
#include "TemplateState.h"

#include <QFileInfo>

namespace output {

void BandedReports::checkRight(const QString& name) {
    if (fw::ReadParam("Raporlar", "Menudeki Raporlar Liste Yetkisi Ile Sinirli", "0") == "1" &&
        !fw::CanList(fw::App().UserGroup, name))
        throw fw::ValidationError(name + " raporunu almaya yetkili degilsiniz.");
}

bool BandedReports::preview(const PreparedReport& report, const QString& caption) {
    if (Templates().BandedPreview)
        return Templates().BandedPreview(report, caption);
    QString error, file;
    const QString base = QFileInfo(caption).completeBaseName();
    if (!BandedOutput::toFolder(report, fw::InstallFolder::ensureFolder("Onizleme"),
                                fw::InstallFolder::isSafeName(base) && !base.isEmpty() ? base : "rapor", 0, 0,
                                &error, &file)) {
        fw::ShowError(error);
        return false;
    }
    fw::ShowInfo("Önizleme: " + file);
    return true;
}

bool BandedReports::printDocument(const QString& name, const QList<fw::TDDSet*>& datasets, bool pageByPage,
                                  const QString& printer) {
    checkRight(name);
    ReportHost host(ReportHost::Generation::Fr3);
    for (int k = 0; k < datasets.size() && k < 4; ++k)
        host.bind(k + 1, datasets[k]);
    bool created = false;
    QString error;
    if (!host.load(name, &created, &error)) {
        if (created) // nothing to print yet: the design is there to be drawn
            fw::ShowError(host.path(name) + " tasarımı oluşturuldu; tasarlandıktan sonra yazdırılacak.");
        else
            fw::ShowError(error);
        return false;
    }
    host.fillStandardObjects(fw::InstallFolder::path("LOGO/LOGO.JPG"), false);
    const PreparedReport report = host.prepare();
    if (fw::ReadParam("Adisyon", "Once Ekranda Goster", "0") == "1")
        return preview(report, name);
    const QString upper = name.toUpper();
    const int pages = upper == "ADISYON.FR3" || upper == "ADSFATURA.FR3" ? int(report.pages.size()) : 1;
    if (pageByPage && pages > 1) {
        for (int k = 1; k <= pages; ++k) {
            fw::ShowInfo(QString::number(k) + "/" + QString::number(pages) + " sayfayı takınız.");
            if (!BandedOutput::toPrinter(report, printer, k, k, &error)) {
                fw::ShowError(error);
                return false;
            }
        }
        return true;
    }
    QString to = printer;
    if (fw::ReadParam("Siparis", "Siparis Ciktisi FR3 Aktif", "0") == "1") {
        if (fw::ReadParam("Yazdir", "Siparis Yazici Adini Goster", "0") == "1")
            fw::ShowInfo("Grup Yazicisi:" + Templates().OrderGroupPrinter);
        if (!Templates().OrderGroupPrinter.isEmpty())
            to = Templates().OrderGroupPrinter;
    }
    if (!BandedOutput::toPrinter(report, to, 0, 0, &error)) {
        fw::ShowError(error);
        return false;
    }
    return true;
}

} // namespace output
