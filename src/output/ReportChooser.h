#pragma once

#include "BandedDesign.h"
#include "PreparedReport.h"

#include <QMap>
#include <QStringList>

namespace fw {
class TDDSet;
}

namespace output {

// The banded reports of one grid form, kept in "RPRTSR/<form>/" under any names: listed, copied, deleted
// (into the folder's "SIL/"), renamed within the folder, and prepared over the form's datasets (the list on
// frDB, its details on frDB2 and frDB3, a balance query on frDB4) with LOGO, Unvan1, Unvan2, Kosullar and
// Baslik filled.
class ReportChooser {
public:
    // A form name that would leave the folder is refused ("Geçersiz form adı").
    explicit ReportChooser(const QString& formName);

    // The form's folder, created when missing.
    QString folder() const { return m_folder; }
    QString path(const QString& file) const;
    QStringList files() const;

    // A copy beside the file, "<file> Kopya <k>" with the first free k from 1; its name.
    QString copy(const QString& file) const;
    // After "<path> Silinecektir ; Emin misiniz": the file moves to "SIL/<file> Sil-<k>", the first free k
    // from 1. False when the person said no.
    bool remove(const QString& file) const;
    // Renames the file within the folder; a name that would leave it, or that is taken, is refused.
    void rename(const QString& file, const QString& newName) const;

    void bind(int k, fw::TDDSet* data);
    // Loads a file of the folder with the chooser's standard objects filled; throws when it cannot be read.
    BandedDesign load(const QString& file) const;
    // A design over the bound datasets, the list on its current record.
    PreparedReport prepare(const BandedDesign& design) const;

    // The printer the chooser offers first: the station parameter ("StdPrinter", "<computer> Std Yazıcı").
    static QString standardPrinter();
    static void setStandardPrinter(const QString& printer);

private:
    QString m_folder;
    QMap<int, fw::TDDSet*> m_links;
};

} // namespace output
