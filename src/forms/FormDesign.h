#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace fw {
class IniFile;
}

namespace forms {

// A standard form's design file, Tnm/<N8>.tnm: the list, detail and record-detail columns with their
// captions and widths, the mandatory fields, the date filter, the titles, the tabs, the record prints,
// the window size and the row limit. Written from the form's own layout when missing; each key missing
// later is written with its default as it is read, the way every settings file of the program works.
class FormDesign {
public:
    struct Column {
        QString field, caption;
        int width = 30;
    };
    // What the form designed: the file is written from it when missing.
    struct Defaults {
        QString caption;
        QList<Column> list;
        QMap<QString, QString> required; // field -> caption
        QList<Column> detail;
        QList<Column> recordDetail;
    };

    // The grid variant keeps these in its FORMLAR row instead: set, they stand for the design file's keys.
    struct RowSettings {
        bool set = false;
        QString listTitle, cardTitle, detailTitle, dateField, tabField, tabSql;
        QStringList tabValues;
        int tabWidth = 0;
        bool maximised = false;
    };

    // The first 8 characters of the form's name name its files.
    static QString shortName(const QString& formName);

    FormDesign(const QString& formName, const Defaults& defaults);
    ~FormDesign();
    QString path() const;
    void setRowSettings(const RowSettings& settings) { m_row = settings; }
    bool created() const { return m_created; } // written now from the defaults

    QList<Column> listColumns() const;
    QList<Column> detailColumns() const;
    QList<Column> recordDetailColumns() const;
    // "Record Form Detay Parametreleri": the record-detail column with a "…" button and the one opened at
    // once on a new row, upper-cased (the first and the second record-detail column when missing).
    QString recordDetailButtonColumn() const;
    QString recordDetailAutoColumn() const;
    QMap<QString, QString> requiredFields() const;
    // "Form Tasarımını Kaydet" and the column chooser: the list's columns written back in this order.
    void setListColumns(const QList<Column>& columns);
    // The column chooser's width for each of n chosen columns of a grid this wide.
    static int chosenColumnWidth(int gridWidth, int chosen);

    bool dateFilterOn() const;
    QString dateField() const;
    bool dateHasTime() const;
    bool listReadOnly() const;
    bool detailReadOnly() const;
    QString listTitle() const;
    QString cardTitle() const;
    QString detailTitle() const;

    // The tab strip: the field, its width (0: automatic), and its captions ("&0 HEPSI" first) from the
    // values of keys "1" … "100"; the "SQL" key, when set, is for the caller to run.
    QString tabField() const;
    int tabWidth() const;
    QString tabSql() const;
    QStringList tabCaptions(const QStringList& sqlValues = {}) const;

    // "Raporlar": caption -> template base name; an empty section gets "<N> Formu" = N.
    QMap<QString, QString> recordPrints() const;
    // ("Yazdır", "FRF Dizaynı Kullan"), "1" when missing.
    bool bandedRecordPrint() const;
    bool opensMaximised() const;
    // ("Max", "Açılırken Max Kayıt") as a whole number; the program's standard count otherwise.
    int rowLimit() const;

private:
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    QList<Column> columns(const QString& section, const QList<Column>& fallback) const;

    QString m_name;
    Defaults m_defaults;
    fw::IniFile* m_file;
    bool m_created = false;
    RowSettings m_row;
};

} // namespace forms
