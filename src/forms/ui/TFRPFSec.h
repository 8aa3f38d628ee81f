#pragma once

#include <QDialog>
#include <QMap>

class QLabel;
class QListWidget;

namespace formsui {

// "Formu Seçiniz": which record print of a form to prepare, when the design file lists more than one.
class TFRPFSec : public QDialog {
    Q_OBJECT
public:
    // caption -> template base name
    TFRPFSec(const QMap<QString, QString>& prints, QWidget* parent = nullptr);
    QString chosen() const;
    QListWidget* LB = nullptr;
    void editChosen(); // "+": the chosen template in the text editor, behind the system password

private:
    QMap<QString, QString> m_prints;
    QLabel* m_file;
};

} // namespace formsui
