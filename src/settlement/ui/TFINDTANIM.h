#pragma once

#include "TFStdAdo.h"

namespace settlementui {

// "Indirim Tablosu": the discount rules (INDTANIM) on the standard form, with a picker for each of the six
// code lists. The rules themselves live in settlement::DiscountTable.
class TFINDTANIM : public formsui::TFStdAdo {
    Q_OBJECT
public:
    explicit TFINDTANIM(QWidget* parent = nullptr);
    // "İndirim Tablosu Kullan".
    static void open(QWidget* parent);
    // The "Liste" dialog for `column`: the record being edited gets the ticked codes.
    void pick(const QString& column);
};

} // namespace settlementui
