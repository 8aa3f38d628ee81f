#pragma once

#include <QDialog>

class QLineEdit;

namespace fwui {

// The password dialog: a masked entry, "&Tamam" and "&Vazgeç".
class TFSifreGir : public QDialog {
    Q_OBJECT
public:
    TFSifreGir(const QString& caption, const QString& prompt, QWidget* parent = nullptr);
    QString password() const;
    QLineEdit* entry() const { return m_entry; }

private:
    QLineEdit* m_entry;
};

} // namespace fwui
