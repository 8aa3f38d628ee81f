/*
 * Builds one editor per editable field of a dataset and carries values between the two. build runs
 * once and fills m_editors, the map from field name to widget that load and store walk. load
 * copies the current record into the widgets, and store writes back the values that differ.
 * Neither of them posts, so saving the record is left to the caller.
 */
#include "RecordEditors.h"

#include "FieldText.h"
#include "TDDSet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace formsui {

namespace {
// Wider than the dataset's own test: card codes are treated as secrets here too.
bool isSecret(const QString& field) {
    return fw::TDDSet::isSecretField(field) || field.contains("KARTKOD", Qt::CaseInsensitive);
}
} // namespace

RecordEditors::RecordEditors(fw::TDDSet* set, QWidget* parent) : QWidget(parent), m_set(set) {
    m_layout = new QFormLayout(this);
    m_layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
}

void RecordEditors::build(const QMap<QString, QString>& captions, const QMap<QString, QString>& required) {
    // A second call would add every row again, so it returns early.
    if (built())
        return;
    for (const fw::DataField& f : m_set->fields()) {
        // Leaves out fields that can't be typed as one line of text or aren't the user's to set:
        // non-data fields, automatic numbers and blobs.
        if (!f.isData() || f.kind == fw::FieldKind::AutoInc || fw::isBlobKind(f.kind))
            continue;
        QWidget* w = nullptr;
        if (f.kind == fw::FieldKind::Boolean) {
            w = new QCheckBox(this);
        } else {
            auto* edit = new QLineEdit(this);
            if (isSecret(f.name))
                edit->setEchoMode(QLineEdit::Password);
            // A size of 0 sets no limit, because a maximum length of 0 would block all typing.
            if (f.kind == fw::FieldKind::String && f.size > 0)
                edit->setMaxLength(f.size);
            edit->setMinimumHeight(34);
            w = edit;
        }
        // The name lets other code find an editor by its field, for example "edEMAIL" for EMAIL.
        w->setObjectName("ed" + f.name);
        QString caption = captions.value(f.name, f.name);
        if (required.contains(f.name))
            caption += " *";
        m_layout->addRow(caption, w);
        m_editors.insert(f.name, w);
    }
}

void RecordEditors::load() {
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        // With no current record and no insert under way there is nothing to read, so a null value
        // empties the editors instead of leaving the previous record's text.
        const QVariant v = m_set->recNo() >= 0 || m_set->state() == fw::DataSetState::Insert
                               ? m_set->value(it.key())
                               : QVariant();
        if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
            box->setChecked(v.toInt() != 0);
        } else if (auto* edit = qobject_cast<QLineEdit*>(it.value())) {
            // A secret is never shown; what is typed replaces it.
            edit->setText(isSecret(it.key()) ? QString() : forms::FieldText::show(m_set->field(it.key()), v));
        }
    }
}

void RecordEditors::store() {
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const fw::DataField& f = m_set->field(it.key());
        QVariant v;
        if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
            v = box->isChecked() ? 1 : 0;
        } else if (auto* edit = qobject_cast<QLineEdit*>(it.value())) {
            // load leaves secrets blank, so a blank one here means nobody typed into it, and the
            // stored value has to survive the save.
            if (isSecret(f.name) && edit->text().isEmpty())
                continue;
            v = forms::FieldText::read(f, edit->text());
        }
        // Compares the values as displayed, so a difference in type alone, such as the number 5
        // against the text "5", doesn't have to mark a field as changed. Untouched fields are not
        // set at all.
        if (fw::TDDSet::displayText(v, f.kind) != fw::TDDSet::displayText(m_set->value(f.name), f.kind))
            m_set->setValue(f.name, v);
    }
}

} // namespace formsui
