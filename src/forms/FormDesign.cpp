/*
 * Serves a form's layout and options from an INI file in the Tnm folder, completing that file as
 * it is read. When the file does not exist, the constructor writes the designed columns and
 * required fields and then runs the getters to store the remaining defaults. Most single settings
 * pass through value(), which writes the fallback for a missing or empty key. Once
 * setRowSettings() has supplied a set of row settings, the title, date, tab and window getters
 * consult those before the file.
 */
#include "FormDesign.h"

#include "IniFile.h"
#include "InstallFolder.h"
#include "ListQuery.h"

#include <QFileInfo>

namespace forms {

using fw::IniFile;

namespace {

QString columnText(const FormDesign::Column& c) {
    // columns() splits this at the last comma, so a caption may hold commas itself: "Ad,
    // Soyad,120" gives the caption "Ad, Soyad" and the width 120.
    return c.caption + "," + QString::number(c.width);
}

// These are section names in files already on disk; with a changed spelling, stored settings would
// read as missing.
const char* kList = "Alanlar";
const char* kRequired = "Zorunlu Alanlar";
const char* kDetail = "Detay Alanlar";
const char* kRecordDetail = "Record Form Detay Alanlar";
const char* kRecordDetailSettings = "Record Form Detay Parametreleri";
const char* kGeneral = "Genel";
const char* kTitles = "Başlık";
const char* kTabs = "Ilk Formdaki Tab Ayarlari";

} // namespace

QString FormDesign::shortName(const QString& formName) {
    // Form names that agree in their first eight characters lead to the same design file.
    return formName.left(8);
}

FormDesign::FormDesign(const QString& formName, const Defaults& defaults)
    : m_name(shortName(formName)), m_defaults(defaults) {
    // The name becomes part of a path. One that isSafeName() refuses gets an empty path, and then
    // value() returns its fallbacks without writing.
    const QString file =
        fw::InstallFolder::isSafeName(m_name) ? fw::InstallFolder::path("Tnm/" + m_name + ".tnm") : QString();
    m_file = new IniFile(file);
    if (file.isEmpty() || QFileInfo::exists(file))
        return;
    // A first open: the file as the form was designed, every key with its default.
    m_created = true;
    for (const Column& c : defaults.list)
        m_file->write(kList, c.field, columnText(c));
    for (auto it = defaults.required.cbegin(); it != defaults.required.cend(); ++it)
        m_file->write(kRequired, it.key(), it.value());
    for (const Column& c : defaults.detail)
        m_file->write(kDetail, c.field, columnText(c));
    for (const Column& c : defaults.recordDetail)
        m_file->write(kRecordDetail, c.field, columnText(c));
    // These calls matter for what they write, not for their results. The row settings are still
    // unset here, so each getter goes to the file and leaves its default there.
    recordDetailButtonColumn();
    recordDetailAutoColumn();
    dateFilterOn();
    dateField();
    dateHasTime();
    listReadOnly();
    detailReadOnly();
    listTitle();
    cardTitle();
    detailTitle();
    tabField();
    tabWidth();
    opensMaximised();
    rowLimit();
}

FormDesign::~FormDesign() {
    delete m_file;
}

QString FormDesign::path() const {
    return m_file->fileName();
}

// An empty stored value counts as missing: the default is written and used.
QString FormDesign::value(const QString& section, const QString& key, const QString& fallback) const {
    if (m_file->fileName().isEmpty())
        return fallback;
    const QString v = m_file->read(section, key);
    if (!v.isEmpty())
        return v;
    m_file->write(section, key, fallback);
    return fallback;
}

QList<FormDesign::Column> FormDesign::columns(const QString& section, const QList<Column>& fallback) const {
    QStringList keys = m_file->keys(section);
    // An empty section is filled again from the designed columns, so a list whose entries were all
    // deleted comes back at the next read.
    if (keys.isEmpty() && !fallback.isEmpty() && !m_file->fileName().isEmpty()) {
        for (const Column& c : fallback)
            m_file->write(section, c.field, columnText(c));
        keys = m_file->keys(section);
    }
    QList<Column> list;
    for (const QString& field : keys) {
        const QString text = m_file->read(section, field);
        const int comma = int(text.lastIndexOf(','));
        Column c;
        c.field = field;
        c.caption = comma < 0 ? text : text.left(comma);
        bool ok = false;
        const int width = comma < 0 ? 0 : text.mid(comma + 1).trimmed().toInt(&ok);
        // A missing comma, a width that is not a number, or one of zero or less gives 30: "Kodu"
        // and "Kodu,abc" both become caption "Kodu" with width 30.
        c.width = ok && width > 0 ? width : 30;
        list << c;
    }
    return list;
}

QList<FormDesign::Column> FormDesign::listColumns() const {
    return columns(kList, m_defaults.list);
}
QList<FormDesign::Column> FormDesign::detailColumns() const {
    return columns(kDetail, m_defaults.detail);
}
QList<FormDesign::Column> FormDesign::recordDetailColumns() const {
    return columns(kRecordDetail, m_defaults.recordDetail);
}

QString FormDesign::recordDetailButtonColumn() const {
    const QList<Column> columns = recordDetailColumns();
    if (columns.isEmpty())
        return {};
    // The default is the first column the file holds now, not the first one designed. Once written
    // it stays, even if the columns are reordered later.
    return value(kRecordDetailSettings, "Edit Buton Kolonu", columns.first().field.toUpper()).toUpper();
}
QString FormDesign::recordDetailAutoColumn() const {
    const QList<Column> columns = recordDetailColumns();
    // The default is the second column, so a layout with fewer than two has no automatic column
    // and writes no key.
    if (columns.size() < 2)
        return {};
    return value(kRecordDetailSettings, "Otomatik Acilacak Kolon", columns[1].field.toUpper()).toUpper();
}

void FormDesign::setListColumns(const QList<Column>& list) {
    if (m_file->fileName().isEmpty())
        return;
    // Clearing the section first drops the columns that are no longer chosen and lets the new
    // order take effect. After an empty list, the next listColumns() restores the designed
    // columns.
    m_file->removeSection(kList);
    for (const Column& c : list)
        m_file->write(kList, c.field, columnText(c));
}

int FormDesign::chosenColumnWidth(int gridWidth, int chosen) {
    // Zero or less counts as one column, and above 15 the divisor stays at 20. A grid 839 wide
    // gives (839 - 39) / 4 = 200 for 4 columns and 800 / 20 = 40 for 16 or more.
    const int n = chosen <= 0 ? 1 : chosen > 15 ? 20 : chosen;
    return (gridWidth - 39) / n;
}

QMap<QString, QString> FormDesign::requiredFields() const {
    QMap<QString, QString> fields;
    for (const QString& key : m_file->keys(kRequired))
        fields.insert(key, m_file->read(kRequired, key));
    return fields;
}

bool FormDesign::dateFilterOn() const {
    // With row settings the filter has no switch of its own: naming a date field turns it on.
    if (m_row.set)
        return !m_row.dateField.isEmpty();
    return value(kGeneral, "Tarih Filitresi Aktif", "0") == "1";
}
QString FormDesign::dateField() const {
    // A blank date field in the row does not end the search; the name then comes from the file, or
    // is TARIH.
    if (m_row.set && !m_row.dateField.isEmpty())
        return m_row.dateField.trimmed().toUpper();
    return value(kGeneral, "Tablodaki Tarih Alaninin Adi", "TARIH").trimmed().toUpper();
}
bool FormDesign::dateHasTime() const {
    return value(kGeneral, "Tablodaki Tarih Filtresi Alanı Saat Bilgisi İçeriyor", "0") == "1";
}
bool FormDesign::listReadOnly() const {
    return value(kGeneral, "Listeden Bilgi Girilemesin", "0") == "1";
}
bool FormDesign::detailReadOnly() const {
    return value(kGeneral, "Detay Listeden Bilgi Girilemesin", "0") == "1";
}
QString FormDesign::listTitle() const {
    // Blank titles in the row fall through to the file, and from there to the form's caption. The
    // card and detail titles follow the same path.
    if (m_row.set && !m_row.listTitle.isEmpty())
        return m_row.listTitle;
    return value(kTitles, "Liste Başlığı", m_defaults.caption);
}
QString FormDesign::cardTitle() const {
    if (m_row.set && !m_row.cardTitle.isEmpty())
        return m_row.cardTitle;
    return value(kTitles, "Kart Başlığı", m_defaults.caption);
}
QString FormDesign::detailTitle() const {
    if (m_row.set && !m_row.detailTitle.isEmpty())
        return m_row.detailTitle;
    return value(kTitles, "Detay Başlığı", m_defaults.caption);
}

// The tab keys are read as they stand: an empty tab field means no tabs, and is not written over.
QString FormDesign::tabField() const {
    // Here a blank row value is final, unlike the titles: it means no tabs, and the file is not
    // consulted.
    if (m_row.set)
        return m_row.tabField.trimmed().toUpper();
    if (!m_file->contains(kTabs, "Tab de kullanilacak Alan"))
        m_file->write(kTabs, "Tab de kullanilacak Alan", QString());
    return m_file->read(kTabs, "Tab de kullanilacak Alan").trimmed().toUpper();
}
int FormDesign::tabWidth() const {
    if (m_row.set)
        return m_row.tabWidth < 2 ? 0 : m_row.tabWidth;
    const int width = value(kTabs, "Tab Genisligi", "0").toInt();
    // Text that is not a number reads as 0, so it ends as the automatic width, just as 0, 1 and
    // negative numbers do.
    return width < 2 ? 0 : width;
}
QString FormDesign::tabSql() const {
    if (m_row.set)
        return m_row.tabSql.trimmed();
    return m_file->read(kTabs, "SQL").trimmed();
}
QStringList FormDesign::tabCaptions(const QStringList& sqlValues) const {
    QStringList values = sqlValues;
    // The caller's values are the only source when an SQL text is set. Without one, the row's
    // values replace them, or the file's numbered keys are added to them.
    if (m_row.set && tabSql().isEmpty())
        values = m_row.tabValues;
    else if (tabSql().isEmpty())
        for (int i = 1; i <= 100; ++i)
            if (const QString v = m_file->read(kTabs, QString::number(i)); !v.isEmpty())
                values << v;
    // Numbers follow the position in the list, not the key in the file: with only keys 1 and 3
    // holding A and C, the captions are "&0 HEPSI", "&1 A" and "&2 C".
    QStringList captions{"&0 HEPSI"};
    for (int i = 0; i < values.size(); ++i)
        captions << "&" + QString::number(i + 1) + " " + values[i];
    return captions;
}

QMap<QString, QString> FormDesign::recordPrints() const {
    m_file->reload(); // the list may have been edited since the form opened
    if (m_file->keys("Raporlar").isEmpty() && !m_file->fileName().isEmpty())
        m_file->write("Raporlar", m_name + " Formu", m_name);
    // The map sorts by caption, so a caller that takes the first entry gets the first in caption
    // order, not the first in the file.
    QMap<QString, QString> prints;
    for (const QString& key : m_file->keys("Raporlar"))
        prints.insert(key, m_file->read("Raporlar", key));
    return prints;
}

bool FormDesign::bandedRecordPrint() const {
    return value("Yazdır", "FRF Dizaynı Kullan", "1") == "1";
}

bool FormDesign::opensMaximised() const {
    if (m_row.set)
        return m_row.maximised;
    return value("Gorunum", "Ilk Form Buyuklugu (1:Normal,2:Max)", "1") == "2";
}

int FormDesign::rowLimit() const {
    const int standard = ListQuery::standardRowLimit();
    bool ok = false;
    // The standard count is stored as a plain number on first use, so a later change of the
    // standard does not reach a file that already holds one. Zero, negative or unreadable entries
    // give the current standard.
    const int limit = value("Max", "Açılırken Max Kayıt", QString::number(standard)).trimmed().toInt(&ok);
    return ok && limit > 0 ? limit : standard;
}

} // namespace forms
