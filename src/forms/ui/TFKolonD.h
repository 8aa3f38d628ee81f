#pragma once

#include "FormDesign.h"

#include <QDialog>

class QComboBox;
class QListWidget;

namespace formsui {

// "Kolon Dizayn": which of the dataset's fields the list shows, in which order. Left the fields not
// shown, right the columns; OK hands back the right side (captions kept, new ones named by the field).
class TFKolonD : public QDialog {
    Q_OBJECT
public:
    TFKolonD(const QStringList& fields, const QList<forms::FormDesign::Column>& shown,
             QWidget* parent = nullptr);
    QList<forms::FormDesign::Column> chosen() const;
    QListWidget* available() const { return m_left; }
    QListWidget* columns() const { return m_right; }
    void moveRight();   // ">"
    void moveLeft();    // "<"
    void moveAllLeft(); // "<<"
    void chooseAll();   // "Hepsini Seç"

private:
    void sortLeft();
    QListWidget* m_left;
    QListWidget* m_right;
    QComboBox* m_sort;
    QMap<QString, QString> m_captions;
};

} // namespace formsui
