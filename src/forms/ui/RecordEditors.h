#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QFormLayout;

namespace fw {
class TDDSet;
}

namespace formsui {

// The record page's editors of a standard form: one per stored field of the dataset (a check box for
// yes-no fields, a masked edit for passwords and card codes), captioned as the list shows the field.
// They show the current record when the page opens and give their texts back to the dataset on save;
// a secret field keeps its stored value unless something is typed over it.
class RecordEditors : public QWidget {
    Q_OBJECT
public:
    RecordEditors(fw::TDDSet* set, QWidget* parent = nullptr);
    // Builds the editors once the dataset's fields are known; captions by field name.
    void build(const QMap<QString, QString>& captions, const QMap<QString, QString>& required);
    void load();
    void store();
    QWidget* editor(const QString& field) const { return m_editors.value(field.toUpper()); }
    bool built() const { return !m_editors.isEmpty(); }

private:
    fw::TDDSet* m_set;
    QFormLayout* m_layout;
    QMap<QString, QWidget*> m_editors;
};

} // namespace formsui
