#pragma once

#include "FormList.h"
#include "TFStdAdo.h"

namespace formsui {

// "Form Listesi": the forms that open by name (FORMLAR) and their designed fields (FORMDETAY).
class TFFormList : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFFormList(QWidget* parent = nullptr);
    fw::TDDSet tFields;
    // The name a new row takes (a form asked for by a name not yet entered).
    QString newFormName;
    // "Tasarlanan Alanları Sil": every field row of the current form, after asking.
    void deleteDesignedFields();
    // The form a FORMLAR row describes, ready to be opened.
    static TFStdAdo* formOf(const forms::FormList::Definition& form, QWidget* parent = nullptr);
};

} // namespace formsui
