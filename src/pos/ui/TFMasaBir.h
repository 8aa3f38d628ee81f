#pragma once

#include "CheckMerge.h"

#include <QDialog>

class QTableWidget;

namespace posui {

// "Masa Birleştir": every open check of every department twice, the source on
// the left and the destination on the right; "Birleştir" merges them.
class TFMasaBir : public QDialog {
    Q_OBJECT
public:
    explicit TFMasaBir(int current, QWidget* parent = nullptr);

    QTableWidget* sources() const { return m_sources; }
    QTableWidget* destinations() const { return m_destinations; }
    void merge(); // "Birleştir"

private:
    void reread(int current);
    QList<pos::CheckMerge::OpenCheck> m_checks;
    QTableWidget* m_sources;
    QTableWidget* m_destinations;
};

} // namespace posui
