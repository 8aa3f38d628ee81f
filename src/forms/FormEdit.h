#pragma once

#include "FormCommands.h"
#include "FormList.h"
#include "TDDSet.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace forms {

// The record commands of a form opened by name, without its screen: add, change, copy, delete and the
// prints, each with the form's rights for the signed-in group, its mandatory fields, the copy rule and
// the audit its dataset writes. Records are found by their key (the table's key column).
class FormEdit {
public:
    explicit FormEdit(const FormList::Definition& form);

    // Values as a person types them (field -> text); the key of the record written.
    QString add(const QMap<QString, QString>& values);
    void set(const QString& key, const QMap<QString, QString>& values);
    QString copy(const QString& key, const QMap<QString, QString>& values);
    // All of them or none.
    void remove(const QStringList& keys);
    // The record positioned for its print and the template that prints it (the design's first record
    // print, or the one captioned `caption`); the default made when missing.
    QString prepareRecordPrint(const QString& key, const QString& caption = {});
    // The list positioned for its print and its template, made from the table's columns when missing.
    QString prepareListPrint();

    // "Silinen Kayıdı Geri Al" on the log's form: the deleted record of log row `logId` written back, for
    // those who may add on that form (it writes into any table). False when it was not written (said why).
    static bool restoreFromLog(int logId);

    fw::TDDSet& dataSet() { return m_set; }
    QString keyField() const { return m_key; }

private:
    void require(FormCommands::Command command) const;
    void open(const QString& condition, const QVariantList& values);
    void locate(const QString& key);
    void write(const QMap<QString, QString>& values);
    QMap<QString, QString> required() const;

    FormList::Definition m_form;
    fw::TDDSet m_set;
    QString m_key;
};

} // namespace forms
