#pragma once

#include "TFStdAdo.h"

namespace formsui {

// A master and detail table on the plain-button form, chosen by name: the design file named after the
// caption keeps "Master Table Name", "Detail Table Name" and "Master Detail Relation" (asked once when
// missing). The relation is "MASTERFIELD=DETAILFIELD" pairs separated by ";" (one name: the same field).
class TFGeneric : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFGeneric(const QString& caption, QWidget* parent = nullptr);
    fw::TDDSet& tM = tDBG;
    fw::TDDSet tD;

protected:
    void beforeStart() override;
    void listRowChanged(int row) override;
};

} // namespace formsui
