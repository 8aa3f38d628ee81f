#include "TFConfig.h"

#include "DataSetModel.h"
#include "Errors.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "OpenStdForm.h"
#include "Parameters.h"
#include "PasswordHash.h"
#include "TFSDM.h"
#include "TFSifreGir.h"
#include "TMorvaneDB.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace formsui {

namespace {
void clearCache() {
    if (fw::FSDM)
        fw::FSDM->params().cache().clear();
}
} // namespace

TFConfig::TFConfig(bool stationOnly, QWidget* parent)
    : TFStdAdo("FConfig", "Konfigürasyon Tablosu", parent), m_stationOnly(stationOnly) {
    tDBG.eTableName = "CONFIG";
    tDBG.eOrder = "SECTIONSTR,KEYNAME";
    QVariantList values;
    tDBG.eFilter = fw::Parameters::editorFilter(stationOnly, &values);
    filterValues = values;
    setDesignColumns({{"CONFIGID", "Config ID", 60},
                      {"PROGNAME", "Program Adı", 80},
                      {"SECTIONSTR", "Bölüm", 180},
                      {"KEYNAME", "Parametre Adı", 320},
                      {"VALUESTR", "Değeri", 220}});
    listModel()->SecretCell = [this](int row, const QString& field) {
        return field == "VALUESTR" && passwordRow(row);
    };
    auto* database = new QLabel(fw::FSDM ? fw::FSDM->DB.DataSourceName() : QString(), this);
    database->setObjectName("LVeritabani");
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, database);
}

TFConfig::~TFConfig() {
    clearCache();
}

bool TFConfig::passwordRow(int row) const {
    return row >= 0 && row < tDBG.recordCount() &&
           fw::NamedPasswords::isPasswordRow(tDBG.valueAt(row, "SECTIONSTR").toString(),
                                             tDBG.valueAt(row, "KEYNAME").toString());
}

void TFConfig::open(bool stationOnly, QWidget* parent) {
    if (!fw::AskSystemPassword())
        return;
    clearCache();
    OpenStdForm([stationOnly](QWidget* p) { return new TFConfig(stationOnly, p); }, 0, true, {}, {}, parent);
    clearCache();
}

// A password row is given a new password, never shown one: it is stored as a hash by the password
// store, outside the audited edit.
void TFConfig::editRecord() {
    const QModelIndex at = DBG->currentIndex();
    if (!at.isValid() || !passwordRow(at.row())) {
        TFStdAdo::editRecord();
        return;
    }
    const QString key = tDBG.valueAt(at.row(), "KEYNAME").toString();
    const QString section = tDBG.valueAt(at.row(), "SECTIONSTR").toString();
    fwui::TFSifreGir entry(key, "Yeni şifreyi giriniz.", this);
    if (entry.exec() != QDialog::Accepted)
        return;
    fw::NamedPasswords::set(section, key, entry.password()); // "Sistem", or "DUVO" for the X report's
    clearCache();
    requery();
    tDBG.close(); // read again: the stored text is now the hash
    requery();
}

// A password row added or copied on the record page goes to the password store the same way.
void TFConfig::beforeSave() {
    const QString section = tDBG.asString("SECTIONSTR"), key = tDBG.asString("KEYNAME");
    if (!fw::NamedPasswords::isPasswordRow(section, key))
        return;
    const QString typed = tDBG.asString("VALUESTR");
    // A copied row carries the other password's hash: a password is typed, never copied.
    if (fw::PasswordHash::isHash(typed))
        throw fw::ValidationError("Şifre kopyalanmaz; bu satıra yeni şifreyi yazınız.");
    tDBG.cancel();
    fw::NamedPasswords::set(section, key, typed);
    clearCache();
    tDBG.close();
    requery();
}

} // namespace formsui
