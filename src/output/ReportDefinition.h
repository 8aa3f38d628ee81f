#pragma once

#include <QString>
#include <QStringList>

namespace output {

// A text report definition of "Rpr/" (".RPR"): line 1 its SQL statement, line 2 its output kind when it
// is a number, then the template body, which is written to "Tsr/" under the same name to be filled there.
// The menus start definitions by name (`run`); the filter dialog adds the user's conditions to them.
struct ReportDefinition {
    QString name; // the file name, without a folder
    QString path; // under "Rpr/"
    QString sql;
    int outputKind = -1; // the definition's own output kind; -1 when it gives none
    QStringList body;
    QString title; // the last title line of the body ("… LİSTESİ", "… RAPORU", …), trimmed

    // Reads "Rpr/<name>" and writes its body to "Tsr/<name>". Throws ValidationError: path + " " +
    // Translate("Rapor Dosyasi Bulunamadi") when it cannot be read, "Geçersiz rapor adı" for a name that
    // would leave the folder.
    static ReportDefinition load(const QString& name);

    // The report right, the password "Raporlama Şifresi" (refused: nothing happens), the file's presence
    // (else "<path> Dosyası Bulunamadı"), then the filter dialog on it; without the dialog the
    // definition runs as it stands (`runAsItStands`).
    static void run(const QString& name);

    // Runs a loaded definition without conditions: its output kind (when it gives one) becomes the
    // current one; the statement (prepared by `statement`) is read and sent to that output: the banded
    // runs for 6 and 7 ("FRF/", "FR3/" + the name up to ".RPR"), else the template "Tsr/<name>" over
    // the rows (an ".SBL" once per row). A statement that reads nothing runs as a command. True when the
    // output happened.
    static bool runAsItStands(const ReportDefinition& definition);

    // The statement as it is sent: "BUGUN" is the program date, double quotes are single ones, "*'" ends
    // in "%'". Reports over the users and the parameters are refused ("Bu tablolarla rapor alinamaz"), over
    // the folios without the right of "Folyo Islem Listesi", over the management report without that of
    // "Gunluk Yonetim Raporu".
    static QString statement(const QString& sql);

    // The definition's name up to ".RPR", file name part only, with `extension` (".FR3", ".FRF").
    static QString designName(const QString& name, const QString& extension);
};

} // namespace output
