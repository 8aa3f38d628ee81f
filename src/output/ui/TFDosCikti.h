#pragma once

#include <QDialog>

class QComboBox;

namespace outputui {

// "Yazici Seçimi": the printer choice of direct printing.
class TFDosCikti : public QDialog {
    Q_OBJECT
public:
    TFDosCikti(const QStringList& printers, const QString& preselected, QWidget* parent = nullptr);
    QString chosen() const;
    QComboBox* list() const { return m_list; }

    // Asks which printer to use when a routed name matches none; empty when cancelled.
    static QString choose(const QStringList& installed, const QString& wanted);

private:
    QComboBox* m_list;
};

} // namespace outputui
