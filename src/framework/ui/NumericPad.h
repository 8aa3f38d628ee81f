#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace fwui {

// A pad of large keys for fingers. The keys never take the focus, so they
// type into whichever field had it.
class NumericPad : public QWidget {
    Q_OBJECT
public:
    // keys, row by row; "Sil" clears.
    explicit NumericPad(const QStringList& keys, int columns, QWidget* parent = nullptr);
    // The field the keys type into when none of the watched fields has the focus.
    void setFallback(QLineEdit* field) { m_fallback = field; }

signals:
    void pressed(const QString& key);

public:
    // Appends the key to the focused field, an editable list's included (or the
    // fallback); "Sil" clears it.
    void typeInto(const QString& key) const;

private:
    QLineEdit* m_fallback = nullptr;
};

} // namespace fwui
