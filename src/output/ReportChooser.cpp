/*
 * Manages the report files of one form's folder and turns a chosen one into a prepared report. The
 * constructor fixes the folder, and the file operations check names against it before touching the
 * disk, throwing ValidationError on failure. For printing, the caller binds its datasets, loads a
 * design, which also fills the logo and titles, and passes that design to prepare.
 */
#include "ReportChooser.h"

#include "AppContext.h"
#include "BandedLayout.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "Parameters.h"
#include "ReportHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace output {

ReportChooser::ReportChooser(const QString& formName) {
    if (formName.isEmpty() || !fw::InstallFolder::isSafeName(formName))
        throw fw::ValidationError("Geçersiz form adı: " + formName);
    m_folder = fw::InstallFolder::ensureFolder("RPRTSR/" + formName);
}

QString ReportChooser::path(const QString& file) const {
    return QDir(m_folder).filePath(file);
}

QStringList ReportChooser::files() const {
    // Lists files but not folders, so "SIL" with the deleted reports does not show up as a report.
    return QDir(m_folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString ReportChooser::copy(const QString& file) const {
    if (!fw::InstallFolder::isSafeName(file) || !QFileInfo::exists(path(file)))
        throw fw::ValidationError("Rapor bulunamadı: " + file);
    int k = 1;
    // With "A" and "A Kopya 1" present, k stops at 2 and the copy is named "A Kopya 2".
    while (QFileInfo::exists(path(file + " Kopya " + QString::number(k))))
        ++k;
    const QString copied = file + " Kopya " + QString::number(k);
    if (!QFile::copy(path(file), path(copied)))
        throw fw::ValidationError(path(copied) + " yazılamadı.");
    return copied;
}

bool ReportChooser::remove(const QString& file) const {
    if (!fw::InstallFolder::isSafeName(file) || !QFileInfo::exists(path(file)))
        throw fw::ValidationError("Rapor bulunamadı: " + file);
    if (!fw::AskYesNo(path(file) + " Silinecektir ; Emin misiniz"))
        return false;
    QDir(m_folder).mkpath("SIL");
    const QDir bin(path("SIL"));
    int k = 1;
    // Deleting "A" twice leaves "A Sil-1" and "A Sil-2", so an earlier deleted report is not
    // overwritten.
    while (QFileInfo::exists(bin.filePath(file + " Sil-" + QString::number(k))))
        ++k;
    if (!QFile::rename(path(file), bin.filePath(file + " Sil-" + QString::number(k))))
        throw fw::ValidationError(path(file) + " taşınamadı.");
    return true;
}

void ReportChooser::rename(const QString& file, const QString& newName) const {
    const QString to = newName.trimmed();
    if (!fw::InstallFolder::isSafeName(file) || !QFileInfo::exists(path(file)))
        throw fw::ValidationError("Rapor bulunamadı: " + file);
    // An empty or unchanged name is a quiet no-op; it has to be caught before the test for a taken
    // name, which the file itself would fail.
    if (to.isEmpty() || to == file)
        return;
    if (!fw::InstallFolder::isSafeName(to))
        throw fw::ValidationError("Geçersiz rapor adı: " + to);
    if (QFileInfo::exists(path(to)))
        throw fw::ValidationError(path(to) + " zaten var.");
    if (!QFile::rename(path(file), path(to)))
        throw fw::ValidationError(path(file) + " adı değiştirilemedi.");
}

// Stores the bare pointer, so the dataset must still exist when prepare runs. Binding the same k
// again replaces the earlier one.
void ReportChooser::bind(int k, fw::TDDSet* data) {
    m_links[k] = data;
}

BandedDesign ReportChooser::load(const QString& file) const {
    BandedDesign design;
    QString error;
    // An unsafe name leaves the error empty, and the general "not found" text is used; otherwise
    // the loader's own reason is shown.
    if (!fw::InstallFolder::isSafeName(file) || !design.load(path(file), &error))
        throw fw::ValidationError(error.isEmpty() ? "Rapor bulunamadı: " + file : error);
    ReportHost::fillStandardObjects(design, "LOGO", fw::InstallFolder::path("LOGO/LOGO.JPG"), false);
    return design;
}

PreparedReport ReportChooser::prepare(const BandedDesign& design) const {
    BandedLayout layout(design);
    for (auto it = m_links.begin(); it != m_links.end(); ++it)
        layout.bind(ReportHost::linkName(it.key()), it.value());
    layout.setValue("UserCode", fw::App().UserCode);
    return layout.prepare();
}

QString ReportChooser::standardPrinter() {
    // The computer name is part of the key, so stations keep separate printers.
    return fw::ReadStationParam("StdPrinter", fw::App().ComputerName + " Std Yazıcı", "");
}

void ReportChooser::setStandardPrinter(const QString& printer) {
    fw::WriteStationParam("StdPrinter", fw::App().ComputerName + " Std Yazıcı", printer);
}

} // namespace output
