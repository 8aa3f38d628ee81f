#pragma once

#include "OpenCheckList.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace pos {
class TFDM;
}

namespace posui {

// "Açık Adisyon Listesi": the checks of the department without the table plan. "&Seç" opens the chosen
// check for product entry, or, while the delivery runs screen is open, adds it to the run shown there and
// stays open. The rules live in pos::OpenCheckList.
class TFAListe : public QDialog {
    Q_OBJECT
public:
    explicit TFAListe(pos::TFDM& fdm, QWidget* parent = nullptr);
    // Modal; true when a check was opened.
    static bool run(pos::TFDM& fdm, QWidget* parent);

    QTableWidget* Grid = nullptr;
    QCheckBox* CBFisli = nullptr;    // "&F"
    QCheckBox* CBKapali = nullptr;   // "Kapalılar Dahil"
    QLineEdit* EAdisyonNo = nullptr; // "Adisyon No"

    void refresh();
    void choose(); // "&Seç"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchTyped(const QString& text);
    void moveTo(int row);

    pos::TFDM& m_fdm;
    QList<pos::OpenCheckList::Row> m_rows;
    bool m_opened = false;
};

} // namespace posui
