#pragma once

#include "TFStdAdo.h"

class QPlainTextEdit;

namespace formsui {

// "Log Listesi": the audit trail, read only, newest first; a row opens on the detail page with its whole
// content. "Silinen Kayıdı Geri Al" puts a deleted record back.
class TFLog : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFLog(QWidget* parent = nullptr);
    // The history of one record of a table (a form's "Kayıt Tarihçesi (Log)").
    static void openHistory(const QString& table, const QString& key, QWidget* parent = nullptr);
    void editRecord() override;   // shows the row on the detail page
    void selectRecord() override; // so does choosing it, unless a caller asked for one
    void restoreDeleted();
    QPlainTextEdit* content() const { return m_content; }

protected:
    void applyRights() override;

private:
    QPlainTextEdit* m_content;
};

} // namespace formsui
